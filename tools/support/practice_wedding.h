#pragma once
// The practice world's wedding hall: "/wedding" in the chat brings the hall's notice (76/1, kind 1,
// state 2: the booker, the officiant and the feast's minutes left) and an invitation from the
// booker (76/2, kind 2), both shown on the wedding notice card.
#include <string>
#include <utility>
#include <vector>

#include "support/world_wire.h"

namespace qel::test {

class PracticeWedding {
 public:
  static constexpr std::uint16_t kOfficiant = 10039;
  static constexpr std::uint8_t kFeastMinutes = 30;

  // A message of a player; the log line, empty for a message this side does not take.
  std::string Receive(int client, const std::string& message);
  std::vector<std::pair<int, WorldMessage>> TakeOutbox() { return std::exchange(outbox_, {}); }
  static std::string Booker();

 private:
  std::vector<std::pair<int, WorldMessage>> outbox_;
};

}  // namespace qel::test
