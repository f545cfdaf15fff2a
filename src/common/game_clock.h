#pragma once
// The game clock: unsigned 32-bit milliseconds of a monotonic clock, stored once at the start of
// every tick and unchanged during the tick. Stamps are compared by unsigned difference, so the
// wrap after 49 days is harmless.
#include <cstdint>

namespace qel {

// Where the clock reads its milliseconds; tests install a fake.
class ClockSource {
 public:
  virtual ~ClockSource() = default;
  virtual std::uint32_t Milliseconds() = 0;
};

// Monotonic milliseconds since the first reading in this process.
class SteadyClockSource : public ClockSource {
 public:
  std::uint32_t Milliseconds() override;
};

class GameClock {
 public:
  // The value stored at the start of the current tick.
  static std::uint32_t Now() { return now_; }
  // Reads the source once; called at the start of every tick.
  static void Store();
  // Sets the stored value directly (tests, and the shell before the first tick).
  static void Set(std::uint32_t ms) { now_ = ms; }
  // Milliseconds since a stamp taken from the clock.
  static std::uint32_t Since(std::uint32_t stamp) { return now_ - stamp; }
  // The source in use; never null.
  static ClockSource& Source();
  // Installs a source (null restores the steady clock) and returns the previous one.
  static ClockSource* SetSource(ClockSource* source);

 private:
  static inline std::uint32_t now_ = 0;
};

}  // namespace qel
