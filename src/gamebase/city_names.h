#pragma once
// The city names by city number (a map number div 100).
#include <array>
#include <cstdint>
#include <string>

namespace qel {

// The name of city 1..43; empty for any other number.
std::string City_Name(int city);

}  // namespace qel
