#pragma once
// The practice world's alliance war. The function menu's alliance-war page asks for the rivals
// (106/1/1 -> 107/1/1: the world's three militias with their cities) and the free evening slots
// (106/1/2 -> 107/1/2: 19:30, 21:30 and 22:30), which open the challenge window. A challenge
// (106/2/1) succeeds (107/2/1 result 1), and the challenged militia 青龍會 answers with a challenge
// of its own (107/2/2), which the player accepts or refuses (106/2/2 -> the public notice 107/3/2
// or 107/3/1). The wars to watch (106/1/5 -> 107/1/5) are two running wars on 桃花園 and 火岩山;
// watching one (106/3/2) puts the player on its ground as a watcher (107/5/4 side 30) with the
// arranged-battle strip (107/5/6, 5/1, 5/2, 5/7); leaving (106/3/3) takes the strip away (107/5/3)
// and the side back (107/5/4 side 0).
#include <cstdint>
#include <functional>
#include <string>

#include "support/world_wire.h"

namespace qel::test {

class PracticeAllianceWar {
 public:
  using Sender = std::function<void(int client, WorldMessage message)>;
  static constexpr std::int32_t kAllianceWarCode = 107;
  static constexpr std::uint8_t kAllianceWarCategory = 106;

  explicit PracticeAllianceWar(Sender send) : send_(std::move(send)) {}
  // A request of a player (his character number); the log line, "" for another message.
  std::string Receive(int client, std::uint32_t number, const std::string& message);

  // The answers as the server sends them (tests build the same).
  static WorldMessage Rivals();
  static WorldMessage Slots();
  static WorldMessage Grounds();

 private:
  Sender send_;
};

}  // namespace qel::test
