#pragma once
// What the event texts' city variables read besides the own character and the list board: the
// price entries of the cities (four prices and two further values), the five craft values of the
// cities, and the two numbers that come with the ranking list. No message the client knows
// carries the price entries or the craft values yet, so a city has no price entry (its prices are
// the list board's base, its further values and craft lines are empty) and the ranking numbers
// read "??" until one does.
#include <array>
#include <cstdint>
#include <vector>

namespace qel {

struct TCityPriceEntry {
  int City = 0;  // 1..43
  std::int32_t A = 0, B = 0, C = 0, D = 0;
  std::int32_t E = 0, F = 0;  // the two further values
};

// A city's five craft values: smithing, repairing, carpentry, cooking, alchemy.
struct TCityCraftEntry {
  int City = 0;  // 1..43
  std::array<std::int32_t, 5> Values{};
};

// Nothing writes these tables (see above; docs/SUBSYSTEMS.md): they stay empty and -1.
struct TEventCityPrices {
  std::vector<TCityPriceEntry> Entries;
  std::vector<TCityCraftEntry> Crafts;
  std::array<std::int32_t, 2> RankingNumbers{-1, -1};
};

inline TEventCityPrices EventCityPrices;

inline const TCityCraftEntry* EventCityCrafts_Find(int city) {
  for (const TCityCraftEntry& e : EventCityPrices.Crafts)
    if (e.City == city) return &e;
  return nullptr;
}

inline const TCityPriceEntry* EventCityPrices_Find(int city) {
  for (const TCityPriceEntry& e : EventCityPrices.Entries)
    if (e.City == city) return &e;
  return nullptr;
}

}  // namespace qel
