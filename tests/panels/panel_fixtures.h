#pragma once
// Shared pieces of the panel tests.
#include <string>
#include <vector>

#include "ui/short_msg_form.h"

namespace qel::test {

// A notice box that records each text as "text@duration" instead of showing it.
class RecordingNotice : public TShortMsgForm {
 public:
  void ShowMessage(const std::string& text, int durationMs, bool) override {
    shown.push_back(text + "@" + std::to_string(durationMs));
  }
  std::vector<std::string> shown;
};

}  // namespace qel::test
