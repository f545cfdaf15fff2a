#pragma once
// What the event texts' city variables read besides the own character and the list board: the
// price entries of the cities and the two numbers that come with the ranking list. No message the
// client knows carries them yet, so a city has no price entry (its prices are the list board's
// base) and the ranking numbers read "??" until one does.
#include <array>
#include <cstdint>
#include <vector>

namespace qel {

struct TCityPriceEntry {
  int City = 0;  // 1..43
  std::int32_t A = 0, B = 0, C = 0, D = 0;
};

struct TEventCityPrices {
  std::vector<TCityPriceEntry> Entries;
  std::array<std::int32_t, 2> RankingNumbers{-1, -1};
};

inline TEventCityPrices EventCityPrices;

inline const TCityPriceEntry* EventCityPrices_Find(int city) {
  for (const TCityPriceEntry& e : EventCityPrices.Entries)
    if (e.City == city) return &e;
  return nullptr;
}

}  // namespace qel
