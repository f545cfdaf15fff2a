/*
 * Puts up a three-entry menu and hands the chosen entry to the callbacks in g_ShopEntryActions.
 * Update runs the frame: it finds the entry under the mouse, draws, claims the mouse and updates
 * the close button. A click goes from DoLeftButtonDown through EntryAt to RunEntry, which calls a
 * hook and may close the menu. EntryAt and Draw use the same offsets (83 across, 25 per entry plus
 * 10 down), so a change to one must be made in the other.
 */
#include "trade/letterykind_store_form.h"

#include <array>
#include <string>

#include "ui/menu_handler.h"
#include "ui/owned_form.h"
#include "ui/ui_draw.h"

namespace qel {

namespace {

// 進入店舖購物 是否使用密碼 是否修改密碼
constexpr std::array<const char*, 3> kStoreEntryTexts = {
    "\xB6i\xA4J\xA9\xB1\xE7" "E\xC1\xCA\xAA\xAB", "\xAC\x4F\xA7\x5F\xA8\xCF\xA5\xCE\xB1\x4B\xBD\x58",
    "\xAC\x4F\xA7\x5F\xAD\xD7\xA7\xEF\xB1\x4B\xBD\x58"};
constexpr int kStoreMenuLeft = 268;
constexpr int kStoreMenuTop = 115;
constexpr int kStoreMenuWidth = 263;
constexpr int kStoreMenuHeight = 235;
constexpr std::uint16_t kStoreEntryColour = 0xF800;
constexpr int kStoreEntryWrap = 150;

}  // namespace

Tk_Letterykindform_store::Tk_Letterykindform_store() {
  Left = kStoreMenuLeft;
  Top = kStoreMenuTop;
  Width = kStoreMenuWidth;
  Height = kStoreMenuHeight;
  SetBorder(0);
  backPic_ = Ui_FindPicId("formjui2");
  CloseButton = new Twb_DoCloseButton(this);
  CloseButton->SetBounds(232, 11, 16, 16);
  CloseButton->SetPictureId(Ui_FindPicId("tsb3"));
  CloseButton->OnClick = [this] { Close(); };
}

void Tk_Letterykindform_store::OpenNew() { OwnedForm_OpenFocused(OwnedForm_Holder<Tk_Letterykindform_store>(), g_LetterykindStore); }

int Tk_Letterykindform_store::EntryAt(int x, int y) const {
  int found = 0;
  for (int i = 1; i <= static_cast<int>(kStoreEntryTexts.size()); ++i) {
    // Each area is 60 pixels high but starts 25 below the last, and the loop runs on after a hit.
    // At y = Top + 65 both entry 1 (35 to 94) and entry 2 (60 to 119) match, and 2 is returned.
    if (x >= Left + 83 && x < Left + 233 && y >= Top + 25 * i + 10 && y < Top + 25 * i + 70) found = i;
  }
  return found;
}

void Tk_Letterykindform_store::DoLeftButtonDown(int, int x, int y) {
  if (g_MenuHandler) {
    x = g_MenuHandler->MouseX;
    y = g_MenuHandler->MouseY;
  }
  RunEntry(EntryAt(x, y));
}

void Tk_Letterykindform_store::RunEntry(int entry) {
  switch (entry) {
    case 1:
      // Without a hook the entry just closes the menu; a hook that returns false leaves it open.
      if (!g_ShopEntryActions.enterShop || g_ShopEntryActions.enterShop()) Close();
      break;
    case 2:
    case 3:
      // The entry number doubles as the window's mode, 2 or 3, so reordering the entries changes
      // what the hook receives.
      if (g_ShopEntryActions.passwordWindow) g_ShopEntryActions.passwordWindow(entry);
      Close();
      break;
    default:
      break;
  }
}

void Tk_Letterykindform_store::Close() { OwnedForm_Close(OwnedForm_Holder<Tk_Letterykindform_store>(), this, g_LetterykindStore); }

void Tk_Letterykindform_store::Draw() {
  Ui_DrawPic(backPic_, Left, Top, true, 31);
  for (int i = 1; i <= static_cast<int>(kStoreEntryTexts.size()); ++i) {
    Ui_TextArgs args;
    args.x = Left + 83;
    args.y = Top + 25 * i + 10;
    args.keyed = hovered_ != i;
    args.maxWidth = kStoreEntryWrap;
    args.textColor = kStoreEntryColour;
    Ui_TextOut(0, args, kStoreEntryTexts[static_cast<std::size_t>(i - 1)]);
  }
}

void Tk_Letterykindform_store::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  // The menu is drawn by its own update, and takes the mouse inside its rectangle so that a
  // click on an entry reaches it rather than the map below.
  const bool inside = MouseInside(handler);
  // Outside the window this drops to 0, which matches no entry, so the hover look goes away.
  hovered_ = inside ? EntryAt(handler.MouseX, handler.MouseY) : 0;
  Draw();
  if (inside) handler.UnderMouse = this;
  UpdateChildren(handler);
}

}  // namespace qel
