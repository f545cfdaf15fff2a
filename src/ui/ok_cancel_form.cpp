/*
 * Puts a question with two buttons on the screen and returns the answer through a callback. Each
 * asking method stores its values and callback, then calls Show, which records the kind and makes
 * the form modal. A button press runs Answered, which reads Kind to choose the callback, so the
 * kind passed to Show must match the callback just stored.
 */
#include "ui/ok_cancel_form.h"

#include "ui/dialog_layout.h"
#include "ui/menu_handler.h"
#include "ui/ui_draw.h"

namespace qel {

Twb_OKCancelForm::Twb_OKCancelForm() {
  Ui_SetupDialogFrame(*this, "smallform2");
  auto buttons = Ui_MakeAnswerButtons(*this, [this] { Answered(true); }, [this] { Answered(false); });
  YesButton = buttons.yes;
  NoButton = buttons.no;
}

void Twb_OKCancelForm::Show(std::uint8_t kind, const std::string& question) {
  Kind = kind;
  NoButton->State = 0;
  if (g_MenuHandler) {
    g_MenuHandler->SetFocus(YesButton, true);
    g_MenuHandler->SetModal(true, this);
  }
  Question = question;
  Ui_SetDialogTextOrigin(*this, static_cast<int>(question.size()), 16, 32);
}

void Twb_OKCancelForm::Ask(int a, const std::string& question, Answer callback) {
  A = a;
  OnAnswer = std::move(callback);
  Show(1, question);
}

void Twb_OKCancelForm::AskTwo(int a, int b, const std::string& question, Answer2 callback) {
  A = a;
  B = b;
  OnAnswer2 = std::move(callback);
  Show(2, question);
}

void Twb_OKCancelForm::AskWithText(const std::string& text, const std::string& question, AnswerText callback) {
  TextValue = text;
  OnAnswerText = std::move(callback);
  Show(0, question);
}

// Runs at the press of yes or no; the modal button hides the question 300 ms later.
void Twb_OKCancelForm::Answered(bool yes) {
  // Modality ends before the callback runs, so a callback that asks another question keeps the
  // modality its own Show sets.
  if (g_MenuHandler) g_MenuHandler->SetModal(false, nullptr);
  switch (Kind) {
    case 1:
      // Runs from a copy, since the callback may ask again and so replace OnAnswer while it is
      // executing.
      if (auto cb = OnAnswer) cb(yes, A);
      break;
    case 2:
      if (auto cb = OnAnswer2) cb(yes, A, B);
      break;
    default:
      if (auto cb = OnAnswerText) cb(yes, yes ? TextValue : std::string());
      break;
  }
}

void Twb_OKCancelForm::Draw() { Ui_DrawDialog(*this, Question); }

void Twb_OKCancelForm::Update(Twb_MenuHandler& handler) { Ui_UpdateDialog(*this, handler); }

}  // namespace qel
