#pragma once
// A war steed on the map.
#include <array>
#include <cstdint>

#include "common/object.h"

namespace qel {

class Tcs_Man;

class Tmo_SpecialRide : public TObject {
 public:
  virtual void OnLeftPress(int shift, int x, int y) {}
  virtual void OnRightPress(int shift, int x, int y) {}
  virtual void OnDblClick() {}
  // Stops the steed's running skill commands.
  virtual void CancelSkills() {}

  std::int32_t X = 0;  // position in map pixels
  std::int32_t Y = 0;
  std::uint8_t Direction = 0;  // facing 0..7
  Tcs_Man* Owner = nullptr;    // the rider whose hits shake the steed
  std::int32_t Figure = 0;     // the sprite figure
  std::uint16_t Code = 0;      // kind * 100 + look
  std::uint8_t Look = 0;
  std::uint8_t Gear = 0;
  std::uint16_t Speed = 0;

  // The steed's three action flags; all clear while it is idle.
  std::array<std::uint8_t, 3> ActionFlags{};

  bool IsIdle() const { return ActionFlags[0] == 0 && ActionFlags[1] == 0 && ActionFlags[2] == 0; }
};

}  // namespace qel
