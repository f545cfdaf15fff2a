/*
 * Runs the login window, from typed or supplied credentials to a request on the stage controller.
 * The OK button, Enter in the password field and AutoLogin all end in OKClick, which checks the
 * account text and then connects or logs in again. Busy blocks further presses until
 * ResetAfterError clears it, and AttemptCount decides which of the two requests is made.
 */
#include "shell/login_form.h"

#include <charconv>
#include <limits>

#include "charset/cv_code.h"
#include "common/big5_text.h"
#include "common/secret.h"
#include "shell/game_par.h"
#include "shell/login_dialogs.h"
#include "shell/login_texts.h"
#include "shell/server_list_form.h"
#include "shell/stage_ctrl.h"
#include "ui/button.h"
#include "ui/cursor.h"
#include "ui/editor.h"
#include "ui/menu_handler.h"
#include "ui/ui_draw.h"

namespace qel {

namespace {

void SetUpEditor(Twb_Editor& editor, int x, int y, int picId) {
  editor.SetBounds(x, y, 130, 26);
  editor.SetMaxLength(10);
  editor.SetFontSize(2);
  editor.PicId = picId;
  editor.SetTextColor(0x0841);
  editor.SetBackColor(0);
}

}  // namespace

Tcs_LoginForm::Tcs_LoginForm() {
  const bool simplified = Locale_IsSimplifiedChinese();
  Enabled = true;
  Left = 164;
  Top = 362;
  SetWidth(478);
  SetHeight(160);
  PicId = Ui_FindPicId(simplified ? "LoginFs" : "LoginF");
  const int editorPic = Ui_FindPicId("cb32");
  AccountEditor = new Twb_Editor(this);
  SetUpEditor(*AccountEditor, 179, 28, editorPic);
  // Enter and Tab both lead from the account to the password; there Enter submits and Tab goes
  // back.
  AccountEditor->OnEnter = [this] { FocusPassword(); };
  AccountEditor->OnTab = [this] { FocusPassword(); };
  PasswordEditor = new Twb_PasswdEditor(this);
  SetUpEditor(*PasswordEditor, 179, 78, editorPic);
  PasswordEditor->OnEnter = [this] { OKClick(); };
  PasswordEditor->OnTab = [this] { FocusAccount(); };
  OkButton = new Twb_Button(this);
  OkButton->SetBounds(389, 28, 38, 22);
  OkButton->PicId = Ui_FindPicId(simplified ? "Btn_Yes4s" : "Btn_Yes4");
  OkButton->OnClick = [this] { OKClick(); };
  ClearButton = new Twb_Button(this);
  ClearButton->SetBounds(389, 59, 38, 22);
  ClearButton->PicId = Ui_FindPicId("btn_no4");
  ClearButton->OnClick = [this] { ClearClick(); };
  ExitButton = new Twb_DoCloseButton(this);
  ExitButton->SetBounds(389, 90, 38, 22);
  ExitButton->PicId = Ui_FindPicId(simplified ? "Btn_Exit1s" : "Btn_Exit1");
  ExitButton->OnClick = [this] { ExitClick(); };
}

Tcs_LoginForm::~Tcs_LoginForm() {
  // The global is cleared only if it still names this window, so a newer window's registration
  // survives.
  if (g_LoginForm == this) g_LoginForm = nullptr;
}

std::int32_t Tcs_LoginForm::ServerRegion(std::string_view address) {
  return address.starts_with("203") ? 2 : 1;
}

std::string_view Tcs_LoginForm::RegionPrefix() { return Locale_IsSimplifiedChinese() ? "CN" : "TN"; }

// With the prefix "TN", "tn123" gives 123, while "TN" alone fails the size test because at least
// one digit must follow.
std::optional<std::int32_t> Tcs_LoginForm::ParseAccount(std::string_view account) {
  const std::string_view prefix = RegionPrefix();
  if (account.size() <= prefix.size() || Big5_UpperAscii(account.substr(0, prefix.size())) != prefix)
    return std::nullopt;
  const std::string_view digits = account.substr(prefix.size());
  // from_chars accepts a leading minus sign, so this loop is what refuses "TN-5".
  for (char c : digits)
    if (c < '0' || c > '9') return std::nullopt;
  std::int64_t value = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  // 2147483648 fits the 64-bit value but not the account number, so it is refused here; digits too
  // many for 64 bits already fail in from_chars.
  if (value < 0 || value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

void Tcs_LoginForm::OKClick() {
  if (Busy) return;
  ++AttemptCount;
  Busy = 1;
  const std::string account = Big5_UpperAscii(AccountEditor->GetText());
  std::string password = Big5_UpperAscii(PasswordEditor->GetText());
  const auto number = ParseAccount(account);
  if (!number) {
    // A malformed account does not count as an attempt. The count goes 0, 1, 0, and the next
    // well-formed entry is number 1 again and takes the Connect branch.
    --AttemptCount;
    Secret_Wipe(password);
    Login_ShowMessage(login_text::kWrongPassword, [this] { ResetAfterError(); });
    return;
  }
  if (g_Cursor) g_Cursor->SetShape(1);
  // The digits go out as typed: "TN007" sends "007" while the hand-off copy gets the number 7.
  const std::string numberText = account.substr(RegionPrefix().size());
  if (g_StageCtrl) {
    if (AttemptCount == 1) {
      // Without a chosen server (an automatic login without a last choice) the server the stage
      // controller already keeps stays.
      const std::string chosen = g_ServerListForm ? g_ServerListForm->GetChosenAddress() : std::string();
      if (!chosen.empty()) g_StageCtrl->ServerAddress = chosen;
      g_StageCtrl->Connect(numberText, password);
    } else {
      g_StageCtrl->Relogin(numberText, password);
    }
    g_StageCtrl->HandoffCopy.SetAccountNumber(*number);
    // Fifteen characters hold the longest dotted IPv4 text. The region below is taken from the
    // uncut address.
    g_StageCtrl->HandoffCopy.SetServerAddress(Big5_Cut(g_StageCtrl->ServerAddress, 15));
    g_StageCtrl->HandoffCopy.SetLoggedIn(0);
    std::int32_t region = ServerRegion(g_StageCtrl->ServerAddress);
    GamePar_Access(4, 0, region);
  }
  // The local copy is wiped on this path and on the refusal path above; Busy stays set after a
  // request.
  Secret_Wipe(password);
}

void Tcs_LoginForm::ClearClick() {
  AccountEditor->Clear();
  PasswordEditor->Clear();
  FocusAccount();
}

void Tcs_LoginForm::ExitClick() {
  if (!g_StageCtrl) return;
  // The quit closes the game connection when it is open, wipes the kept texts and closes.
  g_StageCtrl->Quit();
}

void Tcs_LoginForm::FocusAccount() {
  if (g_MenuHandler) g_MenuHandler->SetFocus(AccountEditor, true);
}

void Tcs_LoginForm::FocusPassword() {
  if (g_MenuHandler) g_MenuHandler->SetFocus(PasswordEditor, true);
}

void Tcs_LoginForm::ResetAfterError() {
  ClearClick();
  Busy = 0;
}

void Tcs_LoginForm::Close() {
  if (!g_MenuHandler) return;
  g_MenuHandler->SetModal(false, this);
  g_MenuHandler->QueueHide(this);
}

void Tcs_LoginForm::AutoLogin(std::string_view accountNumberText, std::string_view password) {
  // The prefix is added because OKClick parses the field like typed input and would refuse bare
  // digits.
  AccountEditor->SetText(std::string(RegionPrefix()) + std::string(accountNumberText));
  PasswordEditor->SetText(std::string(password));
  OKClick();
}

void Tcs_LoginForm::Draw() { Ui_DrawPic(PicId, Left, Top, true, 31); }

void Tcs_LoginForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  Draw();
  // Set before the base class runs, so a control that claims the mouse there can replace the
  // window.
  if (MouseInside(handler)) handler.UnderMouse = this;
  Twb_Form::Update(handler);
}

}  // namespace qel
