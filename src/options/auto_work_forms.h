#pragma once
// The automatic work's option windows: the menu of its five switches, and the market and bank
// windows that choose, per work kind, which of the ten common materials are sold or deposited.
// Made hidden at game entry; the settings hold what they edit.
#include <array>
#include <cstdint>
#include <string>

#include "ui/b_form.h"

namespace qel {

class Ti_Checkbox;
class Twb_Button;
class Twb_Label;
class TB_WordLabel;

class TB_AutoWorkMenu : public TB_Form {
 public:
  TB_AutoWorkMenu();
  ~TB_AutoWorkMenu() override;
  void Update(Twb_MenuHandler& handler) override;

  // Frees a previous menu, makes a new one, registers it and leaves it hidden.
  static void Open();
  static void Free();
  // Box 1 shows the market window while checked, box 2 the bank window.
  void BoxClicked(int tag);
  // OK: every box writes its switch; the menu hides.
  void Apply();
  // The boxes follow the switches again; the menu hides.
  void Cancel();
  // Each box checked where its switch is on (2).
  void ShowSwitches();

  std::array<Ti_Checkbox*, 5> Boxes{};
  Twb_Button* OkButton = nullptr;
  Twb_Button* CancelButton = nullptr;
};

// The market (marks 1) and bank (marks 2) windows share their look and rules.
class TB_AutoMaterialForm : public TB_Form {
 public:
  TB_AutoMaterialForm(std::uint8_t markValue, int left, const std::string& title);
  void Update(Twb_MenuHandler& handler) override;

  // Label tag 0..5 shows the page of row tag (work kinds 1, 2, 3, 4, 6, 5).
  void LabelClicked(int tag);
  // Work kind 1..6: the boxes name the row's ten materials, checked where the row marks this
  // window's value; the kind's label is lit.
  void ShowPage(int workKind);
  // OK: the page's choices are written (an unchecked box keeps the other window's mark), the window
  // hides, the other window shows its page again and "設定完成" shows.
  void Apply();
  // The page is shown again from the settings; the window hides.
  void Cancel();

  const std::uint8_t MarkValue;
  int Page = 0;  // 0 none, else the work kind 1..6
  Twb_Label* Title = nullptr;
  std::array<TB_WordLabel*, 6> KindLabels{};
  std::array<Ti_Checkbox*, 10> Boxes{};
  Twb_Button* OkButton = nullptr;
  Twb_Button* CancelButton = nullptr;

 protected:
  virtual TB_AutoMaterialForm* OtherWindow() const = 0;
};

class TB_AutoStore : public TB_AutoMaterialForm {
 public:
  TB_AutoStore();
  ~TB_AutoStore() override;
  static void Open();
  static void Free();

 protected:
  TB_AutoMaterialForm* OtherWindow() const override;
};

class TB_AutoBank : public TB_AutoMaterialForm {
 public:
  TB_AutoBank();
  ~TB_AutoBank() override;
  static void Open();
  static void Free();

 protected:
  TB_AutoMaterialForm* OtherWindow() const override;
};

inline TB_AutoWorkMenu* g_AutoWorkMenu = nullptr;
inline TB_AutoStore* g_AutoStore = nullptr;
inline TB_AutoBank* g_AutoBank = nullptr;

// The game entry's three windows, in the order menu, market, bank; and their end.
void AutoWorkForms_Open();
void AutoWorkForms_Free();

}  // namespace qel
