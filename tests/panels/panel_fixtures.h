#pragma once
// Shared pieces of the panel tests.
#include <string>
#include <vector>

#include "panels/running_form.h"
#include "support/link_capture.h"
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

// What happened, taken: each message sent in bytes, the prompt lines, the notices.
inline std::string TakeOutcome(LinkCapture& link, Tk_RunningForm& prompt, RecordingNotice& notice) {
  std::string out;
  for (const std::string& m : link.Take()) {
    out += "sent";
    for (unsigned char c : m) out += " " + std::to_string(c);
    out += ";";
  }
  for (const TPromptLine& l : prompt.Lines) out += "prompt " + l.Text.substr(0, l.Length) + ";";
  prompt.Lines.clear();
  for (const std::string& n : notice.shown) out += "notice " + n + ";";
  notice.shown.clear();
  return out;
}

}  // namespace qel::test
