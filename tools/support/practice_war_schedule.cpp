#include "support/practice_war_schedule.h"

namespace qel::test {

namespace {

constexpr std::int32_t kAllianceWarCode = 107;
constexpr std::uint8_t kRequestCategory = 106;


// 演武堂, 青龍會 and 白虎營.
constexpr char kOwnMilitia[] = "\xBAt\xAAZ\xB0\xF3";
constexpr char kDragons[] = "\xAB" "C\xC0s\xB7|";
constexpr char kTigers[] = "\xA5\xD5\xAA\xEA\xC0\xE7";

}  // namespace

std::string PracticeWarSchedule_Schedule() {
  // One first key; two days; slots with their booked matches (slot 3 of the first day booked
  // with none, so it makes no line).
  std::string s{1, 3, 1, 1, 2};
  s += std::string{1, 6, 12, 3, 1, 2, 2, 1, 3, 0};
  s += std::string{2, 6, 13, 2, 4, 3, 6, 1};
  return s;
}

std::string PracticeWarSchedule_Matches(std::uint8_t firstKey, std::uint8_t secondKey, std::uint8_t slot) {
  std::string m{1, 4, static_cast<char>(firstKey), static_cast<char>(secondKey), static_cast<char>(slot), 0};
  // Ground 4667, the own militia beat the dragons 12 to 7; ground 4669, cancelled.
  m += std::string{0x3B, 0x12} + World_Named(kOwnMilitia) + '\x0C' + World_Named(kDragons) + '\x07' + std::string{0, 10};
  m += std::string{0x3D, 0x12} + World_Named(kTigers) + '\x00' + World_Named(kDragons) + '\x00' + std::string{6, 0};
  return m;
}

std::string PracticeWarSchedule::Receive(int client, const std::string& message) {
  const auto chat = World_ReadChat(message);
  if ((chat && chat->text == kWord) ||
      (!chat && message.size() >= 3 && static_cast<std::uint8_t>(message[0]) == kRequestCategory && message[1] == 1 && message[2] == 3)) {
    send_(client, {kAllianceWarCode, PracticeWarSchedule_Schedule()});
    return "the alliance-war schedule sent";
  }
  if (chat || message.size() < 6 || static_cast<std::uint8_t>(message[0]) != kRequestCategory || message[1] != 1 || message[2] != 4)
    return {};
  // The request names whether the first key is 1 or more, the second key and the slot.
  const auto firstKey = static_cast<std::uint8_t>(message[3]);
  send_(client, {kAllianceWarCode, PracticeWarSchedule_Matches(firstKey, static_cast<std::uint8_t>(message[4]),
                                                               static_cast<std::uint8_t>(message[5]))});
  return "the matches of a slot sent";
}

}  // namespace qel::test
