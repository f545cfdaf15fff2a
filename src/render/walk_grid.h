#pragma once
// The walk grid of the current map: 1,200 x 1,200 bytes, one per 16-pixel cell, row-major.
#include <cstdint>
#include <vector>

namespace qel {

class WalkGrid {
 public:
  static constexpr int kCells = 1200;     // cells per row and per column
  static constexpr int kCellPixels = 16;  // pixels per cell side

  WalkGrid() : cells_(static_cast<std::size_t>(kCells) * kCells, 0) {}

  // The cell value; a cell index outside 0..1199 in either direction raises RangeError.
  std::uint8_t Cell(int cellX, int cellY) const { return cells_[Index(cellX, cellY)]; }
  void SetCell(int cellX, int cellY, std::uint8_t value) { cells_[Index(cellX, cellY)] = value; }
  // True when the cell holding the map pixel blocks walking (values 1 and 4).
  bool IsBlockedAt(int x, int y) const;

 private:
  static std::size_t Index(int cellX, int cellY);
  std::vector<std::uint8_t> cells_;
};

// The walk grid of the current map; null before the first map is loaded.
extern WalkGrid* g_WalkGrid;

}  // namespace qel
