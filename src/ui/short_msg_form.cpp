#include "ui/short_msg_form.h"

namespace qel {

void TShortMsgForm::ShowMessage(const std::string& text, int durationMs, bool indent) {
  if (text.empty()) return;
  Text = text;
  Duration = durationMs;
  Indent = indent ? 1 : 0;
  SetVisible(true);
}

}  // namespace qel
