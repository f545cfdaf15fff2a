#pragma once
// The recruited general's window.
#include <array>

#include "ui/mobile_form.h"
#include "world/suite.h"

namespace qel {

class Tk_ClickLabel;

class Ti_GeneralForm : public Tk_MobileForm {
 public:
  // The window's values are what the own general's rules read.
  Ti_GeneralForm();
  ~Ti_GeneralForm() override;
  void Draw() override;
  // Shows the window and asks the server for the generals list.
  virtual void Open();
  virtual void Close() { SetVisible(false); }
  // Order 0, the three feeding switches off (on recruitment and when the general leaves).
  void ResetSettings();
  // The attack order 1..6; the own general takes it.
  void SetOrder(int tag);
  // Flips automatic feeding 1 HP, 2 MP, 3 SP; switched on, the general eats at once if it must.
  void ToggleFeeding(int tag);
  // Tab 3: the window closes and the own general's treasure gems open.
  void SelectTab(int tag);
  int GetSettingValue(int index) const { return Values.GetSettingValue(index); }

  TGeneralWindowValues Values;
  std::uint8_t GeneralOrder = 0;  // 0 = none yet

 private:
  // The current order and the feeding switches that are on show red.
  void ShowChoices();

  int backPic_ = -1;
  std::array<Tk_ClickLabel*, 6> orderLabels_{};
  std::array<Tk_ClickLabel*, 3> feedingLabels_{};
  Tk_ClickLabel* treasureLabel_ = nullptr;
};

// Null outside the game stage.
inline Ti_GeneralForm* g_GeneralForm = nullptr;

}  // namespace qel
