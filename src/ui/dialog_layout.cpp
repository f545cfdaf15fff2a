/*
 * Sets up and runs a shared dialog: the frame, the answer buttons, the text origin, then the
 * window step. The origin is kept in the window's caption fields, which the drawing adds to the
 * window's position, so it must be set before the text is drawn.
 */
#include "ui/dialog_layout.h"

#include "ui/form.h"
#include "ui/menu_handler.h"
#include "ui/modal_button.h"
#include "ui/ui_draw.h"

namespace qel {

void Ui_SetupDialogFrame(Twb_Form& window, const char* pictureName) {
  window.Enabled = true;
  window.Left = 300;
  window.Top = 200;
  window.SetWidth(220);
  window.SetHeight(190);
  window.SetBorder(8);
  window.PicId = Ui_FindPicId(pictureName);
}

Ui_AnswerButtons Ui_MakeAnswerButtons(Twb_GrBasic& window, std::function<void()> onYes,
                                      std::function<void()> onNo) {
  Ui_AnswerButtons buttons{new Twb_ModalButton(&window), new Twb_ModalButton(&window)};
  buttons.yes->PicId = Ui_FindPicId("btn_yes1");
  buttons.yes->SetBounds(56, 145, 38, 22);
  buttons.yes->OnClick = std::move(onYes);
  buttons.no->PicId = Ui_FindPicId("btn_no1");
  buttons.no->SetBounds(120, 145, 38, 22);
  buttons.no->OnClick = std::move(onNo);
  return buttons;
}

void Ui_SetDialogTextOrigin(Twb_GrBasic& window, int n, int x0, int y0) {
  // The 24 cells of 8 pixels make 192, so each missing byte moves the start 4 to the right: 10
  // bytes start at x0 + 56, leaving 56 free on both sides.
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
  // The dialog is entered before its children run, so that a child under the mouse can take its
  // place.
  if (Twb_Rect{window.Left, window.Top, window.Left + window.Width, window.Top + window.Height}.Contains(handler.MouseX, handler.MouseY))
    handler.UnderMouse = &window;
  if (auto* form = dynamic_cast<Twb_Form*>(&window)) form->UpdateChildren(handler);
}

}  // namespace qel
