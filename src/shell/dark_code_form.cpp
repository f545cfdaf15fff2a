/*
 * Runs the first-login window, where a password and a secondary code are each typed twice. Leaving
 * a field checks it and moves the focus on, while Submit checks all four again, since the fields
 * can be filled in any order. A failed check goes through Fail, which remembers the pair at fault
 * and shows a message whose callback, ResetPair, empties that pair. When all checks pass, the
 * window is hidden, the codes are sent and the stage controller waits for the login answer.
 */
#include "shell/dark_code_form.h"

#include "charset/cv_code.h"
#include "common/big5_text.h"
#include "common/secret.h"
#include "net/msg_sender.h"
#include "shell/login_dialogs.h"
#include "shell/login_texts.h"
#include "shell/stage_ctrl.h"
#include "ui/button.h"
#include "ui/editor.h"
#include "ui/menu_handler.h"
#include "ui/ui_draw.h"

namespace qel {

// Walks the text by Big5 characters and refuses spaces and control characters. Empty text passes,
// so callers check the length first.
bool Code_IsBlankFree(std::string_view text) {
  if (text.find("\xA1@") != std::string_view::npos) return false;  // the full-width space
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<std::uint8_t>(text[i]);
    // A byte from 0x80 up starts a two-byte character, so its second byte is skipped and not
    // tested by itself.
    if (b >= 0x80) {
      i += 2;
    } else if (b <= 32) {
      return false;
    } else {
      ++i;
    }
  }
  return true;
}

// Counts bytes, not characters: three two-byte characters make 6 and pass, six make 12 and fail.
bool Code_LengthOk(std::string_view text) { return text.size() >= 6 && text.size() <= 10; }

void Code_WipeFields(std::span<Twb_PasswdEditor* const> fields) {
  for (Twb_PasswdEditor* field : fields)
    if (field && !field->GetText().empty()) field->Clear();
}

Tcs_DarkCodeForm::Tcs_DarkCodeForm() {
  Enabled = true;
  Left = 90;
  Top = 80;
  SetWidth(620);
  SetHeight(450);
  PicId = Ui_FindPicId(Locale_IsSimplifiedChinese() ? "chpasswordfs" : "chpasswordf");
  const int editorPic = Ui_FindPicId("cb32");
  for (int i = 0; i < 4; ++i) {
    auto* e = new Twb_PasswdEditor(this);
    // The rows are 50 apart, which puts the editors at 83, 133, 183 and 233.
    e->SetBounds(215, 83 + 50 * i, 150, 29);
    e->SetMaxLength(10);
    e->SetFontSize(2);
    e->PicId = editorPic;
    e->SetTextColor(0x0841);
    e->SetBackColor(0);
    Editors[static_cast<std::size_t>(i)] = e;
  }
  Editors[0]->OnEnter = Editors[0]->OnTab = [this] { PasswordEntered(); };
  Editors[1]->OnEnter = Editors[1]->OnTab = [this] { PasswordConfirmed(); };
  Editors[2]->OnEnter = Editors[2]->OnTab = [this] { CodeEntered(); };
  // In the last field Enter submits, while Tab only compares the codes and goes back to the first
  // field.
  Editors[3]->OnEnter = [this] { Submit(); };
  Editors[3]->OnTab = [this] { CodeConfirmed(); };
  OkButton = new Twb_Button(this);
  OkButton->SetBounds(282, 393, 56, 28);
  OkButton->PicId = Ui_FindPicId("btn_yes2");
  OkButton->OnClick = [this] { Submit(); };
  PairToReset = 0;
}

Tcs_DarkCodeForm::~Tcs_DarkCodeForm() {
  // The texts are kept while the window lives (a later first-login answer shows them again as
  // they were); they go with it.
  Code_WipeFields(Editors);
  if (g_DarkCodeForm == this) g_DarkCodeForm = nullptr;
}

void Tcs_DarkCodeForm::Focus(int editor) {
  if (g_MenuHandler) g_MenuHandler->SetFocus(Editors[static_cast<std::size_t>(editor)], true);
}

void Tcs_DarkCodeForm::ShowForEntry() { Focus(0); }

void Tcs_DarkCodeForm::Close() {
  if (!g_MenuHandler) return;
  g_MenuHandler->SetModal(false, this);
  g_MenuHandler->QueueHide(this);
}

