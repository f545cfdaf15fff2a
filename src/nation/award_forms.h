#pragma once
// What the imperial court decided: the award notice, a scroll banner that unrolls to show "御賜"
// and the title just granted and rolls up by itself, and the official's window, in which the court
// official or the emperor speaks (1 the relief of the city's disaster, 2 a completed relief, 3 the
// appointment of a player without a militia).
#include <cstdint>
#include <string>
#include <vector>

#include "ui/mobile_form.h"

namespace qel {

class Ti_ExButton;

// The 60 imperial titles from the lowest (1) to the highest (60); empty outside 1..60.
std::string ImperialTitle_Name(int title);
constexpr int kImperialTitles = 60;

// The disasters of the cities: map number of a city (city number x 100) and its disaster kind.
struct TCityDisaster {
  std::uint16_t Map = 0;
  std::uint8_t Kind = 0;
};
inline std::vector<TCityDisaster> CityDisasterList;

class Ti_AwardForm : public Tk_MobileForm {
 public:
  static constexpr std::uint32_t kUnrollMs = 1000, kShownMs = 8000;
  Ti_AwardForm();
  // The banner's pages read "御賜" and the title; the notice comes up in front.
  void Show(int title);
  void Update(Twb_MenuHandler& handler) override;

  std::uint32_t Stamp = 0;
  Ti_ExButton* Banner = nullptr;
};

class Ti_OfficialForm : public Tk_MobileForm {
 public:
  Ti_OfficialForm();
  void SetMode(int mode) { Mode = mode; }
  // Mode 1 needs a disaster in the current city; every mode then shows the window, modal.
  void Open();
  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  // A click anywhere ends the modal state and hides the window.
  void DoLeftButtonDown(int shift, int x, int y) override;
  // The speaker's text of the mode.
  std::string ModeText() const;
  // Line 0..4 of a completed relief (mode 2): the relief specialty's line says when the own
  // character's specialty is at its class's highest level.
  static std::string ReliefLine(int line);

  std::uint8_t DisasterPage = 1;
  std::int32_t Mode = 1;

 private:
  template <typename T>
  friend struct FormPutBack;
  int backgroundPic_ = -1;
  int framePic_ = -1;
  std::uint8_t frame_ = 0, frameCount_ = 0;
};

inline Ti_AwardForm* g_AwardForm = nullptr;
inline Ti_OfficialForm* g_OfficialForm = nullptr;

}  // namespace qel
