#pragma once
// A follower of the own character.
#include <cstdint>

#include "common/object.h"

namespace qel {

class Tcs_Man;

class Tcs_Suite : public TObject {
 public:
  // Makes the follower the window manager's pending contact.
  virtual void OnLeftPress();
  virtual void OnRightPress(int shift, int x, int y) {}
  virtual void OnDblClick() {}

  // 1 ends the right-press routing.
  std::uint8_t State = 0;
  // The general NPC's id of a general (follower kind 7).
  std::uint16_t Code = 0;
  // The player the follower belongs to, null when none.
  Tcs_Man* OwnerMan = nullptr;
};

}  // namespace qel
