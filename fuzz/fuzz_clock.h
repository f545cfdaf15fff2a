#pragma once
// A game clock for the fuzz targets that moves only when the target moves it, so that every input
// runs the same way whatever the machine's speed: an animation or a timer that steps after so many
// milliseconds steps at the same point of every run.
#include <cstdint>

#include "common/game_clock.h"

namespace qel::fuzz {

class StepClock : public ClockSource {
 public:
  std::uint32_t Milliseconds() override { return now; }
  std::uint32_t now = 1000;
};

}  // namespace qel::fuzz
