/*
 * Shows one item's picture, name, second line and description on a panel that takes no part in
 * mouse handling. CreateGlobal makes the single instance and registers it hidden; FreeGlobal
 * undoes that. SetItem stores the texts and cuts the description into Lines once, so Draw only has
 * to place them on each frame.
 */
#include "gameui/item_hint_form.h"

#include "gamebase/obj_data.h"
#include "media/dx_sur_item_db.h"
#include "ui/menu_handler.h"
#include "ui/ui_draw.h"

namespace qel {

TB_ItemHintForm::TB_ItemHintForm() {
  Enabled = true;
  Left = 200;
  Top = 200;
  SetWidth(264);
  SetHeight(160);
  PicId = Ui_FindPicId("ItRef1");
}

void TB_ItemHintForm::CreateGlobal() {
  FreeGlobal();
  g_ItemHintForm = new TB_ItemHintForm();
  if (g_MenuHandler) {
    g_MenuHandler->AddForm(g_ItemHintForm);
    g_MenuHandler->ShowForm(g_ItemHintForm, false);
  }
}

void TB_ItemHintForm::FreeGlobal() {
  if (!g_ItemHintForm) return;
  // The window manager has to let go of the form before it is deleted, or it would be left with a
  // dangling pointer.
  if (g_MenuHandler) g_MenuHandler->RemoveForm(g_ItemHintForm);
  delete g_ItemHintForm;
  g_ItemHintForm = nullptr;
}

// A CR ends a line, except at the very end of the description, which stays with the last line.
void TB_ItemHintForm::SetItem(std::int16_t itemId, const std::string& description, const std::string& secondText) {
  Lines.clear();
  ItemId = itemId;
  // The signed id is turned back into its unsigned value: -25536 stands for item 40000.
  ItemName = ObjData_GetName(static_cast<std::uint16_t>(itemId));
  SecondText = secondText;
  std::string rest = description;
  std::size_t i = 0;
  // Cuts from the front, restarting at 0 after each CR: "ab\rcd" gives "ab" and "cd", and two CRs
  // in a row give an empty line between. An empty description leaves Lines empty.
  while (!rest.empty()) {
    if (i + 1 >= rest.size()) {
      Lines.push_back(rest);
      break;
    }
    if (rest[i] == '\r') {
      Lines.push_back(rest.substr(0, i));
      rest.erase(0, i + 1);
      i = 0;
    } else {
      ++i;
    }
  }
}

void TB_ItemHintForm::Draw() {
  Ui_DrawPic(PicId, Left, Top, true, 31);
  if (g_DXSurItemDB) {
    const int mx = g_MenuHandler ? g_MenuHandler->MouseX : -1;
    const int my = g_MenuHandler ? g_MenuHandler->MouseY : -1;
    g_DXSurItemDB->DrawItemIcon(Left + IconOffsetX, Top + IconOffsetY, static_cast<std::uint16_t>(ItemId), true, mx, my, 1);
  }
  auto text = [&](int x, int y, const std::string& s) {
    Ui_TextArgs a;
    a.x = x;
    a.y = y;
    a.keyed = true;
    a.lineStep = LineStep;
    a.maxWidth = TextWrapWidth;
    a.backColor = 0;
    a.textColor = 0xFFFF;
    a.style = 1;
    Ui_TextOut(0, a, s);
  };
  text(Left + 15, Top + 120, ItemName);
  text(Left + 15, Top + 135, SecondText);
  for (std::size_t i = 0; i < Lines.size(); ++i)
    text(Left + TextOffsetX, Top + TextOffsetY + LineStep * static_cast<int>(i), Lines[i]);
}

void TB_ItemHintForm::Update(Twb_MenuHandler&) {
  if (Visible) Draw();
}

}  // namespace qel
