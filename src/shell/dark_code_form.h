#pragma once
// The first-login code window: a new password and a secondary code, each typed twice, checked in
// a fixed order and sent; the server's next login answer leads on. Created on the first login
// answer that asks for it and kept until the program ends.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "ui/form.h"

namespace qel {

class Twb_Button;
class Twb_PasswdEditor;

// The password and code rules shared with the change-password window.
bool Code_IsBlankFree(std::string_view text);
bool Code_LengthOk(std::string_view text);
// Empties (and wipes) the secret fields that hold text. The account windows call it once their
// message is sent and whenever they are hidden; the first-login window when it is freed.
void Code_WipeFields(std::span<Twb_PasswdEditor* const> fields);

class Tcs_DarkCodeForm : public Twb_Form {
 public:
  Tcs_DarkCodeForm();
  ~Tcs_DarkCodeForm() override;

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;

  static bool IsBlankFree(std::string_view text) { return Code_IsBlankFree(text); }

  // Focuses editor 0 with the window shown.
  void ShowForEntry();
  void FocusFirst() { ShowForEntry(); }
  // Hides the window; its fields keep their texts until the window is freed.
  void Close();
  void ReleaseModal() { Close(); }
  void Submit();
  void PasswordEntered();
  void PasswordConfirmed();
  void CodeEntered();
  void CodeConfirmed();
  void ResetPair();

  // 0 new password, 1 its confirmation, 2 secondary code, 3 its confirmation.
  std::array<Twb_PasswdEditor*, 4> Editors{};
  Twb_Button* OkButton = nullptr;
  std::uint8_t PairToReset = 0;

 private:
  void Fail(std::string_view message, std::uint8_t pair);
  void Focus(int editor);
};

// The code window once created; it lives until the program ends.
inline Tcs_DarkCodeForm* g_DarkCodeForm = nullptr;

}  // namespace qel
