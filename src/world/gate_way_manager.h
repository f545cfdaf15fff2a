#pragma once
// The gateway manager as the map parts see it: the arena test and the target map written by the
// maze portals' hover test.
#include <cstdint>

#include "common/object.h"
#include "common/rect.h"

namespace qel {

class Tcs_GateWayManager : public TObject {
 public:
  // Set while the current map is an arena map (scene codes 1..12 of the map controller, maps
  // 4647..4651 and 5109..5113), with the arena's rectangle in map pixels.
  bool OnArenaMap = false;
  TRect ArenaRect;
  std::uint16_t TargetMap = 0;
  // An edge request may be sent; cleared when one goes out, set again at the next map entry. The
  // own walk waits while it is clear.
  std::uint8_t Armed = 1;

  // True on an arena map when the point lies outside the arena; false on every other map.
  bool IsOutsideArena(int x, int y) const { return OnArenaMap && !ArenaRect.Contains(x, y); }
};

// Null until the game stage creates it.
inline Tcs_GateWayManager* g_GateWayManager = nullptr;

}  // namespace qel
