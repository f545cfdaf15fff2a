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

void Tk_RunningForm::CancelQuestions(int kind) {
  if (kind != 2) return;
  // Answering may queue new questions; those stay.
  std::vector<std::function<void(bool)>> pending;
  pending.swap(Questions);
  for (auto& answer : pending)
    if (answer) answer(false);
}

}  // namespace qel
