#pragma once
// A war steed on the map.
#include <array>
#include <cstdint>

namespace qel {

class Tmo_SpecialRide {
 public:
  // The steed's three action flags; all clear while it is idle.
  std::array<std::uint8_t, 3> ActionFlags{};

  bool IsIdle() const { return ActionFlags[0] == 0 && ActionFlags[1] == 0 && ActionFlags[2] == 0; }
};

}  // namespace qel
