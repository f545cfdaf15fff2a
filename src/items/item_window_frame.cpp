/*
 * Opens, hides, drags and hit-tests small item windows and draws their common parts. The functions
 * keep no state of their own: they work on the window passed in, and showing and hiding go through
 * g_MenuHandler when it exists, otherwise straight to the window's visibility.
 */
#include "items/item_window_frame.h"

#include <algorithm>

#include "items/craft_texts.h"
#include "ui/button.h"
#include "ui/game_windows.h"
#include "ui/menu_handler.h"
#include "ui/prompt_line.h"
#include "ui/ui_draw.h"
#include "world/bag_slot.h"

namespace qel {

bool ItemWindow_Show(Twb_GrBasic& window, int slot) {
  // The exclusion test is skipped for a window already shown, so showing it again cannot be
  // refused.
  if (!window.Visible && !Ui_CanOpenWindow(slot)) {
    g_GameWindows.Get().WindowRefused();
    return false;
  }
  if (g_MenuHandler)
    g_MenuHandler->ShowForm(&window, true);
  else
    window.SetVisible(true);
  return true;
}

void ItemWindow_Hide(Twb_GrBasic& window) {
  if (g_MenuHandler)
    g_MenuHandler->ShowForm(&window, false);
  else
    window.SetVisible(false);
}

void ItemWindow_Drag(Tk_MobileForm& window, const Twb_MenuHandler& handler) {
  if (!window.Dragging) return;
  window.FollowMouse(handler);
  // At least 20 pixels stay reachable at the left edge: a window 200 wide can go to -180, where
  // its right edge is at 20.
  window.Left = std::clamp(window.Left, 20 - window.Width, 780);
  window.Top = std::clamp(window.Top, 0, 580);
}

bool ItemWindow_CloseOnBagChange(const std::function<void()>& close) {
  // BagChanged is only read here; resetting it is left to the code around the window.
  if (!BagChanged) return false;
  PromptLine_Show(craft_texts::kBagChangedClose);
  close();
  return true;
}

void ItemWindow_Hit(Twb_GrBasic& window, Twb_MenuHandler& handler) {
  const Twb_Rect r{window.Left, window.Top, window.Left + window.Width, window.Top + window.Height};
  // Nothing is cleared on a miss, and a later hit overwrites an earlier one, so the call order
  // decides which window wins.
  if (r.Contains(handler.MouseX, handler.MouseY)) handler.UnderMouse = &window;
}

Twb_Button* ItemWindow_Button(Twb_GrBasic* parent, int x, int y, int width, int height, const char* picture) {
  auto* b = new Twb_Button(parent);
  b->SetBounds(x, y, width, height);
  b->SetPictureId(Ui_FindPicId(picture));
  return b;
}

TItemWindowPics ItemWindow_Pictures() {
  return {Ui_FindPicId("WeaponMergeForm"), Ui_FindPicId("shortCutsFrame"), Ui_FindPicId("frame3"),
          Ui_FindPicId("assembleGrid2")};
}

void ItemWindow_DrawTitleStrip(const Twb_GrBasic& window, const TItemWindowPics& pics) {
  // The left part is 140 wide, so the right end starts at 32 + 140 = 172 and joins it without a
  // gap.
  Ui_DrawPicRect(pics.Title, window.Left + 32, window.Top + 21, Twb_Rect{0, 0, 140, 27}, true, 31);
  Ui_DrawPicRect(pics.Title, window.Left + 172, window.Top + 21, Twb_Rect{220, 0, 240, 27}, true, 31);
}

}  // namespace qel
