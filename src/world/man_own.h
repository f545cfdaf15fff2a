#pragma once
// The own character's activity object.
#include <cstdint>

#include "common/object.h"

namespace qel {

class Tk_ManOwn : public TObject {
 public:
  // Ends activity modes 1 to 3.
  virtual void StopActivity(int) { if (ActivityMode >= 1 && ActivityMode <= 3) ActivityMode = 0; }

  // Non-zero while training.
  std::uint8_t ActivityMode = 0;
};

inline Tk_ManOwn* g_ManOwn = nullptr;

}  // namespace qel
