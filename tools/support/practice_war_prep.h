#pragma once
// The practice world's war preparation: the militia's materiel production and the line-up
// submission. A materiel order (45/1) is taken while fewer than five are in production and the
// list of orders (45/2) and of finished materiel (45/7) answered from what the player made; a
// fabrication (45/3) raises its order's completion by 40 points, and a completed order becomes
// finished materiel of its kind. The finished list starts with a supply wagon and a stack of
// spears, so a line-up can field wagons at once. A main side's line-up (101/3/2) is accepted once
// per run when every troop holds at most 7,000 soldiers; a troop above that is refused with its
// reason, and a second submission is refused as the server refuses a line-up already saved.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/world_wire.h"

namespace qel::test {

class PracticeWarPrep {
 public:
  using Sender = std::function<void(int client, WorldMessage message)>;

  static constexpr int kMaxOrders = 5;
  static constexpr std::uint16_t kMaxSoldiers = 7000;

  explicit PracticeWarPrep(Sender send) : send_(std::move(send)) {}
  // A request of a player; the log line, empty for a message this side does not take.
  std::string Receive(int client, const std::string& message);
  void Leave(int client) { sides_.erase(client); }

  // The answers as the server sends them (tests build the same).
  static WorldMessage LineupSaved();
  static WorldMessage LineupRefused(std::uint8_t errorNumber);

 private:
  struct Order {
    std::uint16_t kind = 0, quantity = 0;
    std::uint8_t points[4] = {};
    std::uint8_t completion = 0, failure = 0;
    std::uint32_t money = 0;
  };
  struct Finished {
    std::uint16_t kind = 0, quantity = 0;
    std::uint8_t values[4] = {};
  };
  struct Side {
    std::vector<Order> orders;
    std::vector<Finished> finished{{82, 1, {20, 20, 20, 20}}, {21, 3000, {12, 10, 8, 5}}};
    bool lineupSaved = false;
  };
  std::string Materiel(int client, Side& side, const std::string& message);
  std::string Lineup(int client, Side& side, const std::string& message);
  void SendOrders(int client, const Side& side);
  void SendFinished(int client, const Side& side);
  Sender send_;
  std::map<int, Side> sides_;
};

}  // namespace qel::test
