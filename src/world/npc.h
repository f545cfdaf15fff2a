#pragma once
// An NPC on the map.
#include <cstdint>

#include "common/object.h"

namespace qel {

class Tcs_Npc : public TObject {
 public:
  // A left press on the NPC: the own character walks to it and talks; it becomes the window
  // manager's pending contact.
  virtual void OnLeftPress();

  std::uint16_t Key = 0;  // the server's 16-bit key of the NPC
  std::int32_t X = 0;     // position in map pixels
  std::int32_t Y = 0;
};

}  // namespace qel
