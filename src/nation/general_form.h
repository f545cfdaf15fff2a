#pragma once
// The recruited general's window.
#include <array>
#include <string>

#include "gamebase/npc_tables.h"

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
  // The own general's record from the server (its first 194 bytes; a shorter one is refused): the
  // days of service left, and the general on the map takes its vitals and talents. An empty payload
  // (the general left) clears it.
  void LoadGeneral(const std::string& payload);

  TGeneralNpcRec GeneralRecord;
  bool HasGeneralRecord = false;
  std::int32_t DaysLeft = 0;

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
