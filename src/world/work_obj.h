#pragma once
// A work site on the map (workshop sites 35..39, notice board 99, and others).
#include <cstdint>

#include "common/object.h"

namespace qel {

class Tcs_WorkObj : public TObject {
 public:
  virtual void OnLeftPress(int shift, int x, int y) {}
  virtual void OnRightPress(int shift, int x, int y) {}
  virtual void OnHover(int shift, int x, int y) {}

  std::uint8_t Kind = 0;
};

}  // namespace qel
