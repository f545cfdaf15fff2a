/*
 * Takes over as message box sink and puts the previous one back at the end, so nested recorders
 * must end in reverse order. Texts are kept in call order, with shown[i] and titles[i] belonging
 * together.
 */
#pragma once
// Records message boxes instead of showing them, while it lives.
#include <string>
#include <vector>

#include "platform/message_box.h"

namespace qel::test {

class RecordingMessageBox : public MessageBoxSink {
 public:
  RecordingMessageBox() { previous_ = MessageBox_SetSink(this); }
  ~RecordingMessageBox() override { MessageBox_SetSink(previous_); }
  RecordingMessageBox(const RecordingMessageBox&) = delete;
  RecordingMessageBox& operator=(const RecordingMessageBox&) = delete;

  void Show(std::string_view title, std::string_view text) override { shown.emplace_back(text); titles.emplace_back(title); }
  bool Confirm(std::string_view title, std::string_view text) override {
    // The title of a question is not kept.
    asked.emplace_back(text);
    return confirmAnswer;
  }

  std::vector<std::string> shown;
  std::vector<std::string> titles;
  std::vector<std::string> asked;
  // Set it before the question is asked.
  bool confirmAnswer = true;

 private:
  MessageBoxSink* previous_ = nullptr;
};

}  // namespace qel::test
