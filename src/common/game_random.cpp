/*
 * Advances one shared 32-bit state per draw and scales the new state to the range or fraction
 * asked for.
 */
#include "common/game_random.h"

#include <chrono>

#include "common/settings.h"

namespace qel {

std::uint32_t GameRandom::Step() {
  const Settings& s = GetSettings();
  state_ = state_ * s.randomMultiplier + s.randomIncrement;
  return state_;
}

void GameRandom::Randomize() {
  auto now = std::chrono::steady_clock::now().time_since_epoch();
  Seed(static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
}

std::uint32_t GameRandom::Below(std::uint32_t range) {
  std::uint64_t r = Step();
  // The high half of the product is the result: state 0x80000000 with range 6 gives 3.
  return static_cast<std::uint32_t>((r * range) >> 32);
}

double GameRandom::Unit() { return Step() / 4294967296.0; }

}  // namespace qel
