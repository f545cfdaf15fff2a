#pragma once
// The own-status message (code 6): the own character's record and attribute changes, characters
// that appear on and leave the map, the directory of online players, bag and equipment changes,
// level-ups, title lines of other characters, timed pills, states and effects, festive notices.
#include <cstdint>
#include <string>

namespace qel {

class Tcs_MsgRcvCtrl;

struct TOwnStatus {
  static void RcvOwnStatus(std::string& payload);
  // The title line (text and 16-bit colour) of a title kind read from the payload; kind 0 and
  // kinds without a title leave the line as it is (false). A skill, level, rank, post or title
  // outside its table is a RangeError.
  static bool ReadTitleLine(int kind, std::string& payload, std::uint16_t militia, std::string& text,
                            std::uint16_t& colour);
  // The word of a job-skill level: entry (level div 10), "大宗師" above 100.
  static std::string LevelWord(int level);
  // Starts (value and duration in tenths of a second) or ends one of the own timed effects 1..21.
  static void SetTimedEffect(bool start, int index, int value, std::uint32_t tenths);
};

void InstallOwnStatusHandlers(Tcs_MsgRcvCtrl& dispatcher);

}  // namespace qel
