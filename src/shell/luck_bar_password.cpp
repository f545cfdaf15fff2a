/*
 * Holds the shared password record and applies the server's answers to it: a setting message
 * overwrites the state, while an answer to a request commits or drops the pending use choice and
 * shows a notice.
 */
#include "shell/luck_bar_password.h"

#include <openssl/crypto.h>

#include "ui/short_msg_form.h"

namespace qel {

TLuckBarPassword LuckBarPassword;

void TLuckBarPassword::Clear() {
  // Wiped before the assignment below, which replaces the string but does not promise to overwrite
  // its old characters in memory.
  if (!Password.empty()) OPENSSL_cleanse(Password.data(), Password.size());
  *this = TLuckBarPassword{};
}

namespace {

constexpr char kPasswordSet[] = "\xB3]\xA9w\xA6\xA8\xA5\x5C";          // 設定成功
constexpr char kPasswordSetFailed[] = "\xB3]\xA9w\xA5\xA2\xB1\xD1";    // 設定失敗
constexpr char kPasswordWrong[] = "\xB1K\xBDX\xBF\xF9\xBB~";            // 密碼錯誤

void PasswordNotice(const char* text) {
  if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(text, 0, true);
}

}  // namespace

void LuckBarPassword_OnServer(int kind, int value) {
  TLuckBarPassword& p = LuckBarPassword;
  if (kind == 1) {
    p.State = value;
    // A value of 0 is kept in State but shown as 2.
    p.ShownState = value == 1 || value == 2 ? value : 2;
    return;
  }
  if (kind != 2) return;
  // A change request (3) does not count here, so its answer only shows a notice and leaves State
  // and the choice alone.
  const bool pending = p.PendingPasswordRequest == 1 || p.PendingPasswordRequest == 2;
  if (value == 1) {
    if (pending && (p.PendingUseChoice == 1 || p.PendingUseChoice == 2)) p.State = p.PendingUseChoice;
    PasswordNotice(kPasswordSet);
  } else if (value == 2 || value == 3) {
    // With the choice at 0, a later success answer cannot commit the refused one.
    if (pending) p.PendingUseChoice = 0;
    PasswordNotice(value == 2 ? kPasswordSetFailed : kPasswordWrong);
  }
}

}  // namespace qel
