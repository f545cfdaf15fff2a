#pragma once
// A series of hits as the fight messages carry it: a count byte, then per hit the damage (16-bit),
// the hit points after it and the maximum (32-bit each).
#include <cstdint>
#include <string>
#include <vector>

namespace qel {

struct TMultiHit {
  std::uint16_t Damage = 0;
  std::int32_t Hp = 0;
  std::int32_t MaxHp = 0;
};

// Reads a series from the front of a payload; with checked, negative hit points are a RangeError.
std::vector<TMultiHit> MultiHit_Read(std::string& payload, bool checked);

}  // namespace qel
