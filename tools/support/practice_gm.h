#pragma once
// The GM desk of the practice world: a character whose account ends in 9 plays the GM number
// (kGmNumber), whose GM menu (Alt+G) works there. Its commands (41/..) are answered as the game
// server answers them (44/..) from the players in the world: the locked and jailed lists, a
// player's address, number or report (the player named by his account, as the desk's prompt asks,
// or by his character number), the militia chiefs and the keyword search; a jump takes the
// GM to the player. A player the GM pulls to his side (row 4) gets the desk's test question, whose
// answer (105/2/1) is judged: "2" is right, anything else wrong.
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
  static constexpr std::int32_t kQuestionCode = 105;
  // 1+1=?
  static constexpr const char* kQuestion = "1+1=?";
  static constexpr const char* kRightAnswer = "2";

  struct Seen {
    std::uint32_t number;
    std::string name;
    std::uint16_t map;
    std::uint16_t x;
    std::uint16_t y;
    std::uint8_t level;
    int client = -1;
    std::uint32_t account = 0;  // the login's account (0 for none)
    std::uint8_t profession = 11;  // the class code (11..16)
  };

  static bool IsGmAccount(std::uint32_t account) { return account % 10 == 9; }

  // The log line, empty for a message that is not a GM command (or one from a player who is not
  // the GM).
  std::string Receive(int client, std::uint32_t number, const std::string& message,
                      const std::vector<Seen>& players);
  // A player's answer to the test question (105/2/1 and the text); the log line, empty for another
  // message.
  std::string Answer(int client, const std::string& message);
  std::vector<std::pair<int, WorldMessage>> TakeOutbox() { return std::exchange(outbox_, {}); }

 private:
  std::vector<std::pair<int, WorldMessage>> outbox_;
};

}  // namespace qel::test
