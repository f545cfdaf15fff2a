#pragma once
// The prompt line: short messages shown one after another at the bottom of the screen.
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/form.h"

namespace qel {

struct TPromptLine {
  std::string Text;
  int Kind = 0;
};

class Tk_RunningForm : public Twb_Form {
 public:
  // Queues a message; a repeat of the last kind-0 line is dropped.
  void ShowMessage(std::string_view text, int kind);

  // Queues a yes/no question; the callback gets the answer.
  void AddQuestion(std::function<void(bool)> answer) { Questions.push_back(std::move(answer)); }
  int QuestionCount() const { return static_cast<int>(Questions.size()); }
  // With kind 2 answers every queued question with no and clears them.
  void CancelQuestions(int kind);

  std::deque<TPromptLine> Lines;  // waiting to be shown, oldest first
  std::vector<std::function<void(bool)>> Questions;

 private:
  std::string lastKind0_;
};

// Null outside the game stage.
extern Tk_RunningForm* g_RunningForm;

}  // namespace qel
