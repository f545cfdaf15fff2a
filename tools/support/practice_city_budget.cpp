/*
 * Answers a client's shop price, budget plan and market order requests with fixed or simply
 * computed data. Receive matches each message by its two numbers, sends the reply through send_
 * and returns a log line; an empty result means nothing here matched, as when a plan setting or a
 * handed-in order is too short. Plans and the order city's level are shared by all clients, while
 * performance is counted per client until Leave.
 */
#include "support/practice_city_budget.h"

#include <algorithm>
#include <string>

#include "support/practice_items.h"

namespace qel::test {

namespace city_budget_wire {
namespace {

constexpr std::int32_t kMilitiaCode = 12;
constexpr int kKinds = 8, kEntries = 20;
constexpr char kEmptyLine = 0x64;
constexpr std::uint8_t kHasData = 3;

// Appends the low byte first: 31001 (0x7919) in two bytes becomes 19 79.
void PutLE(std::string& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>(v >> (8 * i) & 0xFF);
}

// 商情收集令
constexpr const char* kOrderName = "\xB0\xD3\xB1\xA1\xA6\xAC\xB6\xB0\xA5O";

}  // namespace
}  // namespace city_budget_wire

std::vector<ObjDataSpec> PracticeCityBudget_ItemSpecs() {
  ObjDataSpec order;
  order.id = city_budget::kOrderItem;
  order.name = city_budget_wire::kOrderName;
  order.valueA = 10;
  order.stackMode = 1;
  order.unitWeight = 1;
  return {order};
}

// For example, good 2 of kind 3 in city 14 costs 100 * 4 + 10 * 2 + 14 = 434.
std::int32_t PracticeCityBudget::Price(std::uint8_t city, int kind, std::size_t good) {
  return 100 * (kind + 1) + 10 * static_cast<std::int32_t>(good) + city;
}

// A listed line has a fixed 1 + 20 * 6 = 121 bytes, so three cities take 2 + 8 * 121 = 970 bytes
// each and the level 40 city only 10: 2920 in all.
std::string PracticeCityBudget::PriceGroups() {
  using namespace city_budget;
  using namespace city_budget_wire;
  std::string out;
  for (const PriceCity& c : kPriceCities) {
    out += static_cast<char>(c.city);
    out += static_cast<char>(c.level);
    for (int kind = 1; kind <= kKinds; ++kind) {
      // A city known too little sends no line; the others list the goods and leave the rest empty.
      if (c.level < 70) {
        out += kEmptyLine;
        continue;
      }
      std::string line(1, '\x01');
      for (int k = 0; k < kEntries; ++k) {
        const bool listed = static_cast<std::size_t>(k) < std::size(kGoods);
        // Price is asked only for listed goods; the other slots are zeros that keep the line's
        // length.
        PutLE(line, listed ? kGoods[k] : 0, 2);
        PutLE(line, listed ? static_cast<std::uint32_t>(Price(c.city, kind, static_cast<std::size_t>(k))) : 0, 4);
      }
      out += line;
    }
  }
  return out;
}

std::string PracticeCityBudget::Receive(int client, const std::string& message) {
  using namespace city_budget_wire;
  if (World_IsClientMessage(message, 11, 45)) {
    // The braces build a string of two bytes, 54 and the status, not 54 copies.
    send_(client, {kMilitiaCode, std::string{54, static_cast<char>(kHasData)} + PriceGroups()});
    return "the shops' prices of four cities";
  }
  if (World_IsClientMessage(message, 11, 46)) {
    std::string body(1, '\x37');
    for (std::uint8_t plan : plans_) {
      body += static_cast<char>(plan);
      body += static_cast<char>(plan);
    }
    send_(client, {kMilitiaCode, body});
    return "the city's budget plans";
  }
  if (World_IsClientMessage(message, 11, 44) && message.size() >= 4) {
    // Read unsigned, and checked before kind - 1 indexes plans_; a refused setting sends no
    // answer.
    const int kind = static_cast<std::uint8_t>(message[2]), plan = static_cast<std::uint8_t>(message[3]);
    if (kind < 1 || kind > 3 || plan < 1 || plan > 3) return "a budget plan out of range";
    plans_[static_cast<std::size_t>(kind - 1)] = static_cast<std::uint8_t>(plan);
    send_(client, {kMilitiaCode, std::string(1, '\x38')});
    return "budget item " + std::to_string(kind) + " takes plan " + std::to_string(plan);
  }
  if (World_IsClientMessage(message, 11, 42)) {
    send_(client, World_ItemGained(city_budget::kOrderItem, 1));
    send_(client, {kMilitiaCode, std::string(1, '\x34')});
    return "a market order for city " + std::to_string(city_budget::kOrderCity);
  }
  if (World_IsClientMessage(message, 11, 43) && message.size() >= 4) {
    const int item = static_cast<std::uint8_t>(message[2]) | static_cast<std::uint8_t>(message[3]) << 8;
    if (item != city_budget::kOrderItem) {
      send_(client, {kMilitiaCode, std::string{53, 2}});
      return "item " + std::to_string(item) + " is no market order";
    }
    // A new client's entry starts at 0, so the first order reports 1.
    const std::uint16_t performance = ++performance_[client];
    // The level stops at 100, which twelve orders reach from 40.
    orderLevel_ = static_cast<std::uint8_t>(std::min(100, orderLevel_ + city_budget::kOrderLevelGain));
    std::string body{53, 1};
    PutLE(body, performance, 2);
    body += static_cast<char>(orderLevel_);
    send_(client, {kMilitiaCode, body});
    return "a market order handed in: performance " + std::to_string(performance);
  }
  return {};
}

}  // namespace qel::test
