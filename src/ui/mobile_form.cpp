/*
 * A press stores where inside the window the mouse took hold, the follow methods turn that offset
 * into a window position, and the release ends the drag and reports what lies under the mouse.
 */
#include "ui/mobile_form.h"

#include <algorithm>

#include "ui/control_hooks.h"
#include "ui/menu_handler.h"

namespace qel {

void Tk_MobileForm::DoLeftButtonDown(int, int x, int y) {
  if (Ui_WindowDragAllowed()) Dragging = 1;
  // A press at x 350 with Left 300 gives 50; a mouse at 400 then puts Left at 350.
  GrabX = x - Left;
  GrabY = y - Top;
  Fire(OnMouseDown);
}

void Tk_MobileForm::DoLeftButtonUp(int, int, int) {
  if (!Dragging) return;
  Dragging = 0;
  if (OnDrop) OnDrop(this, g_MenuHandler ? g_MenuHandler->UnderMouse : nullptr);
}

void Tk_MobileForm::FollowMouse(const Twb_MenuHandler& handler) {
  if (!Dragging) return;
  Left = handler.MouseX - GrabX;
  Top = handler.MouseY - GrabY;
}

void Tk_MobileForm::FollowMouseOnScreen(const Twb_MenuHandler& handler) {
  if (!Dragging) return;
  FollowMouse(handler);
  // A window larger than the screen keeps to its top-left corner.
  Left = std::clamp(Left, 0, std::max(0, 800 - Width));
  Top = std::clamp(Top, 0, std::max(0, 600 - Height));
}

}  // namespace qel
