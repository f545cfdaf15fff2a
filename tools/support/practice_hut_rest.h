#pragma once
// The paid rest of the practice world's rooms: a rest asked for (8/9) where one can rest, outside
// the porter's yard (which charges its own hut), is charged kFee at once (9/17, result 1, with the
// money after it; result 2 without the money) and ends after kRestMs (9/18). Reach it with
// "/camp": the camp window's 事務, its third button 起居, page 休息.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "support/world_wire.h"

namespace qel::test {

class PracticeHutRest {
 public:
  static constexpr std::int32_t kFee = 100;
  static constexpr std::uint32_t kRestMs = 10000;

  using Sender = std::function<void(int client, WorldMessage message)>;
  // The player's money, null for a client the world does not keep.
  using Purse = std::function<std::int32_t*(int client)>;

  PracticeHutRest(Sender send, Purse purse) : send_(std::move(send)), purse_(std::move(purse)) {}

  // The log line, empty for a message that is no rest request where one can rest. `map` is where
  // the player stands.
  std::string Receive(int client, std::uint16_t map, const std::string& message, std::uint32_t now);
  // The rests that are over.
  void Step(std::uint32_t now);
  void Leave(int client) { ends_.erase(client); }
  bool Resting(int client) const { return ends_.count(client) != 0; }

 private:
  Sender send_;
  Purse purse_;
  std::map<int, std::uint32_t> ends_;
};

}  // namespace qel::test
