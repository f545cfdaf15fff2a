/*
 * Shows a small two-entry menu and acts on the clicked entry. Update finds the entry under the
 * mouse with EntryAt, and a click uses the same test before RunEntry, so highlight and action
 * agree. Entry numbers start at 1, with 0 for no entry. A choice either sends the request for the
 * prize counts or opens a feature through a hook, and then closes the menu.
 */
#include "trade/letterykind_form.h"

#include <array>

#include "events/event_hooks.h"
#include "net/msg_sender.h"
#include "trade/lottery_texts.h"
#include "trade/trade_button.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/owned_form.h"
#include "ui/ui_draw.h"

namespace qel {
namespace {

constexpr int kPrizeMenuLeft = 200, kPrizeMenuTop = 155, kPrizeMenuWidth = 220, kPrizeMenuHeight = 190;
constexpr int kPrizeMenuWrap = 150;
constexpr int kCountsRequest = 18;
constexpr int kFirstMachineLock = 1;
// Entry i is drawn from position i - 1 and RunEntry acts on the number, so reordering this table
// needs a matching change there.
constexpr std::array<const char*, 2> kPrizeMenuEntries = {lottery_text::kMenuExchange, lottery_text::kMenuSlots};

void PrizeMenuText(int x, int y, std::uint16_t colour, bool keyed, const char* text) {
  Ui_TextArgs t;
  t.x = x;
  t.y = y;
  t.keyed = keyed;
  t.maxWidth = kPrizeMenuWrap;
  t.textColor = colour;
  Ui_TextOut(0, t, text);
}

}  // namespace

Tk_Letterykindform::Tk_Letterykindform() {
  Left = kPrizeMenuLeft;
  Top = kPrizeMenuTop;
  Width = kPrizeMenuWidth;
  Height = kPrizeMenuHeight;
  SetBorder(0);
  backPic_ = Ui_FindPicId("smallform2");
  CloseButton = Ui_NewPicButton(this, 196, 8, 16, 16, "tsb3");
  CloseButton->OnClick = [this] { Close(); };
  SetVisible(false);
}

void Tk_Letterykindform::OpenNew() { OwnedForm_OpenFocused(OwnedForm_Holder<Tk_Letterykindform>(), g_Letterykindform); }

void Tk_Letterykindform::FreeOpen() { OwnedForm_Holder<Tk_Letterykindform>().Free(g_Letterykindform); }

// Entries are 20 pixels high with 5 between them: with Top at 155, entry 1 takes y 200..219 and
// entry 2 takes 225..244, while 222 gives 0.
int Tk_Letterykindform::EntryAt(int x, int y) const {
  for (int i = 1; i <= static_cast<int>(kPrizeMenuEntries.size()); ++i)
    if (x >= Left + 40 && x < Left + 190 && y >= Top + 25 * i + 20 && y < Top + 25 * i + 40) return i;
  return 0;
}

// Either entry closes the menu even when its sender or hook is not set, and 0 leaves it open.
// Close comes last, so this method uses nothing of the form after it.
void Tk_Letterykindform::RunEntry(int entry) {
  if (entry == 1 && g_MsgSender) g_MsgSender->SendSystemCmd(kCountsRequest);
  if (entry == 2 && g_EventShellHooks.openLockedFeature) g_EventShellHooks.openLockedFeature(kFirstMachineLock);
  if (entry == 1 || entry == 2) Close();
}

void Tk_Letterykindform::Close() { OwnedForm_Close(OwnedForm_Holder<Tk_Letterykindform>(), this, g_Letterykindform); }

void Tk_Letterykindform::DoLeftButtonDown(int, int x, int y) {
  if (g_MenuHandler) {
    x = g_MenuHandler->MouseX;
    y = g_MenuHandler->MouseY;
  }
  RunEntry(EntryAt(x, y));
}

void Tk_Letterykindform::Draw() {
  Ui_DrawPic(backPic_, Left, Top, true, 31);
  PrizeMenuText(Left + 40, Top + 20, 31, true, lottery_text::kMenuTitle);
  for (int i = 1; i <= static_cast<int>(kPrizeMenuEntries.size()); ++i)
    PrizeMenuText(Left + 40, Top + 25 * i + 20, 0xF800, hovered_ != i, kPrizeMenuEntries[static_cast<std::size_t>(i - 1)]);
}

void Tk_Letterykindform::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  hovered_ = EntryAt(handler.MouseX, handler.MouseY);
  Draw();
  if (MouseInside(handler)) handler.UnderMouse = this;
  UpdateChildren(handler);
}

}  // namespace qel
