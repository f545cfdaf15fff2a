#pragma once
// The two account windows of the game stage: deleting the own character (after a confirmation,
// with the password and the secondary code) and changing the password and the secondary code.
// Each is created on first use, registered with the window manager and kept until the end.
#include <array>
#include <cstdint>
#include <string_view>

#include "ui/form.h"

namespace qel {

class Twb_Button;
class Twb_PasswdEditor;

// The shared look: "smallform2" at 290, 175, 220 x 190, OK and cancel buttons, editors with their
// frame pictures, titles and labels in the small text size.
class Tcs_AccountFormBase : public Twb_Form {
 public:
  Tcs_AccountFormBase();
  void Update(Twb_MenuHandler& handler) override;

 protected:
  Twb_PasswdEditor* AddEditor(int x, int y);
  void DrawFrame() const;
  static void DrawTitle(std::string_view text, int x, int y, Twb_Point origin);
  static void DrawLabel(std::string_view text, int x, int y, Twb_Point origin, std::uint16_t colour = 0x0841);
  void FocusEditor(Twb_PasswdEditor* editor);
  // Empties and wipes every field (after a send, on cancel, whenever the window is hidden).
  void WipeFields();

  Twb_Button* OkButton = nullptr;
  Twb_Button* CancelButton = nullptr;
  int FramePic = -1;
  std::array<Twb_PasswdEditor*, 4> Fields{};
  int FieldCount = 0;
};

class Tcs_DelRoleForm : public Tcs_AccountFormBase {
 public:
  Tcs_DelRoleForm();
  ~Tcs_DelRoleForm() override;
  void Draw() override;

  void Open();
  void Reset();
  bool IsWaiting() const { return Visible && Sent; }
  void ShowWrongCodes();
  void Retry() { ShowWrongCodes(); }
  void OkClick();
  void CancelClick();

  Twb_PasswdEditor* PasswordEditor = nullptr;
  Twb_PasswdEditor* CodeEditor = nullptr;
  std::uint8_t WrongShown = 0;
  std::uint32_t WrongStamp = 0;
  std::uint32_t WrongDuration = 0;
  std::uint8_t Sent = 0;
};

class Tcs_ChgPwdForm : public Tcs_AccountFormBase {
 public:
  Tcs_ChgPwdForm();
  ~Tcs_ChgPwdForm() override;
  void Draw() override;

  void Open();
  void OkClick();
  void CancelClick();
  // The new password's and the new code's tests; false (with the message shown) on a failure.
  bool TestNewPassword();
  bool TestNewCode();
  void ResetField();

  Twb_PasswdEditor* OldPasswordEditor = nullptr;
  Twb_PasswdEditor* NewPasswordEditor = nullptr;
  Twb_PasswdEditor* OldCodeEditor = nullptr;
  Twb_PasswdEditor* NewCodeEditor = nullptr;
  std::uint8_t PairToReset = 0;
};

inline Tcs_DelRoleForm* g_DelRoleForm = nullptr;
inline Tcs_ChgPwdForm* g_ChgPwdForm = nullptr;

}  // namespace qel
