#pragma once
// The prisoner window: an enemy general the own side has captured (the single capture: decide
// after the battle or release at once), or after the battle the list of generals held (release or
// imprison each). An option clicked sends the choice through the war controller; in the list the
// decided general leaves it, and the window hides when none is left.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/gr_basic.h"
#include "ui/mobile_form.h"

namespace qel {

class Ti_ComboBox;

// The post of a commander by number 1..7 (lord, general, strategist, officer, supply officer,
// camp, governor); empty for any other number.
std::string_view War_PostName(int post);

struct TPrisonerInfo {
  std::string Name;
  std::uint32_t Id = 0;
  std::array<std::uint8_t, 8> Look{};
  std::uint8_t Kind = 0;  // echoed in the choice
  std::uint8_t Post = 0;
  std::uint8_t Level = 0;
  std::uint8_t Spare = 0;
};

class TJ_PrisonerFrom : public Tk_MobileForm {
 public:
  static constexpr int kWidth = 481, kHeight = 179;
  // At most this many generals are taken from one message (the count is one byte).
  static constexpr std::size_t kMaxPrisoners = 255;

  TJ_PrisonerFrom();
  ~TJ_PrisonerFrom() override;

  // Reads a prisoner message (the payload after the sub-group byte) and shows the window.
  void Fill(std::string payload);
  void Reset();
  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  void DoLeftButtonDown(int shift, int x, int y) override;
  void DrawTexts();
  void DrawHover(int mouseX, int mouseY);

  // The option (1 or 2) whose rectangle holds a point relative to the window, 0 for none.
  int OptionAt(int x, int y) const;
  // The record shown now (the list's selected one in the list); null without records.
  const TPrisonerInfo* Shown() const;
  // The seven bytes of the choice for a prisoner.
  std::string Choice(const TPrisonerInfo& prisoner, int option) const;

  std::uint8_t Mode = 0;  // 0 the single capture, 1 the list after the battle
  std::vector<TPrisonerInfo> Prisoners;
  std::array<Twb_Rect, 2> Options{};
  // The list of the generals held (the list mode only); a child of the window.
  Ti_ComboBox* List = nullptr;

 private:
  void ComputeOptions();
  int windowPic_ = -1;
  int framePic_ = -1;
};

// The window, made by the first prisoner message; null until then.
inline TJ_PrisonerFrom* g_PrisonerFrom = nullptr;

// A prisoner message (group 4, sub-group 6): the window is made and registered when there is none
// yet (the controller keeps it), then fills itself from the payload.
void War_PrisonerAnswer(std::string payload);

}  // namespace qel