void Tcs_DarkCodeForm::Fail(std::string_view message, std::uint8_t pair) {
  // Set before the message is shown, because ResetPair reads it when the callback runs.
  PairToReset = pair;
  Login_ShowMessage(message, [this] { ResetPair(); });
}

void Tcs_DarkCodeForm::Submit() {
  // Forgets the pair of an earlier failure; ResetPair does nothing for 0.
  PairToReset = 0;
  // The checks and the message to the server use upper-cased copies, so the editors keep what was
  // typed.
  std::string password = Big5_UpperAscii(Editors[0]->GetText());
  std::string confirmation = Big5_UpperAscii(Editors[1]->GetText());
  std::string code = Big5_UpperAscii(Editors[2]->GetText());
  std::string codeConfirmation = Big5_UpperAscii(Editors[3]->GetText());
  // The first failing check decides the message, and the password pair is settled before the code
  // pair. With "abc" as the password, 3 bytes fail the length rule, pair 1 is remembered, and
  // editors 0 and 1 are emptied whatever the code fields hold.
  if (!Code_LengthOk(password)) {
    Fail(login_text::kPwdShort, 1);
  } else if (!Code_IsBlankFree(password)) {
    Fail(login_text::kPwdBlank, 1);
  } else if (password != confirmation) {
    Fail(login_text::kPwdMismatch, 1);
  } else if (!Code_LengthOk(code)) {
    Fail(login_text::kCodeShort, 2);
  } else if (!Code_IsBlankFree(code)) {
    Fail(login_text::kCodeBlank, 2);
  } else if (code != codeConfirmation) {
    Fail(login_text::kCodeMismatch, 2);
  } else {
    // Hidden before the codes go out: a second submit cannot follow from the hidden window, which
    // keeps its texts for a later first-login answer. The answer is a new login answer, awaited as
    // a login is.
    Close();
    if (g_MsgSender) g_MsgSender->SendFirstLoginCodes(password, code);
    if (g_StageCtrl) g_StageCtrl->AwaitLoginAnswer();
  }
  // Reached after a failed check as well as after sending, so the local copies are wiped either
  // way.
  Secret_Wipe(password);
  Secret_Wipe(confirmation);
  Secret_Wipe(code);
  Secret_Wipe(codeConfirmation);
}

void Tcs_DarkCodeForm::PasswordEntered() {
  const std::string& text = Editors[0]->GetText();
  if (!Code_LengthOk(text)) return Fail(login_text::kPwdShort, 1);
  if (!Code_IsBlankFree(text)) return Fail(login_text::kPwdBlank, 1);
  Focus(1);
}

void Tcs_DarkCodeForm::PasswordConfirmed() {
  // Compares the texts as typed, without the upper-casing that Submit applies.
  if (Editors[1]->GetText() != Editors[0]->GetText()) return Fail(login_text::kPwdMismatch, 1);
  Focus(2);
}

void Tcs_DarkCodeForm::CodeEntered() {
  const std::string& text = Editors[2]->GetText();
  if (!Code_LengthOk(text)) return Fail(login_text::kCodeShort, 2);
  if (!Code_IsBlankFree(text)) return Fail(login_text::kCodeBlank, 2);
  Focus(3);
}

void Tcs_DarkCodeForm::CodeConfirmed() {
  if (Editors[3]->GetText() != Editors[2]->GetText()) return Fail(login_text::kCodeMismatch, 2);
  Focus(0);
}

// Empties both fields of the pair, as the typing is hidden and either one may hold the mistake,
// then focuses the pair's first field.
void Tcs_DarkCodeForm::ResetPair() {
  if (PairToReset == 1) {
    Editors[0]->Clear();
    Editors[1]->Clear();
    Focus(0);
  } else if (PairToReset == 2) {
    Editors[2]->Clear();
    Editors[3]->Clear();
    Focus(2);
  }
}

void Tcs_DarkCodeForm::Draw() { Ui_DrawPic(PicId, Left, Top, true, 31); }

void Tcs_DarkCodeForm::Update(Twb_MenuHandler& handler) {
  // A hidden window neither draws nor claims the mouse, and its child controls are not updated
  // from here.
  if (!Visible) return;
  Draw();
  if (MouseInside(handler)) handler.UnderMouse = this;
  Twb_Form::Update(handler);
}

}  // namespace qel
