#pragma once
// The practice world's map notices, said in the chat: "/maintenance" starts a one-minute
// maintenance countdown (105/7) and "/smite" has the sky punish the speaker in front of everybody
// (105/4).
#include <string>
#include <utility>
#include <vector>

#include "support/world_wire.h"

namespace qel::test {

class PracticeWorld;

class PracticeNotices {
 public:
  explicit PracticeNotices(const PracticeWorld& world) : world_(world) {}
  // A chat word of a player; the log line, empty for any other message.
  std::string Receive(int client, const std::string& message);
  std::vector<std::pair<int, WorldMessage>> TakeOutbox() { return std::exchange(outbox_, {}); }

 private:
  const PracticeWorld& world_;
  std::vector<std::pair<int, WorldMessage>> outbox_;
};

}  // namespace qel::test
