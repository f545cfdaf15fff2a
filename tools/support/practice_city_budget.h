#pragma once
// The practice world's shop intelligence and city budget, answered in the practice militia's camp
// and barracks: the shops' prices of four cities at the information levels 100, 85, 72 and 40
// (11/45 -> 12/54; the level of 40 sends only empty lines), and the city's three budget items
// with this month's plan and the plan a new setting would start from (11/46 -> 12/55); a plan set
// (11/44) is kept and told (12/56). A market order is handed out on request (11/42: 6/13 and the
// notice 12/52) for the city of the lowest information level, and taken back when handed in (11/43
// with the order: 12/53 with the player's performance, one higher for each order, and the city's
// level, five higher; an item that is no order of the city is refused).
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/shell_writers.h"
#include "support/world_wire.h"

namespace qel::test {

namespace city_budget {
// The cities of the price table with their information levels, in the answer's order.
struct PriceCity {
  std::uint8_t city, level;
};
constexpr PriceCity kPriceCities[] = {{25, 100}, {14, 85}, {3, 72}, {7, 40}};
// The goods the shops list, the same in every city: the potion, the mana and the food item.
constexpr std::uint16_t kGoods[] = {31001, 31002, 31003};
// The plans at the start: this month's plan and the preselected one of each budget item.
constexpr std::uint8_t kStartPlans[3] = {2, 1, 3};
// The market order handed out: item 617xx is the order for city xx.
constexpr std::uint8_t kOrderCity = 7;
constexpr std::uint16_t kOrderItem = 61700 + kOrderCity;
constexpr std::uint8_t kOrderLevelGain = 5;
}  // namespace city_budget

// The market order's record for the practice world's item table.
std::vector<ObjDataSpec> PracticeCityBudget_ItemSpecs();

class PracticeCityBudget {
 public:
  using Sender = std::function<void(int client, WorldMessage message)>;

  explicit PracticeCityBudget(Sender send) : send_(std::move(send)) {}
  // A log line for a request answered here, empty otherwise.
  std::string Receive(int client, const std::string& message);
  // The client has gone: its performance goes too.
  void Leave(int client) { performance_.erase(client); }
  // The plan set for a budget item 1..3.
  std::uint8_t Plan(int kind) const { return kind >= 1 && kind <= 3 ? plans_[static_cast<std::size_t>(kind - 1)] : 0; }
  // The body of the shops' price answer (after its status byte).
  static std::string PriceGroups();
  // The price of a good in a city's shop of a kind 1..8.
  static std::int32_t Price(std::uint8_t city, int kind, std::size_t good);

 private:
  Sender send_;
  // The order's city level and each client's performance, as the orders handed in raise them.
  std::uint8_t orderLevel_ = 40;
  std::map<int, std::uint16_t> performance_;
  std::array<std::uint8_t, 3> plans_{city_budget::kStartPlans[0], city_budget::kStartPlans[1], city_budget::kStartPlans[2]};
};

}  // namespace qel::test
