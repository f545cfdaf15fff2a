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
  // Starts the automatic gathering cycle of a work kind (1..6).
  virtual void StartWork(int kind) {}
  // An event of the cycle (7 ends the work).
  virtual void HandleEvent(int event) {}
  // The outcome of a work step (-1 the work failed and ends, 0 a rest is over).
  virtual void OnWorkResult(int result) {}

  std::uint8_t State = 0;
};

}  // namespace qel
