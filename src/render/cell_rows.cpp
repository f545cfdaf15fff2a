/*
 * Merges one pattern row into walk cells; a 2 clears even the cells that the other values may not
 * overwrite.
 */
#include "render/cell_rows.h"

namespace qel {

void CellRow_StampPattern(std::uint8_t* cells, const std::uint8_t* pattern, std::size_t count) {
  for (std::size_t x = 0; x < count; ++x) {
    const std::uint8_t v = pattern[x];
    if (v < 1 || v > 19) continue;
    std::uint8_t& cell = cells[x];
    if (v == 2) {
      cell = 0;
    } else if (!(cell == 1 || cell == 4 || (cell >= 6 && cell <= 19))) {
      cell = v;
    }
  }
}

}  // namespace qel
