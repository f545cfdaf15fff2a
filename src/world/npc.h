#pragma once
// An NPC on the map.
#include <cstdint>

namespace qel {

class Tcs_Npc {
 public:
  std::uint16_t Key = 0;  // the server's 16-bit key of the NPC
  std::int32_t X = 0;     // position in map pixels
  std::int32_t Y = 0;
};

}  // namespace qel
