#pragma once
// The inn and the training places of the practice world: the chat lines "/meal" and "/tea" seat the
// character for a meal or a cup of tea (31/4, 31/5: the client then restores hit or magic points
// every 3 s until full), and the own-action requests of training (29/1..3 with 1 start, 2 stop) are
// answered with the seat answer (31/kind/1 or 2).
#include <string>
#include <utility>
#include <vector>

#include "support/world_wire.h"

namespace qel::test {

namespace inn_code {
constexpr std::int32_t kSeat = 31;
constexpr std::uint8_t kOwnAction = 29;
constexpr std::uint8_t kMeal = 4, kTea = 5;
}  // namespace inn_code

// 31: the seat answer of a kind (1..3 training with state 1 start or 2 stop; 4 meal, 5 tea).
WorldMessage World_Seat(std::uint8_t kind, std::uint8_t state);

class PracticeInn {
 public:
  static constexpr const char* kMealWord = "/meal";
  static constexpr const char* kTeaWord = "/tea";

  // The log line, empty for a message that is neither a chat word of the inn nor a training request.
  std::string Receive(int client, const std::string& message);
  std::vector<std::pair<int, WorldMessage>> TakeOutbox() { return std::exchange(outbox_, {}); }

 private:
  std::vector<std::pair<int, WorldMessage>> outbox_;
};

}  // namespace qel::test
