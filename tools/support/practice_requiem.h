#pragma once
// A fallen traveller in the practice world, for the soul ferrying of the list picker and the job's
// revival: the chat word "/fallen" lays him dead (6/2 with state 16) a few steps from the player,
// seen by that player only. Ferrying his soul (28/4 with his number) or reviving the dead around
// (28/9, a count and the numbers) raises him (6/7 state 0) with the skill's success (29/4, result 3
// for the ferrying, 5 for the revival); a number that is no fallen traveller's, or one already up,
// is answered with "the other is not lying dead" (29/1 reason 3).
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "support/world_wire.h"

namespace qel::test {

class PracticeRequiem {
 public:
  using Sender = std::function<void(int client, WorldMessage m)>;
  static constexpr const char* kWord = "/fallen";
  static constexpr std::uint32_t kFallenBase = 700000;
  // He lies this far to the right of the player.
  static constexpr std::int32_t kOffset = 64;

  explicit PracticeRequiem(Sender send) : send_(std::move(send)) {}

  static std::uint32_t FallenNumber(int client) { return kFallenBase + static_cast<std::uint32_t>(client); }
  // A message of a player standing at (x, y); a line for the log, empty for a message of another
  // kind.
  std::string Receive(int client, std::int32_t x, std::int32_t y, const std::string& message);
  void Leave(int client) { fallen_.erase(client); }
  // Whether the client's fallen traveller lies dead now.
  bool Lying(int client) const { return fallen_.count(client) != 0 && fallen_.at(client); }

 private:
  std::string Raise(int client, std::uint32_t number, std::uint8_t result);

  Sender send_;
  // By client: whether his traveller lies dead.
  std::map<int, bool> fallen_;
};

}  // namespace qel::test
