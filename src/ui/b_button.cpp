/*
 * Reports presses, releases and moves through callbacks and can be dragged with one mouse button,
 * the right one if RightDrag is set and the left one otherwise. StartDrag saves the position and
 * the grab point, Update draws a moving copy of the picture, and EndDrag restores the position and
 * reports the drop.
 */
#include "ui/b_button.h"

#include "ui/control_hooks.h"
#include "ui/ensign_palette.h"
#include "ui/menu_handler.h"
#include "ui/ui_draw.h"

namespace qel {

TB_Button::TB_Button(Twb_GrBasic* parent) : Twb_Button(parent) { ShowHint = false; }

void TB_Button::StartDrag(int x, int y) {
  Dragging = 1;
  ShowHint = false;
  SavedX = Left;
  SavedY = Top;
  // Keeps the distance from the button's corner: with Left 100 and x 112 it is 12, so the copy
  // stays under the mouse at the point where it was taken.
  GrabX = static_cast<std::uint16_t>(x - Left);
  GrabY = static_cast<std::uint16_t>(y - Top);
}

void TB_Button::EndDrag(bool backFirst) {
  Dragging = 0;
  TObject* target = g_MenuHandler ? g_MenuHandler->UnderMouse : nullptr;
  // Without DropMode the button goes back. With it, a right drag goes back before OnDrop runs, and
  // a left drag leaves the position to the handler.
  if (!DropMode || backFirst) {
    SetLeft(SavedX);
    SetTop(SavedY);
  }
  if (DropMode && OnDrop) OnDrop(this, target);
}

void TB_Button::DoLeftButtonDown(int, int x, int y) {
  if (!Enabled) return;
  if (!RightDrag && Draggable) StartDrag(x, y);
  if (OnLeftDown) OnLeftDown(Value);
  Ui_PlaySound("b003");
}

void TB_Button::DoLeftButtonUp(int, int x, int) {
  if (!Enabled) return;
  // Runs before EndDrag, so the handler still sees Dragging set.
  if (OnLeftUp) OnLeftUp(Value, x);
  if (!RightDrag && Draggable) EndDrag(false);
}

void TB_Button::DoRightButtonDown(int, int x, int y) {
  if (!Enabled) return;
  if (OnRightDown) OnRightDown(Value);
  if (RightDrag && Draggable) {
    if (g_MenuHandler) g_MenuHandler->DraggedIcon = this;
    StartDrag(x, y);
  }
}

void TB_Button::DoRightButtonUp(int, int x, int) {
  if (!Enabled) return;
  if (OnRightUp) OnRightUp(Value, x);
  if (!RightDrag || !Draggable) return;
  if (g_MenuHandler && g_MenuHandler->DraggedIcon == this) g_MenuHandler->DraggedIcon = nullptr;
  // With no handler to report to, the drag just ends and the saved position is not written back.
  if (DropMode && !OnDrop) {
    Dragging = 0;
    return;
  }
  EndDrag(true);
}

void TB_Button::DoMouseMove(int, int x, int) {
  if (OnMouseMove) OnMouseMove(Value, x);
}

void TB_Button::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  Twb_Button::Update(handler);
  if (!Draggable || !Dragging) return;
  const Twb_Point o = Origin();
  // Drawn after the base update, so the copy lies over the button itself.
  Ui_DrawPicRect(PicId, handler.MouseX + o.x - GrabX, handler.MouseY + o.y - GrabY, Twb_Rect{0, 0, Width, Height}, true, 31);
}

// Drawn also for an empty hint (the window manager calls it only while ShowHint is set).
void TB_Button::DrawHint() {
  const Twb_Point p = ScreenPos();
  Ui_DrawHintFrame(p.x, p.y - 10, Hint, Ensign_PaletteColor(15), Ensign_PaletteColor(38), Ensign_PaletteColor(49));
}

}  // namespace qel
