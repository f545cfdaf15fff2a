#pragma once
// The war preparation answers of group 3 that report a line-up submission (code 101, group 3).
#include <cstdint>
#include <string>

namespace qel {

// What the last line-up submission came to: accepted, or the server's reason, which the dispatch
// window shows on its status line.
struct TLineupSubmission {
  bool Accepted = false;
  std::string StatusLine;
};
inline TLineupSubmission LineupSubmission;

// 1 while the capacity query (the event's army-list request) waits for its answer: the own army's
// answer then only tells the soldiers led and the capacity.
inline std::uint8_t DispatchAmy_CapacityQuery = 0;

// Group 3 (the group byte already taken), answers that fill the troop dispatch window: 1 the
// line-up of a war, 2 and 3 a submission's answer, 4 the member generals, 6 a preview or personal
// opening, 7 the own army, 8 the locked flag. Counts of generals and troops beyond what a line-up
// holds, and fields cut short, end the message's handling (RangeError, ReadError); nothing is
// filled from the rest of it.
void War_LineupAnswer(std::string payload);

}  // namespace qel
