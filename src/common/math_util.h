#pragma once
// Small integer helpers shared by the subsystems.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace qel {

// Greatest common divisor of two positive integers: counts down from the smaller value until
// both divide. Answers 1 when either value is below 1 (such sizes are never rescaled).
constexpr std::int32_t Math_Gcd(std::int32_t a, std::int32_t b) {
  if (a < 1 || b < 1) return 1;
  for (std::int32_t d = std::min(a, b); d > 1; --d)
    if (a % d == 0 && b % d == 0) return d;
  return 1;
}

// True when lo <= v <= hi.
constexpr bool Math_InRange(std::int64_t v, std::int64_t lo, std::int64_t hi) { return v >= lo && v <= hi; }

// v clamped to the range of a 32-bit signed number: sums and differences of amounts read from
// outside are taken in 64 bits and kept at the nearest end of what the field can hold.
constexpr std::int32_t Math_ClampToInt32(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

// Rounds to the nearest integer, halves to the even one (the current rounding mode).
inline std::int32_t Math_RoundEven(double v) { return static_cast<std::int32_t>(std::nearbyint(v)); }

}  // namespace qel
