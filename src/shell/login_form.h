#pragma once
// The login window: account and password, the account's form check, and the request to the stage
// controller to connect to the chosen server and log in (later attempts on the same connection
// only resend the login). It counts the attempts the login answer's limit reads, and writes the
// account and server into the stage controller's copy of the hand-off record and the server's
// region into the client settings file.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ui/form.h"

namespace qel {

class Twb_Button;
class Twb_DoCloseButton;
class Twb_Editor;
class Twb_PasswdEditor;

class Tcs_LoginForm : public Twb_Form {
 public:
  Tcs_LoginForm();
  ~Tcs_LoginForm() override;

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;

  void OKClick();
  void ClearClick();
  void ExitClick();
  // Focuses the account editor with the window shown.
  void FocusAccount();
  void FocusPassword();
  // After an error message: the editors emptied and the window ready for another attempt.
  void ResetAfterError();
  void ResetForRetry() { ResetAfterError(); }
  // Modal mode off for this window and the window queued for hiding.
  void Close();
  void ReleaseModal() { Close(); }
  // The automatic login: the region prefix and the account number, the password, then OK.
  void AutoLogin(std::string_view accountNumberText, std::string_view password);

  // "TN", or "CN" on a simplified-Chinese system.
  static std::string_view RegionPrefix();
  // The server region written under "tw_hk" at each login: 2 for an address beginning "203", else 1.
  static std::int32_t ServerRegion(std::string_view address);
  // The account number of an account text (prefix of this region, any letter case, then decimal
  // digits of a number 0..2^31-1); nothing when the text has another form.
  static std::optional<std::int32_t> ParseAccount(std::string_view account);

  std::int32_t AttemptCount = 0;
  std::uint8_t Busy = 0;
  Twb_Editor* AccountEditor = nullptr;
  Twb_PasswdEditor* PasswordEditor = nullptr;
  Twb_Button* OkButton = nullptr;
  Twb_Button* ClearButton = nullptr;
  Twb_DoCloseButton* ExitButton = nullptr;
};

// The login window while the login stage lives; null otherwise.
inline Tcs_LoginForm* g_LoginForm = nullptr;

}  // namespace qel
