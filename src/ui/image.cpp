/*
 * Draws a picture with an optional caption and carries it about while the right button is held.
 * The press sets Dragging and the manager's DraggedIcon, Draw then follows the mouse instead of
 * the control's own place, and the release clears both and hands the control under the mouse to
 * OnDrop.
 */
#include "ui/image.h"

#include "common/checked.h"
#include "ui/menu_handler.h"
#include "ui/ui_draw.h"

namespace qel {

Twb_Image::Twb_Image(Twb_GrBasic* parent) : Twb_GrBasic(parent) {
  Enabled = true;
  BackColor = 0;
  TextColor = 0xFFFF;
}

void Twb_Image::SetBounds(int x, int y, int width, int height) {
  Left = x;
  Top = y;
  SetWidth(width);
  SetHeight(height);
}

void Twb_Image::SetFontSize(int sizeClass) {
  SizeClass = checked_cast<std::uint8_t>(sizeClass);
  // An unknown class is kept but leaves the character width and line height as they were.
  Ui_FontMetrics m;
  if (!Ui_MetricsOf(sizeClass, m)) return;
  CharWidth = m.charWidth;
  LineHeight = m.lineHeight;
}

void Twb_Image::Draw() {
  if (Blank) return;
  if (Dragging) {
    if (g_MenuHandler) Ui_DrawPic(PicId, g_MenuHandler->MouseX - 18, g_MenuHandler->MouseY - 18, true, 31);
    return;
  }
  Twb_Point p = ScreenPos();
  Ui_DrawPicRect(PicId, p.x, p.y, Twb_Rect{0, 0, Width, Height}, true, 31);
  if (!Caption.empty()) {
    Ui_TextArgs a;
    a.x = p.x;
    a.y = p.y;
    a.keyed = true;
    a.lineStep = LineHeight;
    a.maxWidth = Width;
    a.backColor = BackColor;
    a.textColor = TextColor;
    Ui_TextOut(0, a, Caption);
  }
}

void Twb_Image::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  Draw();
  Twb_Point p = ScreenPos();
  int lx = handler.MouseX - p.x;
  int ly = handler.MouseY - p.y;
  // A dragged image does not claim the mouse, so UnderMouse can name the control beneath it as the
  // drop target. Pixels that are not opaque leave UnderMouse as it was.
  if (!Dragging && Twb_Rect{0, 0, Width, Height}.Contains(lx, ly)) {
    if (Ui_IsOpaqueAt(PicId, lx, ly, 31)) handler.UnderMouse = this;
    return;
  }
  BackColor = 0;
}

void Twb_Image::DoDblClick() {
  // Cancels a drag without a drop: the later right release finds Dragging at 0 and does not call
  // OnDrop.
  Dragging = 0;
  ForgetDrag();
}

void Twb_Image::ForgetDrag() {
  if (g_MenuHandler && g_MenuHandler->DraggedIcon == this) g_MenuHandler->DraggedIcon = nullptr;
}

void Twb_Image::DoRightButtonDown(int, int, int) {
  if (Blank) return;
  if (Draggable) {
    Dragging = 1;
    if (g_MenuHandler) g_MenuHandler->DraggedIcon = this;
  }
  Fire(OnRightDown);
}

void Twb_Image::DoRightButtonUp(int, int, int) {
  if (!Dragging || !Draggable) {
    ForgetDrag();  // a drag cancelled earlier leaves no dragged icon behind
    return;
  }
  // The drag is ended before OnDrop runs, so the handler sees an image at rest.
  Dragging = 0;
  ForgetDrag();
  if (OnDrop) OnDrop(this, g_MenuHandler ? g_MenuHandler->UnderMouse : nullptr);
}

}  // namespace qel
