/*
 * Holds, draws and drags the item of one slot. The item fields are written through SetItem, which
 * TakeItemFrom and ClearItem also use, so caption and state bytes stay in step with the count. A
 * right press marks the slot as dragging and puts it in the menu handler's DraggedIcon; Draw then
 * paints the icon at the mouse. The release ends the drag and passes the control under the mouse
 * to OnDrop, which decides what happens to the item.
 */
#include "gameui/i_image.h"

#include <string>

#include "common/game_clock.h"
#include "gamebase/obj_data.h"
#include "media/dx_sur_item_db.h"
#include "panels/item_rede_form.h"
#include "ui/menu_handler.h"
#include "ui/ui_draw.h"

namespace qel {

Ti_Image::Ti_Image(Twb_GrBasic* parent) : Tk_ItemImage(parent) {
  Draggable = 0;
  PicId = -1;
  IconCode = 0;
  Blank = 0;
}

void Ti_Image::SetItem(std::uint16_t id, std::uint8_t state1, std::uint8_t state2, std::uint16_t attribute,
                       std::uint16_t count) {
  ItemId = id;
  IconCode = id;
  Attribute = attribute;
  Count = count;
  // For a stacking item the two state arguments are ignored: a count of 300 gives State1 = 1,
  // State2 = 44 and the caption "300".
  if (ObjData_GetStackMode(id) > 1) {
    State1 = static_cast<std::uint8_t>(count >> 8);
    State2 = static_cast<std::uint8_t>(count & 0xFF);
    Caption = std::to_string(count);
  } else {
    State1 = state1;
    State2 = state2;
    Caption.clear();
  }
}

void Ti_Image::TakeItemFrom(Ti_Image& other) {
  if (&other == this) return;  // taking from itself would empty the slot
  SetItem(other.ItemId, other.State1, other.State2, other.Attribute, other.Count);
  other.ClearItem();
}

void Ti_Image::ClearItem() {
  SetItem(0, 0, 0, 0, 0);
  PicId = -1;
}

void Ti_Image::Draw() {
  if (!Visible || Blank || IconCode == 0) return;
  const auto id = static_cast<std::uint16_t>(IconCode);
  const int mx = g_MenuHandler ? g_MenuHandler->MouseX : -1;
  const int my = g_MenuHandler ? g_MenuHandler->MouseY : -1;
  if (Dragging) {
    if (g_DXSurItemDB) g_DXSurItemDB->DrawItemIcon(mx - 18, my - 18, id, true, mx, my, 0);
    return;
  }
  // A stacking item's state bytes hold its count, so they are not passed on as states.
  const bool stacks = ObjData_GetStackMode(ItemId) > 1;
  const int a = stacks ? 0 : State1;
  const int b = stacks ? 0 : State2;
  std::string textA, textB;
  if (ItemNumberDisplay == 1) {
    textA = std::to_string(a);
    textB = std::to_string(b);
  }
  const Twb_Point p = ScreenPos();
  if (g_DXSurItemDB) g_DXSurItemDB->DrawItemIcon(p.x, p.y, id, true, mx, my, 0);
  if (!Caption.empty()) {
    // Four characters fit on a line: "12345" is drawn as "1234" with "5" below it.
    const bool longCaption = Caption.size() > 4;
    const std::string head = longCaption ? Caption.substr(0, 4) : Caption;
    const int headY = Draggable ? (longCaption ? Height - 25 : Height - 15) : (longCaption ? -10 : 0);
    ItemPic_Text(p.x, p.y + headY, Width, BackColor, TextColor, head);
    if (longCaption)
      ItemPic_Text(p.x, p.y + (Draggable ? Height - 15 : 0), Width, BackColor, TextColor, Caption.substr(4));
  }
  if (!textA.empty() && !textB.empty() && ItemNumberDisplay == 1 && textA != "250")
    ItemPic_ItemBytes(p.x, p.y, Width, BackColor, ItemId, a, b);
  if (!Blank && Hover && GameClock::Since(HoverStamp) > 500) {
    // Cleared so that one hover asks for the hint once, not on each frame after 500 ms.
    Hover = 0;
    if (ItemId != 0 && g_ItemRedeForm)
      g_ItemRedeForm->ShowItemHint(ItemId, p.x, Origin().y + 100, 0, State1, State2, Attribute);
  }
}

void Ti_Image::DoRightButtonDown(int, int, int) {
  if (Blank || !Draggable) return;
  Dragging = 1;
  if (g_MenuHandler) g_MenuHandler->DraggedIcon = this;
  Hover = 0;
}

void Ti_Image::DoRightButtonUp(int, int, int) {
  if (!Dragging || !Draggable) return;
  Dragging = 0;
  TObject* target = nullptr;
  if (g_MenuHandler) {
    if (g_MenuHandler->DraggedIcon == this) g_MenuHandler->DraggedIcon = nullptr;
    target = g_MenuHandler->UnderMouse;
  }
  // Called last, with the drag already ended, so the handler may refill or clear this slot. The
  // target is null without a menu handler.
  if (OnDrop) OnDrop(this, target);
}

}  // namespace qel
