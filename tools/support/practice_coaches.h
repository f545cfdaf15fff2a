#pragma once
// The practice world's novice coaches: two standing coaches, and any player who offers himself
// (40/2: 43/2 with 1, or 2 for one already a coach) until he gives it up (40/3: 43/3). The list is
// asked with 40/1 (43/1: the names). A vote (40/4 with a name) is refused for a name that is no
// coach (43/6 with 2) and for a second vote of the same player (43/6 with 1); a vote taken is told
// to the voter (43/4) and to the coach when he is online (43/5 with the voter's name). The vote
// window's question for the time online (37/6 with 1) is answered with an hour (40/5 kind 1).
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "support/world_wire.h"

namespace qel::test {

class PracticeCoaches {
 public:
  using Sender = std::function<void(int client, WorldMessage message)>;
  // The client of the online player of a name, -1 for none.
  using Finder = std::function<int(const std::string& name)>;
  static constexpr std::uint32_t kSecondsOnline = 3600;

  // The coaches standing from the start, in list order.
  static std::vector<std::string> StandingCoaches();

  PracticeCoaches(Sender send, Finder find) : send_(std::move(send)), find_(std::move(find)) {}
  // A message of a player of that name; the log line, empty for a message this side does not take.
  std::string Receive(int client, const std::string& name, const std::string& message);
  const std::vector<std::string>& Coaches() const { return coaches_; }

 private:
  Sender send_;
  Finder find_;
  std::vector<std::string> coaches_ = StandingCoaches();
  std::set<std::string> voted_;  // the names of those who voted
};

}  // namespace qel::test
