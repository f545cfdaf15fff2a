/*
 * Turns mouse input into a thumb position. A press records where the thumb was grabbed, moves go
 * through MoveTo, which clamps the position and fires OnMove, and a release ends the drag.
 * Orientation decides whether Left or Top carries the position.
 */
#include "ui/scroll_button.h"

#include "ui/menu_handler.h"
#include "ui/ui_draw.h"

namespace qel {

Twb_ScrollButton::Twb_ScrollButton(Twb_GrBasic* parent) : Twb_GrBasic(parent) { Enabled = true; }

void Twb_ScrollButton::SetBounds(int x, int y, int width, int height) {
  Left = x;
  Top = y;
  SetWidth(width);
  SetHeight(height);
}

void Twb_ScrollButton::SetMinPos(int p) {
  MinPos = p;
  int& coord = Orientation == 0 ? Left : Top;
  if ((Orientation == 0 || Orientation == 1) && coord < p) coord = p;
}

void Twb_ScrollButton::SetMaxPos(int p) {
  MaxPos = p;
  int& coord = Orientation == 0 ? Left : Top;
  if ((Orientation == 0 || Orientation == 1) && coord > p) coord = p;
}

void Twb_ScrollButton::Draw() {
  Twb_Point p = ScreenPos();
  Ui_DrawPicRect(PicId, p.x, p.y, Twb_Rect{0, 0, Width, Height}, true, 31);
}

void Twb_ScrollButton::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  Draw();
  if (MouseInside(handler))
    handler.UnderMouse = this;
  else
    Dragging = 0;  // the drag ends, without OnRelease, once the mouse leaves the thumb
}

void Twb_ScrollButton::DoLeftButtonDown(int, int x, int y) {
  if (!Enabled) return;
  Dragging = 1;
  // Keeps the thumb from jumping to the pointer: grabbed at x 57 with Left at 50, the offset is 7,
  // and a move to 80 puts Left at 73.
  GrabOffset = Orientation == 0 ? x - Left : y - Top;
}

void Twb_ScrollButton::DoMouseMove(int, int x, int y) {
  if (!Dragging) return;
  MoveTo(Orientation == 0 ? x : y);
}

void Twb_ScrollButton::MoveTo(int v) {
  if (Orientation == 0 || Orientation == 1) {
    int& coord = Orientation == 0 ? Left : Top;
    coord = v - GrabOffset;
    if (coord < MinPos)
      coord = MinPos;
    else if (coord > MaxPos)
      coord = MaxPos;
  }
  // Fires even when clamping left the thumb where it was.
  Fire(OnMove);
}

void Twb_ScrollButton::DoLeftButtonUp(int, int, int) {
  if (!Enabled) return;
  // A drag that Update has already ended fires nothing here.
  if (Dragging) Fire(OnRelease);
  Dragging = 0;
}

}  // namespace qel
