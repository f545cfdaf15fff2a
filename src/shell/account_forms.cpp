/*
 * Builds two windows that collect passwords and codes and send them to the server after a
 * confirmation. The base class makes the frame, buttons and editors, and keeps the editors in
 * Fields so that drawing and wiping reach them all. An OK click asks first; on yes the texts are
 * copied in upper case, handed to the message sender, and then both the copies and the fields are
 * wiped. The delete window stays open for the server's verdict, while the change window tests its
 * new values first and hides once confirmed.
 */
#include "shell/account_forms.h"

#include "common/big5_text.h"
#include "common/game_clock.h"
#include "common/secret.h"
#include "net/msg_sender.h"
#include "shell/dark_code_form.h"
#include "shell/login_dialogs.h"
#include "shell/login_texts.h"
#include "ui/button.h"
#include "ui/editor.h"
#include "ui/menu_handler.h"
#include "ui/ui_draw.h"

namespace qel {

// ---- Shared look ----

Tcs_AccountFormBase::Tcs_AccountFormBase() {
  Enabled = true;
  Left = 290;
  Top = 175;
  SetWidth(220);
  SetHeight(190);
  PicId = Ui_FindPicId("smallform2");
  FramePic = Ui_FindPicId("Editorh");
  OkButton = new Twb_Button(this);
  OkButton->SetBounds(62, 153, 38, 22);
  OkButton->PicId = Ui_FindPicId("btn_yes1");
  CancelButton = new Twb_Button(this);
  CancelButton->SetBounds(125, 153, 38, 22);
  CancelButton->PicId = Ui_FindPicId("btn_no1");
}

Twb_PasswdEditor* Tcs_AccountFormBase::AddEditor(int x, int y) {
  auto* e = new Twb_PasswdEditor(this);
  e->SetBounds(x, y, 120, 22);
  e->SetMaxLength(10);
  e->PicId = Ui_FindPicId("cb3");
  // Only editors recorded here get a frame and are wiped. Fields has four places, which the change
  // window fills completely.
  if (FieldCount < static_cast<int>(Fields.size())) Fields[static_cast<std::size_t>(FieldCount++)] = e;
  return e;
}

void Tcs_AccountFormBase::WipeFields() {
  // The span stops at FieldCount because the places after it are null.
  Code_WipeFields(std::span(Fields.data(), static_cast<std::size_t>(FieldCount)));
}

void Tcs_AccountFormBase::FocusEditor(Twb_PasswdEditor* editor) {
  if (g_MenuHandler) g_MenuHandler->SetFocus(editor, true);
}

void Tcs_AccountFormBase::DrawFrame() const {
  Ui_DrawPic(PicId, Left, Top, true, 31);
  for (int i = 0; i < FieldCount; ++i) {
    const auto* e = Fields[static_cast<std::size_t>(i)];
    // An editor's position is relative to the window: one at 103, 90 in the window at 290, 175
    // gets its frame at 393, 265.
    Ui_DrawPic(FramePic, Left + e->Left, Top + e->Top, true, 31);
  }
}

void Tcs_AccountFormBase::DrawTitle(std::string_view text, int x, int y, Twb_Point origin) {
  Ui_TextArgs args;
  args.x = origin.x + x;
  args.y = origin.y + y;
  args.keyed = true;
  args.maxWidth = 800;
  args.textColor = 0xFC00;
  args.style = 1;
  Ui_TextOut(0, args, std::string(text));
}

void Tcs_AccountFormBase::DrawLabel(std::string_view text, int x, int y, Twb_Point origin, std::uint16_t colour) {
  Ui_TextArgs args;
  args.x = origin.x + x;
  args.y = origin.y + y;
  args.keyed = true;
  args.maxWidth = 800;
  args.textColor = colour;
  Ui_TextOut(0, args, std::string(text));
}

void Tcs_AccountFormBase::Update(Twb_MenuHandler& handler) {
  if (!Visible) {
    // However it was hidden, a hidden window keeps no secret.
    WipeFields();
    return;
  }
  // Draw is virtual, so this paints the derived window's own titles and labels.
  Draw();
  if (MouseInside(handler)) handler.UnderMouse = this;
  Twb_Form::Update(handler);
}

// ---- Delete-character window ----

Tcs_DelRoleForm::Tcs_DelRoleForm() {
  SetWindowSlot(11);
  PasswordEditor = AddEditor(103, 90);
  CodeEditor = AddEditor(103, 121);
  // Enter and Tab only move between the two editors; neither one sends.
  PasswordEditor->OnEnter = PasswordEditor->OnTab = [this] { FocusEditor(CodeEditor); };
  CodeEditor->OnEnter = CodeEditor->OnTab = [this] { FocusEditor(PasswordEditor); };
  OkButton->OnClick = [this] { OkClick(); };
  CancelButton->OnClick = [this] { CancelClick(); };
}

Tcs_DelRoleForm::~Tcs_DelRoleForm() {
  if (g_DelRoleForm == this) g_DelRoleForm = nullptr;
}

void Tcs_DelRoleForm::Open() {
  // Emptying first keeps an earlier error line, and the Sent mark IsWaiting reads, from carrying
  // over.
  Reset();
  FocusEditor(PasswordEditor);
}

void Tcs_DelRoleForm::Reset() {
  PasswordEditor->Clear();
  CodeEditor->Clear();
  WrongShown = 0;
  WrongStamp = GameClock::Now();
  WrongDuration = 0;
  Sent = 0;
}

void Tcs_DelRoleForm::ShowWrongCodes() {
  // Reset has to come first, since it clears the very fields that are set next. It also clears
  // Sent, so the window no longer waits, and the error line then shows for 2000 ms.
  Reset();
  WrongShown = 1;
  WrongStamp = GameClock::Now();
  WrongDuration = 2000;
  FocusEditor(PasswordEditor);
}

void Tcs_DelRoleForm::OkClick() {
  // The callback uses this window and reads the editors only when it runs, so the window must
  // outlive the question. On no, the typed texts stay.
  Login_Ask(login_text::kAskDelete, [this](bool yes) {
    if (!yes) return;
    // Nothing is tested here: the server judges the two texts, empty ones included.
    std::string password = Big5_UpperAscii(PasswordEditor->GetText());
    std::string code = Big5_UpperAscii(CodeEditor->GetText());
    if (g_MsgSender) g_MsgSender->SendDeleteRole(password, code);
    // These copies are separate from the editors, so wiping the fields does not reach them.
    Secret_Wipe(password);
    Secret_Wipe(code);
    // Sent, the texts are of no more use: a wrong answer empties the fields anyway, a right one
    // ends the game.
    WipeFields();
    // The window is not hidden here: IsWaiting holds while it is visible, until a wrong answer or
    // a new Open resets the mark.
    Sent = 1;
  });
}

void Tcs_DelRoleForm::CancelClick() {
  // Wiping comes before the handler test, so the texts go even when there is no handler to hide
  // the window.
  WipeFields();
  if (!g_MenuHandler) return;
  g_MenuHandler->SetModal(false, this);
  g_MenuHandler->QueueHide(this);
}

void Tcs_DelRoleForm::Draw() {
  // The error line has no timer of its own; it ends at the first draw after its duration has
  // passed.
  if (WrongShown && GameClock::Since(WrongStamp) >= WrongDuration) WrongShown = 0;
  DrawFrame();
  const Twb_Point o = GetClientOrigin();
  DrawTitle(login_text::kDelTitle, 60, 29, o);
  DrawLabel(login_text::kEnterPwd, 28, 93, o);
  DrawLabel(login_text::kEnterCode, 29, 125, o);
  if (WrongShown) DrawLabel(login_text::kWrongCodesLine, 53, 58, o, 0xF800);
}

// ---- Change-password window ----

Tcs_ChgPwdForm::Tcs_ChgPwdForm() {
  OldPasswordEditor = AddEditor(103, 35);
  NewPasswordEditor = AddEditor(103, 64);
  OldCodeEditor = AddEditor(103, 93);
  NewCodeEditor = AddEditor(103, 122);
  OldPasswordEditor->OnEnter = OldPasswordEditor->OnTab = [this] { FocusEditor(NewPasswordEditor); };
  // A new value that fails its test keeps the player from moving on with Enter or Tab. The old
  // password and old code are not tested.
  NewPasswordEditor->OnEnter = NewPasswordEditor->OnTab = [this] {
    if (TestNewPassword()) FocusEditor(OldCodeEditor);
  };
  OldCodeEditor->OnEnter = OldCodeEditor->OnTab = [this] { FocusEditor(NewCodeEditor); };
  NewCodeEditor->OnEnter = NewCodeEditor->OnTab = [this] {
    // A good last field moves the focus to the OK button; sending still needs the click and the
    // confirmation.
    if (TestNewCode() && g_MenuHandler) g_MenuHandler->SetFocus(OkButton, true);
  };
  OkButton->OnClick = [this] { OkClick(); };
  CancelButton->OnClick = [this] { CancelClick(); };
}

Tcs_ChgPwdForm::~Tcs_ChgPwdForm() {
  if (g_ChgPwdForm == this) g_ChgPwdForm = nullptr;
}

void Tcs_ChgPwdForm::Open() {
  for (int i = 0; i < FieldCount; ++i) Fields[static_cast<std::size_t>(i)]->Clear();
  FocusEditor(OldPasswordEditor);
}

bool Tcs_ChgPwdForm::TestNewPassword() {
  const std::string text = Big5_UpperAscii(NewPasswordEditor->GetText());
  std::string_view message;
  if (!Code_LengthOk(text)) {
    message = login_text::kPwdShort;
  } else if (!Code_IsBlankFree(text)) {
    message = login_text::kPwdBlank;
  } else {
    return true;
  }
  // Set before the message is shown, because ResetField reads it from the callback to know which
  // editor to empty: 1 for the password, 2 for the code.
  PairToReset = 1;
  Login_ShowMessage(message, [this] { ResetField(); });
  return false;
}

bool Tcs_ChgPwdForm::TestNewCode() {
  const std::string text = Big5_UpperAscii(NewCodeEditor->GetText());
  std::string_view message;
  if (!Code_LengthOk(text)) {
    message = login_text::kCodeShort;
  } else if (!Code_IsBlankFree(text)) {
    message = login_text::kCodeBlank;
  } else {
    return true;
  }
  PairToReset = 2;
  Login_ShowMessage(message, [this] { ResetField(); });
  return false;
}

void Tcs_ChgPwdForm::ResetField() {
  // Any value other than 1 or 2 leaves the fields and the focus as they are.
  Twb_PasswdEditor* field = PairToReset == 1 ? NewPasswordEditor : PairToReset == 2 ? NewCodeEditor : nullptr;
  if (!field) return;
  field->Clear();
  FocusEditor(field);
}

void Tcs_ChgPwdForm::OkClick() {
  // The tests run again because the button can be clicked without leaving the fields by Enter or
  // Tab. The second is skipped when the first fails, so one message shows at a time.
  if (!TestNewPassword() || !TestNewCode()) return;
  Login_Ask(login_text::kAskChange, [this](bool yes) {
    if (!yes) return;
    if (g_MenuHandler) g_MenuHandler->QueueHide(this);
    // The texts must be taken within this call: once the window is hidden, Update wipes the
    // fields.
    std::string oldPassword = Big5_UpperAscii(OldPasswordEditor->GetText());
    std::string oldCode = Big5_UpperAscii(OldCodeEditor->GetText());
    std::string newPassword = Big5_UpperAscii(NewPasswordEditor->GetText());
    std::string newCode = Big5_UpperAscii(NewCodeEditor->GetText());
    // The sender takes both old values before both new ones, unlike the order on screen.
    if (g_MsgSender) g_MsgSender->SendChangeCodes(oldPassword, oldCode, newPassword, newCode);
    for (auto* s : {&oldPassword, &oldCode, &newPassword, &newCode}) Secret_Wipe(*s);
    WipeFields();
  });
}

void Tcs_ChgPwdForm::CancelClick() {
  WipeFields();
  if (g_MenuHandler) g_MenuHandler->QueueHide(this);
}

void Tcs_ChgPwdForm::Draw() {
  DrawFrame();
  const Twb_Point o = GetClientOrigin();
  DrawTitle(login_text::kChgTitle, 60, 15, o);
  // Each label sits 4 below the top of its editor, 39 beside 35 for instance, so the two must be
  // moved together.
  DrawLabel(login_text::kOldPwd, 28, 39, o);
  DrawLabel(login_text::kNewPwd, 28, 68, o);
  DrawLabel(login_text::kOldCode, 28, 97, o);
  DrawLabel(login_text::kNewCode, 28, 126, o);
}

}  // namespace qel
