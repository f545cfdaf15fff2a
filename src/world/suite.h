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
  // Takes the follower's place beside its owner's new point and facing (a pet by its own rule);
  // the followers' movement fills these.
  virtual void FollowOwner(std::int32_t, std::int32_t, std::uint8_t) {}
  virtual void PetFollowOwner(std::int32_t, std::int32_t, std::uint8_t) {}
  // A pet that is leaving its owner and a general told to stay put do not follow.
  std::uint8_t Leaving = 0;
  std::uint8_t StaysPut = 0;

  // 1 ends the right-press routing.
  std::uint8_t State = 0;
  // The general NPC's id of a general (follower kind 7).
  std::uint16_t Code = 0;
  // The player the follower belongs to, null when none.
  Tcs_Man* OwnerMan = nullptr;
};

}  // namespace qel
