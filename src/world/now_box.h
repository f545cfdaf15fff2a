#pragma once
// A treasure box on the map.
#include <cstdint>

#include "common/object.h"

namespace qel {

class TB_NowBox : public TObject {
 public:
  virtual void OnLeftPress(int shift, int x, int y) {}
  virtual void OnHover(int shift, int x, int y) {}

  std::uint16_t Number = 0;  // 1-based place in the box list
  std::uint16_t X = 0;       // map pixels
  std::uint16_t Y = 0;
  std::uint8_t Locked = 0;   // 1: opening needs the lock-picking skill
  std::uint8_t Opened = 0;   // 1 once the server reported it opened
};

}  // namespace qel
