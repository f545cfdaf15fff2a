#pragma once
// The war preparation answers of group 3 that report a line-up submission (code 101, group 3).
#include <string>

namespace qel {

// What the last line-up submission came to: accepted, or the server's reason, which the dispatch
// window shows on its status line.
struct TLineupSubmission {
  bool Accepted = false;
  std::string StatusLine;
};
inline TLineupSubmission LineupSubmission;

// Group 3 (the group byte already taken): sub 2, the main side's line-up saved or refused. Other
// subs are left to their windows.
void War_LineupAnswer(std::string payload);

}  // namespace qel
