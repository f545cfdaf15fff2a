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
  // What the NPC chases: the object (the own character, a man or a war steed; null for none), the
  // target kind (1, 3, 21 a player, 22 a player's war steed) and the target's character number.
  TObject* Target = nullptr;
  std::uint8_t TargetKind = 0;
  std::int32_t TargetId = 0;
  void SetTarget(TObject* target, std::uint8_t kind, std::int32_t id) {
    Target = target;
    TargetKind = kind;
    TargetId = id;
  }
};

}  // namespace qel
