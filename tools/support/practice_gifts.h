#pragma once
// The practice world's gift desk: "/gift" in the chat offers one of three gifts (40/21, gift set
// 7), "/gifts" two of five (40/24, gift set 8, count 2). The chooser's answers (37/22 the chosen
// row, 37/25 the marked rows) give the chosen items (the item gained, 6/13); a row outside the
// offer gives nothing.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/world_wire.h"

namespace qel::test {

class PracticeGifts {
 public:
  static constexpr std::uint8_t kSingleSet = 7, kCountedSet = 8, kCountToPick = 2;
  // The gifts of each offer, in row order.
  static std::vector<std::uint16_t> Offer(std::uint8_t giftSet);

  // A message of a player; the log line, empty for a message this side does not take.
  std::string Receive(int client, const std::string& message);
  std::vector<std::pair<int, WorldMessage>> TakeOutbox() { return std::exchange(outbox_, {}); }

 private:
  std::vector<std::pair<int, WorldMessage>> outbox_;
};

}  // namespace qel::test
