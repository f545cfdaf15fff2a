#pragma once
// The game password window of the slot machines, the lottery wheel and the item shop: setting the
// password (with its use choice), switching its use, changing it, and entering it to open a locked
// feature, in nine modes. Made on first use, registered and kept; modal while shown.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/form.h"

namespace qel {

class Ti_Checkbox;
class Twb_Button;
class Twb_PasswdEditor;

class Tok_luck7_Form : public Twb_Form {
 public:
  Tok_luck7_Form();
  ~Tok_luck7_Form() override;

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;

  // Shows the window in a mode (1..9) with its fields emptied and the first shown field focused.
  void ShowMode(int mode);
  void Close();
  void OKClick();
  // A click on a choice ticks it, unticks the other and takes its tag.
  void ChoiceClick(int tag);

  // The password rule: after trimming surrounding blanks exactly 8 characters, each after
  // upper-casing a digit or a letter A..Z.
  static bool IsValidPassword(std::string_view text);
  static std::string_view Trim(std::string_view text);

  int Mode = 1;
  std::uint8_t UseChoice = 0;
  std::array<Twb_PasswdEditor*, 3> Fields{};
  std::array<Ti_Checkbox*, 2> Choices{};
  Twb_Button* OkButton = nullptr;
  Twb_Button* CancelButton = nullptr;

 private:
  void ApplyLayout();
  bool FieldShown(int field) const;
  // Shows the message with a callback that focuses the field; always false.
  bool Refuse(int field, std::string_view message);
  int framePic_ = -1;
};

// The password window once made; null before.
inline Tok_luck7_Form* g_Luck7Form = nullptr;

// Makes the window on first use (registered with the window manager) and shows it in a mode.
void Luck7_ShowMode(int mode);

}  // namespace qel
