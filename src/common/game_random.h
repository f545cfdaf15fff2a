#pragma once
// The one pseudo-random generator of the client. Everything random the client chooses draws from
// it, and the network link reseeds it from the server, so both sides see one sequence.
#include <cstdint>

namespace qel {

class GameRandom {
 public:
  static void Seed(std::uint32_t seed) { state_ = seed; }
  static std::uint32_t State() { return state_; }
  // Seeds from the clock (program start).
  static void Randomize();
  // A number in 0 .. range-1 (0 when range is 0).
  static std::uint32_t Below(std::uint32_t range);
  // A number in [0, 1).
  static double Unit();

 private:
  static std::uint32_t Step();
  static inline std::uint32_t state_ = 0;
};

}  // namespace qel
