#pragma once
// A player character on the map (other players and the own figure).
#include <cstdint>

namespace qel {

class Tmo_SpecialRide;

class Tcs_Man {
 public:
  std::int32_t CharacterNumber = 0;
  std::int32_t X = 0;  // position in map pixels
  std::int32_t Y = 0;
  Tmo_SpecialRide* WarSteed = nullptr;  // the man's war steed on the map, null when none
};

}  // namespace qel
