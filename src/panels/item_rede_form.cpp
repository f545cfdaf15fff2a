#include "panels/item_rede_form.h"

#include "shell/obj_data.h"
#include "ui/menu_handler.h"
#include "ui/ui_draw.h"

namespace qel {

Tk_ItemRedeForm::Tk_ItemRedeForm() {
  Enabled = true;
  SetWidth(160);
  SetHeight(24);
}

void Tk_ItemRedeForm::ShowItemHint(std::uint16_t itemId, int x, int y, int attributeIndex, int durability,
                                   int maxDurability, int flag, int extra) {
  ItemId = itemId;
  AttributeIndex = attributeIndex;
  Durability = durability;
  MaxDurability = maxDurability;
  Flag = flag;
  Extra = extra;
  Caption = ObjData_GetName(itemId);
  Left = x;
  Top = y;
  if (g_MenuHandler) g_MenuHandler->SetPopup(this);
}

void Tk_ItemRedeForm::Draw() {
  Ui_FillRect(Twb_Rect{Left, Top, Left + Width, Top + Height}, 0);
  Ui_TextArgs a;
  a.x = Left + 4;
  a.y = Top + 4;
  a.keyed = true;
  a.maxWidth = Width - 8;
  a.textColor = 0xFFFF;
  a.style = 1;
  Ui_TextOut(0, a, Caption);
}

void Tk_ItemRedeForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  Draw();
  if (Twb_Rect{Left, Top, Left + Width, Top + Height}.Contains(handler.MouseX, handler.MouseY)) handler.UnderMouse = this;
  UpdateChildren(handler);
}

}  // namespace qel
