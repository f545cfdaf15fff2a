#pragma once
// The city's laws: the switches that govern a city (the training hall, the barracks for others,
// the hired guards and cave shops, player fights, ill-famed visitors, dropped items), changed by
// the city's administration once a month (mode 1); five free lines for the lord's own laws
// (mode 2, kept on this side only); and a read-only summary of the laws in force (mode 3).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/mobile_form.h"

namespace qel {

class Ti_AnimButton;
class Ti_Checkbox;
class Ti_Memo;
class Twb_FixedLabel;
class Twb_ScrollButton;

class Ti_CastleActForm : public Tk_MobileForm {
 public:
  static constexpr int kWidth = 400, kHeight = 368;
  static constexpr int kRowsShown = 5;
  static constexpr int kShownSlots = 8;
  static constexpr int kThumbTop = 88, kThumbBottom = 292;

  Ti_CastleActForm();

  void Open(int mode, bool readOnly);
  void SetMode(int mode);
  void SetReadOnly(bool flag);
  void RefreshRows();
  void ToggleLaw(int tag);
  void PageBy(int tag);
  void PageFromThumb();
  void SendLaws();
  // Whether the row of a display slot 1..8 may be changed in the own city.
  static bool SlotOpen(int slot);
  // The summary's lines of the page, as mode 3 writes them.
  std::vector<std::string> SummaryLines() const;

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;

  int LawMode = 1;
  int LawPage = 0;
  int LawRowCount = kShownSlots;
  bool ReadOnly = false;
  bool WaitingForStates = false;
  Twb_FixedLabel* Title = nullptr;
  std::array<Ti_Checkbox*, kRowsShown> Boxes{};
  std::array<Ti_Memo*, kRowsShown> Lines{};
  Ti_AnimButton* OkButton = nullptr;
  Ti_AnimButton* CancelButton = nullptr;
  Ti_AnimButton* UpArrow = nullptr;
  Ti_AnimButton* DownArrow = nullptr;
  Twb_ScrollButton* Thumb = nullptr;

 private:
  int backPic_ = -1, namePic_ = -1, railPic_ = -1, fieldPic_ = -1;
};

// Null outside the game stage.
inline Ti_CastleActForm* g_CastleActForm = nullptr;

void CastleAct_Create();
void CastleAct_Free();

}  // namespace qel
