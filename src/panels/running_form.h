#pragma once
// The prompt line: short messages shown one after another at the bottom of the screen.
#include <deque>
#include <string>
#include <string_view>

namespace qel {

struct TPromptLine {
  std::string Text;
  int Kind = 0;
};

class Tk_RunningForm {
 public:
  // Queues a message; a repeat of the last kind-0 line is dropped.
  void ShowMessage(std::string_view text, int kind);

  std::deque<TPromptLine> Lines;  // waiting to be shown, oldest first

 private:
  std::string lastKind0_;
};

// Null outside the game stage.
extern Tk_RunningForm* g_RunningForm;

}  // namespace qel
