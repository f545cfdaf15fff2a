#pragma once
// The practice world's team battle board: "/teams" in the chat brings the roster of two registered
// teams (73/2), the player's team numbers (73/6) and a scoreboard (73/9); "/teamsend" ends the
// event (73/11), which closes the scoreboard.
#include <string>
#include <utility>
#include <vector>

#include "support/world_wire.h"

namespace qel::test {

class PracticeTeamBattle {
 public:
  // A message of a player; the log line, empty for a message this side does not take.
  std::string Receive(int client, const std::string& message);
  std::vector<std::pair<int, WorldMessage>> TakeOutbox() { return std::exchange(outbox_, {}); }

 private:
  std::vector<std::pair<int, WorldMessage>> outbox_;
};

}  // namespace qel::test
