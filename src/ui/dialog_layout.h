#pragma once
// What the three shared dialogs have in common: a text laid out for a line of 24 half-width
// characters, centred when shorter, drawn over the dialog's background picture.
#include <functional>
#include <string>

#include "ui/form.h"
#include "ui/gr_basic.h"

namespace qel {

class Twb_ModalButton;

// The frame the shared dialogs open with: enabled, 220 x 190 at (300, 200), border 8, over the
// named background picture.
void Ui_SetupDialogFrame(Twb_Form& window, const char* pictureName);
// The answer buttons of a shared dialog: "btn_yes1" at (56, 145) and "btn_no1" at (120, 145),
// 38 x 22 each, children of the window.
struct Ui_AnswerButtons {
  Twb_ModalButton* yes;
  Twb_ModalButton* no;
};
Ui_AnswerButtons Ui_MakeAnswerButtons(Twb_GrBasic& window, std::function<void()> onYes,
                                      std::function<void()> onNo);

// Stores in CaptionX/CaptionY the origin of a text of n bytes: (x0 + 4 (24 - n), y0), or (x0, y0)
// for 24 bytes and more.
void Ui_SetDialogTextOrigin(Twb_GrBasic& window, int n, int x0, int y0);
// The background picture keyed with 31 at the window's position, then the text at the text
// origin: small size, keyed, style 0, line step 18, wrapping at 192 pixels, colour 2113 on 0.
void Ui_DrawDialog(const Twb_GrBasic& window, const std::string& text);
// The window step: nothing when hidden; the drawing; the window under the mouse inside its
// rectangle; then the children.
void Ui_UpdateDialog(Twb_GrBasic& window, Twb_MenuHandler& handler);

}  // namespace qel
