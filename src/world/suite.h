#pragma once
// A follower of the own character.
#include <cstdint>
#include <string>

#include "common/object.h"

namespace qel {

class Tcs_Man;

class Tcs_Suite : public TObject {
 public:
  // Makes the follower the window manager's pending contact.
  virtual void OnLeftPress();
  virtual void OnRightPress(int shift, int x, int y) {}
  virtual void OnDblClick() {}

  // A loitering general (kind 8) reports itself to the server as the one the player came to;
  // other kinds send nothing.
  void ReportLoiterer();

  // 1 ends the right-press routing.
  std::uint8_t State = 0;
  // The general NPC's id (kinds 7, 8), the pet's figure number (kind 1) or the event row (kind 9).
  std::int32_t Code = 0;
  std::string Name;
  std::int32_t Figure = 0;
  std::uint16_t Speed = 0;
  std::int32_t LookVariant = 0;
  std::uint8_t IsArmoured = 0;
  std::uint8_t Facing = 0;
  std::int32_t X = 0;  // map pixels
  std::int32_t Y = 0;
  // 1 pet horse, 7 general, 8 loitering general, 9 event companion.
  std::uint8_t Kind = 0;
  // The player the follower belongs to, null when none.
  Tcs_Man* OwnerMan = nullptr;
};

}  // namespace qel
