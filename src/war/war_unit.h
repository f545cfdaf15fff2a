#pragma once
// War-map units and city buildings, as the window framework sees them.
#include <cstdint>

#include "common/object.h"

namespace qel {

class Tcs_WarUnit : public TObject {
 public:
  virtual void OnLeftPress(int shift, int x, int y) {}
  virtual void OnRightPress(int shift, int x, int y) {}
  std::uint8_t Faction = 0;
};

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
