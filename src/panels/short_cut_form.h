#pragma once
// The two shortcut bars of the HUD: each shows one page of the shortcut grid (ten pages of ten
// codes in the character settings) on two rows of five buttons, pages with its up and down buttons
// (the first bar also with the wheel), runs a command code on a click and uses an item on a double
// click. Codes are put on the buttons by dragging pictures of other panels onto them; a shortcut
// of the first bar is moved or removed by dragging it off with the right button.
#include <array>
#include <cstddef>
#include <cstdint>

#include "gamebase/settings_layout.h"
#include "net/item_rec5.h"
#include "panels/command_button.h"
#include "ui/se_mobile_form.h"

namespace qel {

class TSe_ShortCutBtn : public Tk_DoShortButton {
 public:
  using Tk_DoShortButton::Tk_DoShortButton;
  // Puts a command code (or an item id) on the button as the drop handlers do: stored, picture
  // looked up, shown.
  void SetCode(int code, int index = -1);
  // The bag window's form: the code stored and the hint shown, nothing else.
  void SetCodeUnchecked(int code);
  // Shows a grid entry: an item id is only stored; -1 and 0 blank the button; a command without
  // a picture is cleared from the grid.
  void ShowCode(int code);

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  void DrawHint() override;
  // A command code runs on a press; an item waits for the double click.
  void DoLeftButtonDown(int shift, int x, int y) override;
  void DoDblClick() override { UseItem(); }
  void DoMouseWheelDown(int shift, Twb_Point mouse, bool& handled) override;
  void DoMouseWheelUp(int shift, Twb_Point mouse, bool& handled) override;
  // The item of the button: its tests, then its request; once in 500 ms.
  void UseItem();
  // The pick armed by a thrown item: the item goes at the clicked character.
  void UseItemOnTarget(TObject* target);

  // The grid entry of the button's bar, current page and slot (-1 outside the grid).
  std::int32_t GridEntry() const;
  void SetGridEntry(std::int32_t code) const;

  int Slot = 0;  // 0..9 on its page
  int Bar = 1;   // 1 first bar, 2 second bar
  std::uint32_t LastItemUse = 0;
  Twb_Notify OnWheelDown;
  Twb_Notify OnWheelUp;
};

// What the two bars share: the ten buttons, the page buttons, the active row and the paging.
class TSe_ShortCutBar : public TSe_MobileForm {
 public:
  static constexpr int kButtons = 10;
  static constexpr int kLastPage = 9;
  explicit TSe_ShortCutBar(int bar);

  // The bar's current page 1..9.
  virtual int Page() const = 0;
  virtual void SetPage(int page) = 0;
  // The lower row first, then the next page; the caption shows the page. A set page-skip flag
  // takes the place of one call (and is cleared).
  void NextPage();
  // The upper row first, then the page before.
  void PreviousPage();
  // Shows the current page's entries and sets the caption.
  void RefreshPage();
  // Toggles between the full bar and a 23-pixel strip, keeping the left edge or (keepRightEdge)
  // the right one; collapsing hides the buttons and the page buttons. The bar stays on screen and
  // the flag goes into the settings.
  void SetCollapsed(bool collapsed, bool keepRightEdge);
  static constexpr int kFullWidth = 238;
  static constexpr int kCollapsedWidth = 23;
  // The button of a slot 0..9, or null.
  TSe_ShortCutBtn* Button(int slot) const;
  // Reloads the pictures (also after a change of the colour theme).
  void ReloadPictures();

  std::array<TSe_ShortCutBtn*, kButtons> Buttons{};
  Twb_Button* UpButton = nullptr;
  Twb_Button* DownButton = nullptr;
  // The active row: 0 the upper row (slots 0..4), 1 the lower row (5..9).
  std::uint8_t ShownRow = 0;
  bool Docked = false;
  // One-shot: the next NextPage only clears it. The panels' placing sets it for slots 0..4.
  std::uint8_t PageSkip = 0;

 protected:
  void ShowPage();
  void DrawBar(bool second);
  // A right press on either end of the bar toggles the collapse.
  void ToggleCollapseAt(int x);
  int windowPic_ = -1, leftPic_ = -1, rightPic_ = -1, framePic_ = -1, extraPic_ = -1;
  // The settings byte that keeps the collapsed flag.
  SetsPos collapsedOffset_ = SetsLayout::kShortcutCollapsed;
};

class TSe_ShortCutForm : public TSe_ShortCutBar {
 public:
  TSe_ShortCutForm();
  int Page() const override;
  void SetPage(int page) override;
  // The saved position and collapsed flag.
  void RestoreLayout();
  void SetDocked(bool docked);
  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  void DoRightButtonDown(int shift, int x, int y) override;
  void DoMouseWheelDown(int shift, Twb_Point mouse, bool& handled) override;
  void DoMouseWheelUp(int shift, Twb_Point mouse, bool& handled) override;
  // A shortcut dragged off a button: moved onto another shortcut button, removed anywhere else.
  void DropShortcut(Tk_DoShortButton* source, TObject* target);
  // Puts a command on the first free slot (-1) from the current page on, turning pages up to the
  // last; false when every page from there is full.
  bool PlaceCommand(int code);
};

class TSe_ShortCutFormok : public TSe_ShortCutBar {
 public:
  TSe_ShortCutFormok();
  // The page lives in the settings; 0 reads as 1.
  int Page() const override;
  void SetPage(int page) override;
  // The saved position; shown when the settings say so.
  void RestoreLayout();
  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  void DoRightButtonDown(int shift, int x, int y) override;
  void DoLeftButtonDown(int shift, int x, int y) override;
  void DoLeftButtonUp(int shift, int x, int y) override;
  bool OwnDragging = false;
};

// The first and the second shortcut bar of the game stage; null outside it.
inline TSe_ShortCutForm* g_ShortCutForm = nullptr;
inline TSe_ShortCutFormok* g_ShortCutFormok = nullptr;

// The current page of the first bar, 1..9 (1 while the activity object does not exist).
int ShortCut_CurrentPage();
// The shortcut grid's entry of a page 1..10 and slot 0..9; RangeError outside.
std::int32_t& ShortCut_TableSlot(int page, int slot);

}  // namespace qel
