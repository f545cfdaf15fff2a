#pragma once
// War-map units and city buildings, as the window framework sees them.
#include <array>
#include <cstdint>

#include "common/object.h"

namespace qel {

class Tcs_WarUnit : public TObject {
 public:
  virtual void OnLeftPress(int shift, int x, int y) {}
  virtual void OnRightPress(int shift, int x, int y) {}
  std::uint8_t Faction = 0;
  std::int16_t Troops = 0;
  std::uint8_t SideCode = 0;   // side = code div 10
  std::uint8_t Highlight = 0;  // set for a while by some war actions
  std::int32_t X = 0, Y = 0;   // map pixels
};

// The map point (pixels) of a war unit.
inline std::array<std::int32_t, 2> War_UnitPoint(const Tcs_WarUnit& unit) { return {unit.X, unit.Y}; }

// The own war unit.
class Tcs_SelfWarUnit : public TObject {
 public:
  virtual void OnLeftPress(int shift, int x, int y) {}
  virtual void OnRightPress(int shift, int x, int y) {}
};

class Tcs_CityObj : public TObject {
 public:
  virtual void OnLeftPress(int shift, int x, int y) {}
  virtual void OnRightPress(int shift, int x, int y) {}
};

}  // namespace qel
