#pragma once
// The maze client: the portals of the current maze map, as the maze answer built them. Null until
// the maze client is created.
#include <array>
#include <cstdint>
#include <vector>

#include "common/errors.h"
#include "common/object.h"
#include "common/rect.h"

namespace qel {

struct TMazePortal {
  TRect Rect;
  // The 12-byte target record; its 16-bit words 1 and 2 are the arrival x and y.
  std::array<std::uint8_t, 12> Target{};
};

class TZo_MazeClient : public TObject {
 public:
  int PortalCount() const { return static_cast<int>(Portals.size()); }
  // Portal n (1..count); a RangeError outside.
  const TMazePortal& GetPortal(int n) const {
    if (n < 1 || n > PortalCount()) throw RangeError("maze portal out of range");
    return Portals[static_cast<std::size_t>(n - 1)];
  }
  const std::array<std::uint8_t, 12>& GetPortalTarget(int n) const { return GetPortal(n).Target; }

  std::vector<TMazePortal> Portals;
};

inline TZo_MazeClient* g_MazeClient = nullptr;

}  // namespace qel
