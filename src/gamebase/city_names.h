#pragma once
// The city names by city number (a map number div 100) and the cities' red-name entry rules.
#include <array>
#include <cstdint>
#include <string>

namespace qel {

// The name of city 1..43; empty for any other number.
std::string City_Name(int city);

// One rule per city number 1..45 (entry 0 unused): 1 = characters whose morality is below -1,000
// may not travel into the city by the big map. Set by the server's red-name rules; all 0 at start.
inline std::array<std::uint8_t, 46> City_RedNameRules{};

}  // namespace qel
