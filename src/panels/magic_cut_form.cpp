/*
 * Shows six item buttons on a strip that can be turned, and passes their clicks and drops on to
 * the rest of the game. The orientation lives in the HUD settings, and picture, size and screen
 * limits are derived from it. Each Update first settles the orientation and position, then draws,
 * and then updates the buttons. Buttons carry tags 0 to 5, while the character's slots and
 * SetButtonItem count from 1 to 6.
 */
#include "panels/magic_cut_form.h"

#include <algorithm>
#include <string>

#include "gamebase/game_sets.h"
#include "items/gem_count_form.h"
#include "items/repair_forms.h"
#include "items/repair_order_form.h"
#include "items/craft_forms.h"
#include "net/msg_sender.h"
#include "panels/command_button.h"
#include "panels/item_image.h"
#include "panels/main_ctrl_handle.h"
#include "panels/short_form.h"
#include "trade/npc_shop_form.h"
#include "ui/menu_handler.h"
#include "ui/ui_draw.h"
#include "world/man_own.h"
#include "world/role.h"

namespace qel {
namespace quick_strip {

// Length and thickness of the strip; Draw swaps them between width and height when it stands
// vertical.
constexpr int kLong = 230;
constexpr int kShort = 44;

bool Shown(const Twb_GrBasic* w) { return w && w->Visible; }

// The item windows that hold bag items while they are open; the strip keeps its items then.
bool ItemWindowOpen() {
  return Shown(g_RepairAutForm) || Shown(g_JBMainForm) || Shown(g_JGemMergeForm) || Shown(g_GemMergeForm) ||
         Shown(g_GemCountForm) || Shown(g_GemchangeForm) || Shown(g_Gemchange2Form);
}

}  // namespace quick_strip

Tk_MagicCutForm::Tk_MagicCutForm() {
  SetWindowSlot(kWindowSlot);
  SetTag(2);
  SetBorder(0);
  Hud_RestorePosition(*this, HudSets::kQuickStripX, HudSets::kQuickStripY);
  if (g_ManOwn) g_ManOwn->ShortcutPage = 1;
  SetCaption("1");
  SetWidth(quick_strip::kLong);
  SetHeight(quick_strip::kShort);
  LoadPicture();
  const int frame = Ui_FindPicId("wslb2");
  for (int i = 0; i < kButtons; ++i) {
    auto* b = new Tk_MagicShortButton(this);
    // The tag is the zero-based slot number that DropItem later reads back from the dragged
    // button.
    b->SetTag(i);
    b->SetItem(0);
    b->FramePicture = frame;
    b->OnUse = [this](std::uint16_t itemId) { RunItem(itemId); };
    b->OnDrop = [this](Twb_Image* image, TObject* target) { DropItem(image, target); };
    Buttons[static_cast<std::size_t>(i)] = b;
  }
}

bool Tk_MagicCutForm::Horizontal() const { return Hud_Byte(HudSets::kQuickStripHorizontal) == 1; }

void Tk_MagicCutForm::LoadPicture() { Picture = Ui_FindPicId(Horizontal() ? "MagicScroll_H" : "MagicScroll_V"); }

void Tk_MagicCutForm::SetButtonItem(int button, std::uint16_t itemId) {
  if (button < 1 || button > kButtons) return;
  if (Tk_MagicShortButton* b = Buttons[static_cast<std::size_t>(button - 1)]) b->SetItem(itemId);
}

void Tk_MagicCutForm::Draw() {
  const bool horizontal = Horizontal();
  // Movable windows take their size from the orientation and save their place on every draw.
  // Otherwise the saved place is read back each time and the size is the horizontal one.
  if (Hud_MovableWindows()) {
    SetWidth(horizontal ? quick_strip::kLong : quick_strip::kShort);
    SetHeight(horizontal ? quick_strip::kShort : quick_strip::kLong);
    if (horizontal) {
      // The size must be set before this, as the limits use it. Along its length the strip may
      // leave the 800 by 600 area until 38 pixels remain: Left runs from 38 - 230 = -192 to 762.
      // Across its thickness it stays fully inside.
      Left = std::clamp(Left, 38 - Width, 762);
      Top = std::clamp(Top, 0, 600 - Height);
    } else {
      Left = std::clamp(Left, 0, 800 - Width);
      Top = std::clamp(Top, 38 - Height, 562);
    }
    Hud_SavePosition(*this, HudSets::kQuickStripX, HudSets::kQuickStripY);
  } else {
    Hud_RestorePosition(*this, HudSets::kQuickStripX, HudSets::kQuickStripY);
    SetWidth(quick_strip::kLong);
    SetHeight(quick_strip::kShort);
  }
  Ui_DrawPic(Picture, Left, Top, true, 31);
  if (horizontal)
    Ui_DrawPicRect(Picture, Left + 184, Top + 6, Twb_Rect{150, 6, 185, 42}, true, 31);
  else
    Ui_DrawPicRect(Picture, Left + 6, Top + 19, Twb_Rect{6, 53, 42, 88}, true, 31);
}

void Tk_MagicCutForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  // A vertical strip is turned back once windows are fixed, since Draw then uses the horizontal
  // size. Force lets this call past the movable check in DoRightButtonDown, and it must return to
  // 0 or later right presses would turn a fixed strip.
  if (!Hud_MovableWindows() && !Horizontal()) {
    Force = 1;
    DoRightButtonDown(0, 0, 0);
    Force = 0;
  }
  FollowMouse(handler);
  Draw();
  // The hit test follows Draw because Draw may move or resize the strip.
  if (Twb_Rect{Left, Top, Left + Width, Top + Height}.Contains(handler.MouseX, handler.MouseY)) handler.UnderMouse = this;
  UpdateChildren(handler);
}

void Tk_MagicCutForm::DoRightButtonDown(int, int, int) {
  if (!Hud_MovableWindows() && !Force) return;
  Hud_SetByte(HudSets::kQuickStripHorizontal, Horizontal() ? 0 : 1);
  // The picture is chosen from the stored orientation, so it is loaded after the byte has changed.
  LoadPicture();
}

void Tk_MagicCutForm::RunItem(std::uint16_t itemId) {
  if (g_ShortForm) g_ShortForm->RunCommand(itemId);
}

void Tk_MagicCutForm::DropItem(Twb_Image* image, TObject* target) {
  auto* button = dynamic_cast<Tk_MagicShortButton*>(image);
  if (!button || quick_strip::ItemWindowOpen()) return;
  // Accepted are a drop on nothing, on the same button or on an item image; any other target
  // leaves the slot as it is.
  if (target && target != button && !dynamic_cast<Tk_ItemImage*>(target)) return;
  const int slot = button->GetTag();
  if (slot < 0 || slot >= kButtons) return;
  if (g_GameSets) g_GameSets->PlaySound("b016");
  // The item id is read before the button is emptied because the message still needs it. Tag 2,
  // the third button, is sent and cleared as slot 3.
  const std::uint16_t item = button->ItemId;
  button->SetItem(0);
  if (g_MsgSender) g_MsgSender->SendEquip(2, item, 0, slot + 1);
  // The local slot is cleared at once, without waiting for an answer, and before RefreshEquipment
  // so that the refresh finds it empty.
  if (g_Role) g_Role->StripItems[static_cast<std::size_t>(slot + 1)] = 0;
  if (g_ManOwn) g_ManOwn->RefreshEquipment();
}

}  // namespace qel
