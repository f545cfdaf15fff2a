#pragma once
// The GM desk of the practice world: a character whose account ends in 9 plays the GM number
// (kGmNumber), whose GM menu (Alt+G) works there. Its commands (41/..) are answered as the game
// server answers them (44/..) from the players in the world: the locked and jailed lists, a
// player's address, number or report, the militia chiefs and the keyword search; a jump takes the
// GM to the player.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/world_wire.h"

namespace qel::test {

class PracticeGm {
 public:
  static constexpr std::uint32_t kGmNumber = 401;
  static constexpr std::uint8_t kGmCommand = 41;
  static constexpr std::int32_t kGmAnswer = 44;

  struct Seen {
    std::uint32_t number;
    std::string name;
    std::uint16_t map;
    std::uint16_t x;
    std::uint16_t y;
    std::uint8_t level;
  };

  static bool IsGmAccount(std::uint32_t account) { return account % 10 == 9; }

  // The log line, empty for a message that is not a GM command (or one from a player who is not
  // the GM).
  std::string Receive(int client, std::uint32_t number, const std::string& message,
                      const std::vector<Seen>& players);
  std::vector<std::pair<int, WorldMessage>> TakeOutbox() { return std::exchange(outbox_, {}); }

 private:
  std::vector<std::pair<int, WorldMessage>> outbox_;
};

}  // namespace qel::test
