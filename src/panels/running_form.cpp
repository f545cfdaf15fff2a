#include "panels/running_form.h"

namespace qel {

Tk_RunningForm* g_RunningForm = nullptr;

void Tk_RunningForm::ShowMessage(std::string_view text, int kind) {
  if (kind == 0) {
    if (text == lastKind0_) return;
    lastKind0_ = text;
  }
  Lines.push_back({std::string(text), kind});
}

}  // namespace qel
