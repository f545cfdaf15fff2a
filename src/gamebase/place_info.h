#pragma once
// What a place asks of the server when the own character arrives, and whether weather shows there.
#include <cstdint>

namespace qel {

// True when weather shows on the map: number 50 and above, not cities 45 to 47, and a sub-scene of
// 0, 22, 23, 38 or 48.
bool Map_HasWeather(std::uint16_t map);

// Asks the server for city information of a kind (0..21) about the own character's city, once per
// city: kind 0 the castle activities, kinds 1, 4..8, 11, 12 and 19..21 the tax-office pages; the
// other kinds of 1..21 only note the city; kinds outside 0..21 do nothing. The own map 0 asks nothing.
void City_RequestInfo(int kind);
// Forgets every city asked about (a new game stage asks again).
void City_ForgetRequests();
// Forgets the city asked about for one kind (0..21), so that the next request of that kind asks again.
void City_ForgetRequest(int kind);

// The city ownership table and the castle caches (the city law switches as received and as shown)
// live with the nation; the nation's side installs these at start-up. Without them no city has an
// owner and there is nothing to clear.
struct TCastleCityHooks {
  // The owner militia of city 1..43 and the table's second city number (the city itself once set).
  void (*owner)(int city, std::uint16_t& ownerMilitia, std::uint16_t& recordCity) = nullptr;
  void (*clearCaches)() = nullptr;
};
inline TCastleCityHooks g_CastleCityHooks{};
// Zeroes both castle caches.
void CityInfo_ClearCastleCache();

}  // namespace qel
