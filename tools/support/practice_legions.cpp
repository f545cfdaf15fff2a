/*
 * Answers requests about legions with fixed data: Receive matches the leading bytes, sends a
 * prepared list or only returns a log line, and keeps no state between messages. The lists are
 * built byte by byte from the small helpers below.
 */
#include "support/practice_legions.h"

namespace qel::test {

namespace {

using namespace legions_code;

constexpr std::int32_t kFactionCode = 104;
constexpr std::uint8_t kOwnLegion = 7;

// Low byte first, with zero bytes kept: 11 becomes 0B 00, and Long turns 90001 into 91 5F 01 00.
std::string Word(std::uint32_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }
std::string Long(std::uint32_t v) { return Word(v & 0xFFFF) + Word(v >> 16); }

bool Is(const std::string& m, int sub, int kind) {
  return m.size() >= 3 && static_cast<std::uint8_t>(m[0]) == kFactionCode && m[1] == sub && m[2] == kind;
}

}  // namespace

std::string PracticeLegions_List() {
  // 演武堂 (the own legion), 青龍會 and 白虎營; no city held.
  std::string list{1, 3, 0, 3};
  list += Word(kOwnLegion) + '\0' + Long(0) + World_Named("\xBAt\xAAZ\xB0\xF3");
  // The name is split after its first byte because a hex escape runs on through following hex
  // digits and would swallow the C.
  list += Word(kFirstLegion) + '\0' + Long(0) + World_Named("\xAB" "C\xC0s\xB7|");
  list += Word(kSecondLegion) + '\0' + Long(0) + World_Named("\xA5\xD5\xAA\xEA\xC0\xE7");
  return list;
}

std::string PracticeLegions_Candidates() {
  // 阿福 and 小翠 of the village.
  return std::string{12, 1, 1, 1} + Long(kFirstCandidate) + World_Named("\xAA\xFC\xBA\xD6") + Long(kSecondCandidate) +
         World_Named("\xA4p\xBB" "A");
}

std::string PracticeLegions::Receive(int client, const std::string& message) {
  if (Is(message, 1, 3)) {
    send_(client, {kFactionCode, PracticeLegions_List()});
    return "the faction's legions sent";
  }
  if (Is(message, 10, 1)) {
    send_(client, {kFactionCode, PracticeLegions_Candidates()});
    return "a legion's head candidates sent";
  }
  if (Is(message, 10, 2)) return "a legion's head change asked";
  // Matches on two bytes without Is, so the kind byte may have any value or be absent.
  if (message.size() >= 2 && static_cast<std::uint8_t>(message[0]) == kFactionCode && message[1] == 6) return "a legion's expulsion asked";
  return {};
}

}  // namespace qel::test
