#pragma once
// The shortcut bars as the window framework reads them: the first bar's two rows of five buttons,
// each holding a command code, its page turning (the current page lives in the own character's
// activity object), and the second bar's refresh.
#include <array>
#include <cstdint>

#include "panels/command_button.h"
#include "ui/se_mobile_form.h"

namespace qel {

class TSe_ShortCutBtn : public Tk_DoShortButton {
 public:
  using Tk_DoShortButton::Tk_DoShortButton;
  // Puts a shortcut code on the button and shows it; the button then holds the code value that
  // the settings' shortcut table stores.
  void SetCode(int code, int index = -1);

  // The bar places, draws, hit-tests and presses its buttons as plain picture buttons; only the
  // right-button drag is the shortcut button's.
  void Draw() override { Twb_Button::Draw(); }
  void Update(Twb_MenuHandler& handler) override { Twb_Button::Update(handler); }
  void DrawHint() override { Twb_Button::DrawHint(); }
  void DoLeftButtonDown(int shift, int x, int y) override { Twb_Button::DoLeftButtonDown(shift, x, y); }
  // A double click (or its hot key) uses the shortcut: the bar binds OnUse to the code's action.
  void DoDblClick() override {
    if (OnUse) OnUse();
  }

  int Slot = 0;  // 0..9 on its page
  Twb_Notify OnUse;
};

class TSe_ShortCutForm : public TSe_MobileForm {
 public:
  static constexpr int kButtons = 10;
  TSe_ShortCutForm();

  // The HUD's hold of the bar until its own layout is built: the saved position and collapsed
  // flag, the docked place (560, 483), and the HUD count of the window manager.
  void RestoreLayout();
  void SetDocked(bool docked);
  void Update(Twb_MenuHandler& handler) override;
  bool Docked = false;

  // Turn to the next (previous) page, 1..10 round; the one-shot skip flag swallows one call of
  // NextPage. The buttons then show the page's codes of the settings' shortcut table.
  void NextPage();
  void PrevPage();
  // Loads the buttons from the current page of the shortcut table.
  void LoadPage();
  // The button of a slot 0..9, or null.
  TSe_ShortCutBtn* Button(int slot) const;

  std::array<TSe_ShortCutBtn*, kButtons> Buttons{};
  // The shown row: 0 shows slots 0..4, 1 slots 5..9.
  std::uint8_t ShownRow = 0;
  std::uint8_t SkipNextPage = 0;
};

class TSe_ShortCutFormok : public TSe_MobileForm {
 public:
  TSe_ShortCutFormok() {
    Width = 238;
    Height = 90;
  }
  // The saved position; shown when the settings say so.
  void RestoreLayout();
  // Redraws the second bar from the settings' shortcut table.
  virtual void RefreshPage() { ++RefreshCount; }
  int RefreshCount = 0;
};

// The first and the second shortcut bar of the game stage; null outside it.
inline TSe_ShortCutForm* g_ShortCutForm = nullptr;
inline TSe_ShortCutFormok* g_ShortCutFormok = nullptr;

// The current page of the first bar, 1..10 (1 while the activity object does not exist).
int ShortCut_CurrentPage();
// The shortcut table's slot of a page 1..10 and slot 0..9; RangeError outside.
std::int32_t& ShortCut_TableSlot(int page, int slot);

}  // namespace qel
