#pragma once
// The grids of 16-pixel cells that movement is tested against: the walk grid (what the ground and
// the up-objects block), the special walk grid (the movement test of six special maps) and the
// two layers of the occupancy grid (how many map characters stand on each cell). 1,200 x 1,200
// cells each, row-major (row x 1200 + column); a map pixel p lies in cell p div 16.
//
// Walk values: 0 free; 1 blocked; 2 is never stored (a source stamping 2 clears the cell, and a
// reader finding 2 takes it as free); 4 blocked water or special ground; 3 and 5..19 come from the
// collision atlases and object cuts and are stored as they come; 20..127 only from the extra
// collision cells. The area tests here treat exactly 1 and 4 as blocking.
#include <cstdint>
#include <vector>

#include "common/zeroed_buffer.h"

namespace qel {

// The rows of a grid that may hold values other than 0: every row outside [First, End) is all 0.
// Writers note the rows they hand out, so that clearing rewrites only those.
struct GridRows {
  int First = 0;
  int End = 0;
  void Touch(int first, int last) {
    if (First >= End) {
      First = first, End = last + 1;
      return;
    }
    if (first < First) First = first;
    if (last >= End) End = last + 1;
  }
  bool Empty() const { return First >= End; }
};

class WalkGrid {
 public:
  static constexpr int kCells = 1200;     // cells per row and per column
  static constexpr int kCellPixels = 16;  // pixels per cell side
  static constexpr std::size_t kCellCount = static_cast<std::size_t>(kCells) * kCells;

  // The cells read as 0 without being written at start (their pages are touched on first use).
  WalkGrid() : cells_(kCellCount) {}

  // The cell value; a cell index outside 0..1199 in either direction raises RangeError.
  std::uint8_t Cell(int cellX, int cellY) const { return cells_[Index(cellX, cellY)]; }
  void SetCell(int cellX, int cellY, std::uint8_t value) {
    const std::size_t at = Index(cellX, cellY);
    rows_.Touch(cellY, cellY);
    cells_[at] = value;
  }
  // True when the cell holding the map pixel blocks walking (values 1 and 4).
  bool IsBlockedAt(int x, int y) const;

  static constexpr bool InGrid(int cellX, int cellY) {
    return cellX >= 0 && cellX < kCells && cellY >= 0 && cellY < kCells;
  }
  // True when a map pixel lies on the largest map (19,200 pixels a side).
  static constexpr bool InMapPixels(int x, int y) {
    return x >= 0 && y >= 0 && x < kCells * kCellPixels && y < kCells * kCellPixels;
  }
  static constexpr bool IsBlockingValue(std::uint8_t v) { return v == 1 || v == 4; }
  // Unchecked access for loops that keep to the grid themselves.
  std::uint8_t At(int cellX, int cellY) const { return cells_[static_cast<std::size_t>(cellY) * kCells + static_cast<std::size_t>(cellX)]; }
  std::uint8_t& At(int cellX, int cellY) {
    rows_.Touch(cellY, cellY);
    return cells_[static_cast<std::size_t>(cellY) * kCells + static_cast<std::size_t>(cellX)];
  }
  // Stamps a value from a collision source: 2 clears the cell, anything else is stored.
  void Stamp(int cellX, int cellY, std::uint8_t value) { At(cellX, cellY) = value == 2 ? 0 : value; }

  // Both write back only the rows handed out for writing since the last clear: a map clears and
  // copies what it used, not the whole 1,200 rows.
  void Clear();
  void CopyFrom(const WalkGrid& other);
  const std::uint8_t* Data() const { return cells_.data(); }

 private:
  static std::size_t Index(int cellX, int cellY);
  ZeroedBuffer<std::uint8_t> cells_;
  GridRows rows_;
};

// The two counter layers: layer 1 counts the characters of kind 2 (NPC movers), layer 2 all the
// others. A character covers the 3 x 3 block centred on its cell.
class OccupancyGrid {
 public:
  static constexpr int kCells = WalkGrid::kCells;

  OccupancyGrid() : layer1_(WalkGrid::kCellCount), layer2_(WalkGrid::kCellCount) {}

  // Counter of layer 1 or 2; RangeError for another layer or a cell outside the grid.
  std::uint16_t Count(int layer, int cellX, int cellY) const;
  void SetCount(int layer, int cellX, int cellY, std::uint16_t value);
  // Unchecked reads for loops that keep to the grid themselves.
  std::uint16_t Layer1(int cellX, int cellY) const { return layer1_[Offset(cellX, cellY)]; }
  std::uint16_t Layer2(int cellX, int cellY) const { return layer2_[Offset(cellX, cellY)]; }

  // Adds 1 to (or, where it is not 0, takes 1 from) every counter of the size x size block
  // centred on the cell (columns cellX - size div 2 .. + size - 1, the same rows); cells outside
  // the grid are skipped. Counters stop at 65,535.
  void Occupy(int layer, int cellX, int cellY, int size);
  void Release(int layer, int cellX, int cellY, int size);
  void Clear();

 private:
  static std::size_t Offset(int cellX, int cellY) {
    return static_cast<std::size_t>(cellY) * kCells + static_cast<std::size_t>(cellX);
  }
  ZeroedBuffer<std::uint16_t>& Layer(int layer);
  // Notes the rows firstRow .. firstRow + size - 1 that lie in the grid.
  void TouchBlock(int firstRow, int size);
  ZeroedBuffer<std::uint16_t> layer1_;
  ZeroedBuffer<std::uint16_t> layer2_;
  GridRows rows_;  // of both layers
};

// The grids of the current map; null before MapGrids_Create.
extern WalkGrid* g_WalkGrid;
extern WalkGrid* g_SpecialWalkGrid;
extern OccupancyGrid* g_OccupancyGrid;

// Makes the process-wide grids (once; they live to the end of the run) and installs them.
void MapGrids_Create();
// Clears all four grids to 0 (the first step of every map load).
void MapGrids_Clear();

// The six maps whose movement test reads the special walk grid: 5084, 5112, 5113, 5205, 5222, 5277.
bool Grid_IsSpecialWalkMap(int mapNumber);

// Marks the two walk-grid rows below the map (header height div 16 and the next), over the map
// width, as blocked; on map 4711 also the wall closing the top-left 35 x 32 cells. Rows outside
// the grid are skipped.
void Grid_MarkMapEdge(WalkGrid& grid, int mapNumber);

// True when no cell of the size x size block centred on (cellX, cellY) fails a chosen test:
// walk value 1 or 4; layer 2 not 0; layer 1 not 0 (strict) or above 1 (not strict). Cells
// outside the grid are skipped.
bool Grid_AreaFree(int cellX, int cellY, int size, bool checkWalk, bool checkLayer2, bool checkLayer1,
                   bool layer1Strict);

// Moves a map point onto the centre (+ 8) of a free cell near it: with checkCurrent a free point
// stays; otherwise squares of growing size (from 5 x 5) are searched around it and, of the free
// cells of the first square that has any, the one farthest from the point is taken.
void Grid_SnapToFreeCell(std::int32_t& x, std::int32_t& y, bool checkCurrent, bool checkLayer2, bool checkLayer1,
                         bool layer1Strict);

}  // namespace qel
