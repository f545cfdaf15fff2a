#include "render/walk_grid.h"

#include "common/checked.h"

namespace qel {

WalkGrid* g_WalkGrid = nullptr;

std::size_t WalkGrid::Index(int cellX, int cellY) {
  return checked_index(cellY, kCells) * kCells + checked_index(cellX, kCells);
}

bool WalkGrid::IsBlockedAt(int x, int y) const {
  // Floor division keeps negative pixels out of cell 0.
  int cellX = x >= 0 ? x / kCellPixels : -1;
  int cellY = y >= 0 ? y / kCellPixels : -1;
  std::uint8_t v = Cell(cellX, cellY);
  return v == 1 || v == 4;
}

}  // namespace qel
