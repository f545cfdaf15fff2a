#include "panels/item_image.h"

#include "common/game_clock.h"
#include "panels/item_form2.h"
#include "ui/menu_handler.h"

namespace qel {

void Tk_ItemImage::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  Draw();
  if (MouseInside(handler))
    handler.UnderMouse = this;
  else
    BackColor = 0;
}

void Tk_ItemImage::DoMouseEnter() {
  if (Hover) return;
  HoverStamp = GameClock::Now();
  Hover = 1;
}

void Tk_ItemImage::DoMouseLeave() {
  Hover = 0;
  if (g_MenuHandler) g_MenuHandler->SetPopup(nullptr);
}

void Tk_ItemImage::DoMouseWheelDown(int shift, Twb_Point mouse, bool& handled) {
  if (g_ItemForm2) g_ItemForm2->DoMouseWheelDown(shift, mouse, handled);
}

void Tk_ItemImage::DoMouseWheelUp(int shift, Twb_Point mouse, bool& handled) {
  if (g_ItemForm2) g_ItemForm2->DoMouseWheelUp(shift, mouse, handled);
}

}  // namespace qel
