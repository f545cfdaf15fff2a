#pragma once
// The message box: a text and one OK button, with an optional action once OK has closed it.
// Asking while it is up replaces the text and the action (the earlier action never runs).
#include <functional>
#include <string>

#include "ui/button.h"
#include "ui/form.h"

namespace qel {

class Twb_MessageForm : public Twb_Form {
 public:
  Twb_MessageForm();

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;

  // Shows the text modally; OK only closes.
  void ShowText(const std::string& text);
  // As ShowText; the action runs after OK has closed the box.
  void ShowTextThen(const std::string& text, Twb_Notify action);

  int LineChars = 24;
  Twb_Notify OnClose;
  Twb_DoCloseButton* OkButton = nullptr;

 private:
  void OkClick();
};

// The message box of the whole run; nullptr until the game shell creates it.
inline Twb_MessageForm* g_MessageForm = nullptr;

}  // namespace qel
