#pragma once
// The timed notice box (the parts the window framework's own code uses).
#include <cstdint>
#include <string>

#include "ui/mobile_form.h"

namespace qel {

class TShortMsgForm : public Tk_MobileForm {
 public:
  // Shows a notice for a duration in milliseconds; with indent, continuation lines are indented.
  virtual void ShowMessage(const std::string& text, int durationMs, bool indent);

  std::string Text;
  int Duration = 0;
  std::uint8_t Indent = 0;
};

// The notice box of the game stage; nullptr outside it.
inline TShortMsgForm* g_ShortMsgForm = nullptr;

}  // namespace qel
