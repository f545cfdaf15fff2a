/*
 * Joins a tick box and a label into one control that draws both and takes the mouse for them.
 * Update passes its visibility on to the parts before drawing; a click flips Box->Lit and reports
 * Box->ClickTag.
 */
#include "ui/checkbox.h"

#include "ui/menu_handler.h"
#include "ui/ui_draw.h"

namespace qel {

Ti_Checkbox::Ti_Checkbox(Twb_GrBasic* parent)
    : Twb_GrBasic(parent), Box(std::make_unique<Ti_AnimButton>()), Label(std::make_unique<Ti_StaticText>()) {
  Left = 0;
  Top = 0;
  Width = 100;
  Height = 50;
  Box->SetPictureId(Ui_FindPicId("check1"));
  Box->SetMode(0);
  Box->Draggable = 0;
  Label->HoverBackColor = 0;
  Label->SetPictureId(-1);
  Label->SetCaption("Box1");
}

void Ti_Checkbox::SetBounds(int x, int y, int width, int height) {
  Left = x;
  Top = y;
  SetWidth(width);
  SetHeight(height);
  const int px = Parent ? Parent->Left : 0;
  const int py = Parent ? Parent->Top : 0;
  // Both parts centre on the same line: with height 50 the 16-pixel box starts 25 - 8 = 17 below
  // y, the 20-pixel label 25 - 10 = 15.
  Box->SetBounds(px + x, py + y + height / 2 - 8, 16, 16);
  Label->SetBounds(px + x + 20, py + y + height / 2 - 10, width - 20, 20);
}

void Ti_Checkbox::Update(Twb_MenuHandler& handler) {
  Box->Visible = Visible;
  Label->Visible = Visible;
  if (!Visible) return;
  Box->Draw();
  Label->Draw();
  const Twb_Point p = ScreenPos();
  if (Twb_Rect{p.x, p.y, p.x + Width, p.y + Height}.Contains(handler.MouseX, handler.MouseY))
    handler.UnderMouse = this;
}

void Ti_Checkbox::DoLeftButtonDown(int, int x, int y) {
  if (ReadOnly) return;
  auto inside = [&](const Twb_GrBasic& c) {
    return Twb_Rect{c.Left, c.Top, c.Left + c.Width, c.Top + c.Height}.Contains(x, y);
  };
  // Lit flips before OnClick runs, so the callback already reads the new state from IsChecked.
  if (inside(*Box) || inside(*Label)) Box->Lit ^= 1;
  if (OnClick) OnClick(Box->ClickTag);
}

}  // namespace qel
