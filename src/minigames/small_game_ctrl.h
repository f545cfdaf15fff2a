#pragma once
// The mini-game controller: the running mini-game's key handling (scene type 5).
#include <cstdint>

#include "common/object.h"

namespace qel {

class Tcs_SmallGameCtrl : public TObject {
 public:
  // Keys of the running game: the last key down and whether it is still held.
  virtual void OnKeyDown(std::uint16_t key, int) {
    LastKey = key;
    KeyHeld = true;
  }
  virtual void OnKeyUp(std::uint16_t key, int) {
    if (key == LastKey) KeyHeld = false;
  }

  std::uint16_t LastKey = 0;
  bool KeyHeld = false;
};

// Null while no mini-game runs.
inline Tcs_SmallGameCtrl* g_SmallGameCtrl = nullptr;

}  // namespace qel
