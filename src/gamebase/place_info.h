#pragma once
// What a place asks of the server when the own character arrives, and whether weather shows there.
#include <cstdint>

namespace qel {

// True when weather shows on the map: number 50 and above, not cities 45 to 47, and a sub-scene of
// 0, 22, 23, 38 or 48.
bool Map_HasWeather(std::uint16_t map);

// Asks the server for city information of a kind (0..21) about the own character's city, once per
// city: kind 0 the castle activities, kinds 1, 4..8, 11, 12 and 19..21 the tax-office pages; the
// other kinds only note the city. The own map 0 asks nothing.
void City_RequestInfo(int kind);
// Forgets every city asked about (a new game stage asks again).
void City_ForgetRequests();

}  // namespace qel
