/*
 * Shows login messages and questions through the shared forms when they exist, otherwise through
 * the platform box, and hands the outcome to a callback.
 */
#include "shell/login_dialogs.h"

#include "charset/cv_code.h"
#include "platform/message_box.h"
#include "ui/message_form.h"
#include "ui/ok_cancel_form.h"

namespace qel {

void Login_ShowMessage(std::string_view text, std::function<void()> then) {
  if (g_MessageForm) {
    g_MessageForm->ShowTextThen(std::string(text), std::move(then));
    return;
  }
  MessageBox_Show(Big5_ForSystem(text));
  if (then) then();
}

void Login_Ask(std::string_view question, std::function<void(bool yes)> answer) {
  if (g_OKCancelForm) {
    // The callback is moved into the lambda because the answer may come after this function has
    // returned.
    g_OKCancelForm->Ask(0, std::string(question), [answer = std::move(answer)](bool yes, int) {
      if (answer) answer(yes);
    });
    return;
  }
  const bool yes = MessageBox_Confirm(Big5_ForSystem(question));
  if (answer) answer(yes);
}

}  // namespace qel
