#pragma once
// The mini-game controller: the running mini-game's step, draw, mouse and keys (scene type 5, to
// which the scene control routes them).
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
  // The frame step and draw of the running game, and the presses on its scene.
  virtual void Tick() {}
  virtual void Draw() {}
  virtual void LeftButtonDown(int buttons, int x, int y) {}
  virtual void RightButtonDown(int buttons, int x, int y) {}
  virtual void LeftButtonUp(int buttons, int x, int y) {}

  std::uint16_t LastKey = 0;
  bool KeyHeld = false;
};

// Null while no mini-game runs.
inline Tcs_SmallGameCtrl* g_SmallGameCtrl = nullptr;

}  // namespace qel
