#pragma once
// A clock the test moves by hand, installed as the game clock's source while it lives.
#include <cstdint>

#include "common/game_clock.h"

namespace qel::test {

class FakeClock : public ClockSource {
 public:
  explicit FakeClock(std::uint32_t start = 1000) : now_(start) { previous_ = GameClock::SetSource(this); GameClock::Store(); }
  ~FakeClock() override { GameClock::SetSource(previous_); }
  FakeClock(const FakeClock&) = delete;
  FakeClock& operator=(const FakeClock&) = delete;

  std::uint32_t Milliseconds() override { return now_; }
  // Moves the clock and stores it as the game clock (as the start of a tick does).
  void Advance(std::uint32_t ms) { now_ += ms; GameClock::Store(); }
  void Set(std::uint32_t ms) { now_ = ms; GameClock::Store(); }

 private:
  std::uint32_t now_;
  ClockSource* previous_ = nullptr;
};

}  // namespace qel::test
