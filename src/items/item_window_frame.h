#pragma once
// What the small item windows of the shared window slot (the draw, the package exchange and the
// timed-effect question) do alike: open unless a window that excludes them is shown, hide, and
// their per-frame drag, hit test and children.
#include <cstdint>
#include <functional>

#include "ui/mobile_form.h"

namespace qel {

class Twb_Button;

// Shows the window unless a shown window excludes its slot (an already shown one stays); a refusal
// is played and said as the window framework's own, and answers false.
bool ItemWindow_Show(Twb_GrBasic& window, int slot);
void ItemWindow_Hide(Twb_GrBasic& window);
// While dragged the window follows the mouse, x kept within 20 - width .. 780 and y 0 .. 580.
void ItemWindow_Drag(Tk_MobileForm& window, const Twb_MenuHandler& handler);
// A bag change while an item window is open: "身上物品更動,執行介面關閉" on the prompt line and the
// window's close; true when that happened.
bool ItemWindow_CloseOnBagChange(const std::function<void()>& close);
// The window is under the mouse anywhere in its rectangle.
void ItemWindow_Hit(Twb_GrBasic& window, Twb_MenuHandler& handler);
// A picture button of the window.
Twb_Button* ItemWindow_Button(Twb_GrBasic* parent, int x, int y, int width, int height, const char* picture);
// The window's common pictures: the frame background and the title strip, item frame and grid.
struct TItemWindowPics {
  std::int32_t Back = -1, Title = -1, Frame = -1, Grid = -1;
};
TItemWindowPics ItemWindow_Pictures();
// The title strip at (32, 21): the strip's left part and, at (172, 21), its right end.
void ItemWindow_DrawTitleStrip(const Twb_GrBasic& window, const TItemWindowPics& pics);

}  // namespace qel
