/*
 * Positions a pop-up window and hands it to the window manager; null does nothing.
 */
#include "ui/pop_form.h"

#include "ui/menu_handler.h"

namespace qel {

void Twb_PopForm::PopupAt(Twb_PopForm* window, int x, int y) {
  if (!window) return;
  if (x != 0 && y != 0) {
    window->Left = x;
    window->Top = y;
  }
  if (g_MenuHandler) g_MenuHandler->SetPopup(window);
}

}  // namespace qel
