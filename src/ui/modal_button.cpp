/*
 * Draws a command button with its caption and closes the owning window once the pressed frame has
 * ended.
 */
#include "ui/modal_button.h"

#include "ui/menu_handler.h"
#include "ui/ui_draw.h"

namespace qel {

void Ui_DrawButtonCaption(const Twb_Button& button) {
  if (button.Caption.empty()) return;
  Twb_Point o = button.Origin();
  Ui_TextArgs a;
  a.x = o.x + button.CaptionX;
  a.y = o.y + button.CaptionY;
  a.keyed = true;
  a.lineStep = button.LineHeight;
  a.maxWidth = button.Width;
  a.backColor = button.BackColor;
  a.textColor = button.TextColor;
  a.style = 0;
  Ui_TextOut(0, a, button.Caption);
}

void Twb_ModalButton::Draw() {
  // The hide is only queued, so the window stays up until RunQueues and this draw can finish.
  if (EndPressedFrame() && Parent && g_MenuHandler) g_MenuHandler->QueueHide(Parent);
  DrawFrame();
  Ui_DrawButtonCaption(*this);
}

}  // namespace qel
