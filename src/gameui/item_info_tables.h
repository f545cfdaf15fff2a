#pragma once
// The item tables the item pop-ups share: the refinement attributes of each refine index and the
// plating levels of the gems.
#include <array>
#include <cstdint>

namespace qel {

// One attribute of a refinement: its attribute code (0 = none) and value.
struct RefinePair {
  std::uint16_t Code = 0;
  std::uint16_t Value = 0;
};
struct RefineEntry {
  std::array<RefinePair, 3> Pairs;
};

// Indexed by refine index 1..202 (entry 0 is empty).
extern const std::array<RefineEntry, 203> RefineTable;
// The refinement of an index; the empty entry for an index outside 1..202.
const RefineEntry& Refine_Entry(int refineIndex);

// 26 gems in five plating levels each: position i (1-based) has level i mod 5, 0 meaning 5.
extern const std::array<std::uint16_t, 130> GemPlatingTable;
// The plating level 1..5 of a gem, 0 when the id is not in the table.
int Gem_PlatingLevel(std::uint16_t itemId);

}  // namespace qel
