#pragma once
// The prize table of the prize exchange: entries of five 32-bit values, numbered from 1.
#include <array>
#include <cstdint>
#include <vector>

namespace qel {

using TPrizeEntry = std::array<std::int32_t, 5>;

class TPrizeTable {
 public:
  std::vector<TPrizeEntry> Entries;

  // Entry n (1-based); RangeError outside.
  const TPrizeEntry& Entry(int n) const;
};

inline TPrizeTable PrizeTable;

}  // namespace qel
