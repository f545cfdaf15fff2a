#include "ui/dialog_layout.h"

#include "ui/form.h"
#include "ui/menu_handler.h"
#include "ui/ui_draw.h"

namespace qel {

void Ui_SetDialogTextOrigin(Twb_GrBasic& window, int n, int x0, int y0) {
  window.CaptionX = n >= 24 ? x0 : x0 + 4 * (24 - n);
  window.CaptionY = y0;
}

void Ui_DrawDialog(const Twb_GrBasic& window, const std::string& text) {
  Ui_DrawPic(window.PicId, window.Left, window.Top, true, 31);
  Ui_TextArgs a;
  a.x = window.Left + window.CaptionX;
  a.y = window.Top + window.CaptionY;
  a.keyed = true;
  a.lineStep = 18;
  a.maxWidth = 24 * 8;
  a.backColor = 0;
  a.textColor = 2113;
  a.style = 0;
  Ui_TextOut(0, a, text);
}

void Ui_UpdateDialog(Twb_GrBasic& window, Twb_MenuHandler& handler) {
  if (!window.Visible) return;
  window.Draw();
  if (Twb_Rect{window.Left, window.Top, window.Left + window.Width, window.Top + window.Height}.Contains(handler.MouseX, handler.MouseY))
    handler.UnderMouse = &window;
  if (auto* form = dynamic_cast<Twb_Form*>(&window)) form->UpdateChildren(handler);
}

}  // namespace qel
