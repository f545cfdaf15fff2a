#pragma once
// The money donation: a small window made afresh at each opening and freed when it closes, in
// which the player gives 3,000 to 50,000 of his money to the city's funds (in the city office) or
// to the militia's treasury (in a camp or barracks).
#include <cstdint>
#include <string>

#include "ui/form.h"

namespace qel {

class Ti_AnimButton;
class Twb_Button;
class Twb_Editor;

class TB_CheckMoneyForm : public Twb_Form {
 public:
  static constexpr int kWidth = 220, kHeight = 190;
  static constexpr std::int64_t kLeast = 3000, kMost = 50000;

  TB_CheckMoneyForm();

  // Frees a window still open and shows a new one titled by the place.
  static void Open();
  // Takes the open window out of the window manager and frees it.
  static void Dispose();

  void Confirm();
  void Cancel();
  void ShowHelp();
  void Update(Twb_MenuHandler& handler) override;

  Twb_Button* OkButton = nullptr;
  Twb_Button* CancelButton = nullptr;
  Ti_AnimButton* HelpButton = nullptr;
  Twb_Editor* AmountEditor = nullptr;
  std::string Title;

 private:
  int fieldPic_ = -1;
};

// The open donation window; null while none is open.
inline TB_CheckMoneyForm* g_CheckMoneyForm = nullptr;

// The military menu's treasury page: refused with a notice while the treasury is at its cap.
void CheckMoney_OpenForTreasury();
// The treasury's cap by its facility level (10,000 at level 0).
std::int64_t CheckMoney_TreasuryCap();

}  // namespace qel
