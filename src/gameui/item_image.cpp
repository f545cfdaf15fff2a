/*
 * Draws an item icon with its count and opens the item description after a hover. SetItem only
 * stores values; Draw looks up the stack mode and rebuilds the caption from it on each frame.
 * DoMouseEnter starts the hover clock that Draw tests, and DoMouseLeave stops it and closes the
 * pop-up. Button presses go to the slot's own callbacks first and then on to the base image.
 */
#include "gameui/item_image.h"

#include <string>

#include "common/game_clock.h"
#include "gamebase/obj_data.h"
#include "items/auto_item_form.h"
#include "items/bag_items.h"
#include "media/dx_sur_item_db.h"
#include "panels/item_rede_form.h"
#include "ui/menu_handler.h"
#include "ui/ui_draw.h"

namespace qel {

void TItemImage::SetItem(std::uint32_t itemId, std::uint16_t durability, std::int16_t maxDurability,
                         std::uint8_t attributeIndex, std::uint32_t count, bool showDescription) {
  ItemId = itemId;
  Durability = durability;
  MaxDurability = maxDurability;
  AttributeIndex = attributeIndex;
  Count = count;
  ShowDescription = showDescription ? 1 : 0;
}

void TItemImage::Draw() {
  const Twb_Point p = ScreenPos();
  const auto id = static_cast<std::uint16_t>(ItemId);
  if (g_DXSurItemDB) {
    const int mx = g_MenuHandler ? g_MenuHandler->MouseX : -1;
    const int my = g_MenuHandler ? g_MenuHandler->MouseY : -1;
    g_DXSurItemDB->DrawItemIcon(p.x, p.y, id, true, mx, my, 0);
  }
  StackMode = ObjData_GetStackMode(id);
  if (StackMode == 1) Caption.clear();
  if (StackMode == 2) Caption = std::to_string(Count);
  // Comes after the mode tests so that a zero count blanks the caption in any stack mode. Modes
  // other than 1 and 2 otherwise keep the caption they had.
  if (Count == 0) Caption.clear();
  // While the automatic item use window is shown the icon follows the bag.
  if (g_AutoItemForm && g_AutoItemForm->Visible && ItemId != 0) {
    // Set after the zero test above, so an item used up in the bag shows "0" here instead of no
    // caption.
    if (StackMode == 2) Caption = std::to_string(Bag_ItemCount(id));
    if (StackMode == 1) {
      Durability = Bag_ItemDurability(id);
      MaxDurability = Bag_ItemMaxDurability(id);
    }
  }
  if (ShowDescription && ItemId != 0 && Hover && GameClock::Since(HoverStamp) > 500) {
    // One hover opens the description once; the mouse has to enter again to set it up anew.
    Hover = 0;
    int a = 0, b = 0;
    if (StackMode == 1) {
      a = Durability;
      b = MaxDurability;
    } else if (StackMode == 2) {
      a = static_cast<int>(Count);
    }
    if (g_ItemRedeForm) g_ItemRedeForm->ShowItemHint(id, p.x + 114, p.y + 116, 0, a, b, AttributeIndex);
  }
  if (Caption.empty()) return;
  Ui_TextArgs t;
  t.x = p.x;
  t.y = p.y;
  t.keyed = true;
  t.lineStep = 15;
  t.maxWidth = Width;
  t.backColor = BackColor;
  t.textColor = TextColor;
  Ui_TextOut(0, t, Caption);
}

void TItemImage::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  Draw();
  if (MouseInside(handler)) handler.UnderMouse = this;
}

void TItemImage::DoMouseEnter() {
  // A repeated enter while already hovering must not restart the 500 ms wait.
  if (!Hover) {
    HoverStamp = GameClock::Now();
    Hover = 1;
  }
  Fire(OnHoverStart);
}

void TItemImage::DoMouseLeave() {
  Hover = 0;
  if (g_MenuHandler) g_MenuHandler->SetPopup(nullptr);
  Fire(OnHoverEnd);
}

void TItemImage::DoLeftButtonDown(int shift, int x, int y) {
  if (OnLeftDown) OnLeftDown(Value);
  Twb_Image::DoLeftButtonDown(shift, x, y);
}

void TItemImage::DoRightButtonDown(int shift, int x, int y) {
  if (OnRightDown) OnRightDown(Value);
  Twb_Image::DoRightButtonDown(shift, x, y);
}

}  // namespace qel
