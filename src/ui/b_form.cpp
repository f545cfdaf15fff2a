/*
 * Shows a window's picture, claims the mouse while it is over the window, and forwards mouse
 * events to whichever callbacks are set. A left press on a movable form records the mouse and
 * window positions; moves are measured from that pair until the release clears Dragging.
 */
#include "ui/b_form.h"

#include "ui/menu_handler.h"
#include "ui/ui_draw.h"

namespace qel {

void TB_Form::Update(Twb_MenuHandler& handler) {
  Ui_DrawPic(PicId, Left, Top, true, 31);
  if (Twb_Rect{Left, Top, Left + Width, Top + Height}.Contains(handler.MouseX, handler.MouseY)) {
    handler.UnderMouse = this;
    if (OnMouseMove) OnMouseMove(0, 0);
  }
  // The children run after the form has claimed UnderMouse, so a child that sets it in its own
  // step takes the mouse over.
  UpdateChildren(handler);
}

void TB_Form::DoLeftButtonDown(int shift, int x, int y) {
  if (OnMouseDown) OnMouseDown(shift, x);
  if (!Movable) return;
  Dragging = 1;
  PressX = x;
  PressY = y;
  WindowX = Left;
  WindowY = Top;
}

void TB_Form::DoLeftButtonUp(int shift, int x, int) {
  if (OnMouseUp) OnMouseUp(shift, x);
  if (Movable) Dragging = 0;
}

void TB_Form::DoRightButtonDown(int shift, int x, int) {
  if (OnRightDown) OnRightDown(shift, x);
}

// A move that would leave less than 50 pixels of the window on the screen is dropped, not clamped.
void TB_Form::DoMouseMove(int shift, int x, int y) {
  if (OnMouseMove) OnMouseMove(shift, x);
  const int nx = x - PressX + WindowX;
  const int ny = y - PressY + WindowY;
  // With Width 200, nx = -150 still passes and -151 is refused.
  if (nx > 750 || nx + Width < 50 || ny + Height < 50 || ny > 550) return;
  if (Movable && Dragging) {
    Left = nx;
    Top = ny;
  }
}

void TB_Form::DoMouseWheelDown(int shift, Twb_Point mouse, bool&) {
  if (OnWheelDown) OnWheelDown(shift, mouse);
}

void TB_Form::DoMouseWheelUp(int shift, Twb_Point mouse, bool&) {
  if (OnWheelUp) OnWheelUp(shift, mouse);
}

}  // namespace qel
