#pragma once
// The area light handle: which kind of light the map's areas are drawn with.
#include <cstdint>

#include "common/object.h"

namespace qel {

class TAreaLightHandle : public TObject {
 public:
  static constexpr std::uint8_t kKindCount = 3;

  // Steps the current light kind by one, back to 0 after the last.
  void NextKind() { Kind = static_cast<std::uint8_t>((Kind + 1) % kKindCount); }

  std::uint8_t Kind = 0;
};

// Null until the game stage creates it.
inline TAreaLightHandle* g_AreaLightHandle = nullptr;

}  // namespace qel
