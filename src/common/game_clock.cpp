/*
 * Supplies the game's millisecond time from a replaceable source, falling back to the steady clock
 * when none is set. Store keeps one reading in now_.
 */
#include "common/game_clock.h"

#include <chrono>

namespace qel {

namespace {
SteadyClockSource g_steady;
ClockSource* g_source = nullptr;
}  // namespace

std::uint32_t SteadyClockSource::Milliseconds() {
  // Set on the first call, so time counts from there; the 32-bit result wraps to 0 after about
  // 49.7 days.
  static const auto start = std::chrono::steady_clock::now();
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  return static_cast<std::uint32_t>(ms.count());
}

void GameClock::Store() { now_ = Source().Milliseconds(); }

ClockSource& GameClock::Source() { return g_source ? *g_source : g_steady; }

// Returns the source set before, or null, so a caller can put it back; null selects the steady
// clock. The source is not owned and must live while it is set.
ClockSource* GameClock::SetSource(ClockSource* source) {
  ClockSource* previous = g_source;
  g_source = source;
  return previous;
}

}  // namespace qel
