#pragma once
// The own character's automatic work record.
#include <cstdint>

#include "common/object.h"

namespace qel {

class TJ_AutoWork : public TObject {
 public:
  static constexpr std::uint8_t kResting = 6;
  // Stops a working state.
  virtual void StopIfWorking() {}

  std::uint8_t State = 0;
};

inline TJ_AutoWork* g_AutoWork = nullptr;

}  // namespace qel
