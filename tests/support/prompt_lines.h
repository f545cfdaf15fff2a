#pragma once
// The prompt line's messages since the last call, for tests that check what the player was told.
#include <string>
#include <vector>

#include "panels/running_form.h"

namespace qel::test {

inline std::vector<std::string> TakePromptLines(Tk_RunningForm& running) {
  std::vector<std::string> out;
  for (const TPromptLine& l : running.Lines) out.push_back(l.Text);
  // The prompt line drops a repeat of its last line: end with a line no case shows.
  running.ShowMessage("--", 0);
  running.Lines.clear();
  return out;
}

}  // namespace qel::test
