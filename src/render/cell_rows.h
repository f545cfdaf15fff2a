#pragma once
// Row kernels of the walk grid. They check nothing: the caller has checked that the row lies
// inside the grid and the pattern.
#include <cstddef>
#include <cstdint>

namespace qel {

// Stamps a row of an up-object's collision pattern onto a row of walk cells: pattern value 2
// clears a cell; values 1 and 3..19 are written unless the cell holds 1, 4 or 6..19 already; 0
// and values above 19 leave the cell.
void CellRow_StampPattern(std::uint8_t* cells, const std::uint8_t* pattern, std::size_t count);

}  // namespace qel
