/*
 * Keeps the cell grids that movement is tested against and answers whether a place is free.
 * Writers note the rows they touch in a row range, and clearing and copying work on that range
 * alone, so a write that bypassed it would survive the next clear. MapGrids_Create has to run
 * before the global pointers are of use; the clear and the area tests pass over a null grid.
 * Grid_SnapToFreeCell builds on Grid_AreaFree, which reads the walk grid and both occupancy
 * layers.
 */
#include "render/walk_grid.h"

#include <algorithm>
#include <cstring>

#include "common/checked.h"
#include "render/map_size.h"
#include "render/render_hooks.h"

namespace qel {

WalkGrid* g_WalkGrid = nullptr;
WalkGrid* g_SpecialWalkGrid = nullptr;
OccupancyGrid* g_OccupancyGrid = nullptr;

TMapSize& Map_Size() {
  static TMapSize size;
  return size;
}

// Row and column are checked separately; otherwise column 1200 of row 0 would quietly become
// column 0 of row 1. Cell (3, 2) lies at 2 * 1200 + 3 = 2403.
std::size_t WalkGrid::Index(int cellX, int cellY) {
  return checked_index(cellY, kCells) * kCells + checked_index(cellX, kCells);
}

// A pixel off the grid raises RangeError through Cell instead of giving an answer: -5 becomes cell
// -1, and 19200 becomes cell 1200.
bool WalkGrid::IsBlockedAt(int x, int y) const {
  // Floor division keeps negative pixels out of cell 0.
  int cellX = x >= 0 ? x / kCellPixels : -1;
  int cellY = y >= 0 ? y / kCellPixels : -1;
  return IsBlockingValue(Cell(cellX, cellY));
}

// With First 10 and End 13 this zeroes 3 * 1200 bytes from offset 12000. The range is emptied
// afterwards, so a second clear writes nothing.
void WalkGrid::Clear() {
  if (!rows_.Empty())
    std::memset(cells_.data() + static_cast<std::size_t>(rows_.First) * kCells, 0,
                static_cast<std::size_t>(rows_.End - rows_.First) * kCells);
  rows_ = GridRows{};
}

void WalkGrid::CopyFrom(const WalkGrid& other) {
  if (this == &other) return;
  // Outside the rows of either grid both are 0: the rows of the two together are all that differ.
  GridRows both = rows_;
  // Rows used here but not in the source must be overwritten with its zeros. Ranges 10..12 and
  // 40..41 join to 10..41. Touch takes an inclusive last row, hence End - 1.
  if (!other.rows_.Empty()) both.Touch(other.rows_.First, other.rows_.End - 1);
  if (!both.Empty())
    std::memcpy(cells_.data() + static_cast<std::size_t>(both.First) * kCells,
                other.cells_.data() + static_cast<std::size_t>(both.First) * kCells,
                static_cast<std::size_t>(both.End - both.First) * kCells);
  rows_ = other.rows_;
}

ZeroedBuffer<std::uint16_t>& OccupancyGrid::Layer(int layer) {
  if (layer == 1) return layer1_;
  if (layer == 2) return layer2_;
  throw RangeError("occupancy layer " + std::to_string(layer));
}

std::uint16_t OccupancyGrid::Count(int layer, int cellX, int cellY) const {
  if (layer != 1 && layer != 2) throw RangeError("occupancy layer " + std::to_string(layer));
  const auto& l = layer == 1 ? layer1_ : layer2_;
  return l[checked_index(cellY, kCells) * kCells + checked_index(cellX, kCells)];
}

// Layer and cell are checked before anything is written, so a failing call changes neither the row
// range nor a counter.
void OccupancyGrid::SetCount(int layer, int cellX, int cellY, std::uint16_t value) {
  auto& l = Layer(layer);
  const std::size_t at = checked_index(cellY, kCells) * kCells + checked_index(cellX, kCells);
  rows_.Touch(cellY, cellY);
  l[at] = value;
}

// Size 3 at cell 10 covers 9..11; an even size leans to the lower side, so size 4 covers 8..11.
void OccupancyGrid::Occupy(int layer, int cellX, int cellY, int size) {
  auto& l = Layer(layer);
  const int h = size / 2;
  TouchBlock(cellY - h, size);
  for (int y = cellY - h; y < cellY - h + size; ++y)
    for (int x = cellX - h; x < cellX - h + size; ++x)
      if (WalkGrid::InGrid(x, y) && l[Offset(x, y)] != 0xFFFF) ++l[Offset(x, y)];
}

// Undoes an Occupy made with the same layer, cell and size; other values would leave counts
// behind. Stopping at 0 matters when the grid was cleared in between: a wrap to 65,535 would make
// the cell look occupied.
void OccupancyGrid::Release(int layer, int cellX, int cellY, int size) {
  auto& l = Layer(layer);
  const int h = size / 2;
  TouchBlock(cellY - h, size);
  for (int y = cellY - h; y < cellY - h + size; ++y)
    for (int x = cellX - h; x < cellX - h + size; ++x)
      if (WalkGrid::InGrid(x, y) && l[Offset(x, y)] != 0) --l[Offset(x, y)];
}

// First row -1 with size 3 notes rows 0..1. A block wholly outside gives first > last and notes
// nothing. The sum is formed in 64 bits so that it cannot overflow.
void OccupancyGrid::TouchBlock(int firstRow, int size) {
  const std::int64_t first = std::max(firstRow, 0);
  const std::int64_t last = std::min<std::int64_t>(std::int64_t{firstRow} + size - 1, kCells - 1);
  if (first <= last) rows_.Touch(static_cast<int>(first), static_cast<int>(last));
}

void OccupancyGrid::Clear() {
  // Zero bytes make zero counts: one block write per layer, over the rows counted in.
  if (!rows_.Empty())
    for (auto* layer : {&layer1_, &layer2_})
      std::memset(layer->data() + Offset(0, rows_.First), 0,
                  static_cast<std::size_t>(rows_.End - rows_.First) * kCells * sizeof(std::uint16_t));
  rows_ = GridRows{};
}

// Calling it again installs the same grids and leaves their contents alone; emptying them is the
// work of MapGrids_Clear.
void MapGrids_Create() {
  // Made once and kept to the program's very end, never freed by an exit handler: a figure freed
  // at the end by another file's static releases its cells here, whatever the order of the statics.
  static WalkGrid* const walk = new WalkGrid;
  static WalkGrid* const special = new WalkGrid;
  static OccupancyGrid* const occupancy = new OccupancyGrid;
  g_WalkGrid = walk;
  g_SpecialWalkGrid = special;
  g_OccupancyGrid = occupancy;
}

void MapGrids_Clear() {
  if (g_WalkGrid) g_WalkGrid->Clear();
  if (g_SpecialWalkGrid) g_SpecialWalkGrid->Clear();
  if (g_OccupancyGrid) g_OccupancyGrid->Clear();
}

bool Grid_IsSpecialWalkMap(int mapNumber) {
  for (int m : {5084, 5112, 5113, 5205, 5222, 5277})
    if (m == mapNumber) return true;
  return false;
}

void Grid_MarkMapEdge(WalkGrid& grid, int mapNumber) {
  const TMapSize& size = Map_Size();
  const int r = size.HeaderHeight / WalkGrid::kCellPixels;
  // Steps by cell from 0, so a partly covered last column is marked too: width 100 marks columns
  // 0..6. The 64-bit counter cannot overflow when it steps past the width.
  for (std::int64_t x = 0; x < size.Width; x += WalkGrid::kCellPixels) {
    const int c = static_cast<int>(x / WalkGrid::kCellPixels);
    for (int row : {r, r + 1})
      if (WalkGrid::InGrid(c, row)) grid.At(c, row) = 1;
  }
  if (mapNumber == 4711) {
    for (int row = 0; row <= 32; ++row) grid.At(35, row) = 1;
    for (int col = 0; col <= 35; ++col) grid.At(col, 32) = 1;
  }
}

// A grid that does not exist passes its tests. Near the edge fewer cells count: size 3 at (0, 0)
// looks at four cells. In layer 1 a count of 1 passes unless layer1Strict is set; a count of 2
// fails either way.
bool Grid_AreaFree(int cellX, int cellY, int size, bool checkWalk, bool checkLayer2, bool checkLayer1,
                   bool layer1Strict) {
  const WalkGrid* walk = g_WalkGrid;
  const OccupancyGrid* occ = g_OccupancyGrid;
  const int h = size / 2;
  for (int i = 0; i < size; ++i) {
    for (int j = 0; j < size; ++j) {
      const int x = cellX - h + i, y = cellY - h + j;
      if (!WalkGrid::InGrid(x, y)) continue;
      if (checkWalk && walk && WalkGrid::IsBlockingValue(walk->At(x, y))) return false;
      if (checkLayer2 && occ && occ->Layer2(x, y) != 0) return false;
      if (checkLayer1 && occ && occ->Layer1(x, y) > (layer1Strict ? 0 : 1)) return false;
    }
  }
  return true;
}

// x and y are changed only when a cell is found; a point off the map, or a search without result,
// leaves them as they were.
void Grid_SnapToFreeCell(std::int32_t& x, std::int32_t& y, bool checkCurrent, bool checkLayer2, bool checkLayer1,
                         bool layer1Strict) {
  const TMapSize& size = Map_Size();
  const int cx = x / WalkGrid::kCellPixels, cy = y / WalkGrid::kCellPixels;
  if (y > size.ScrollHeight || x > size.Width) return;
  // A point more than a cell left of or above the map has no cell to search around.
  if (cx < 0 || cy < 0) return;
  const WalkGrid* walk = g_WalkGrid;
  auto walkAt = [walk](int gx, int gy) -> std::uint8_t { return walk ? walk->At(gx, gy) : 0; };

  if (checkCurrent && WalkGrid::InGrid(cx, cy)) {
    const std::uint8_t v = walkAt(cx, cy);
    const bool layer1Ok = !checkLayer1 || layer1Strict || !g_OccupancyGrid || g_OccupancyGrid->Layer1(cx, cy) <= 1;
    // A point on a cell with another value, such as 3, is moved although Grid_AreaFree would not
    // call that cell blocked.
    if ((v == 0 || v == 2) && x >= 0 && x <= size.Width && y >= 0 && y <= size.ScrollHeight && layer1Ok) return;
  }

  const int last = std::max(WalkGrid::kCells - 1 - cx, cx);
  for (int s = 5; s <= last; ++s) {
    const int h = s / 2;
    bool found = false;
    std::int64_t bestDistance = 0;
    std::int32_t bestX = 0, bestY = 0;
    for (int i = 0; i < s; ++i) {
      for (int j = 0; j < s; ++j) {
        const int gx = cx - h + i, gy = cy - h + j;
        // The cell itself must hold exactly 0, while its 3 x 3 surroundings need only pass the
        // chosen tests.
        if (!WalkGrid::InGrid(gx, gy) || walkAt(gx, gy) != 0) continue;
        if (!Grid_AreaFree(gx, gy, 3, checkCurrent, checkLayer2, checkLayer1, layer1Strict)) continue;
        const std::int32_t px = gx * WalkGrid::kCellPixels + 8, py = gy * WalkGrid::kCellPixels + 8;
        if (Render_Scene().OutsideInnerArea(px, py)) continue;
        if (px < 0 || px > size.Width || py < 0 || py > size.ScrollHeight) continue;
        const std::int64_t dx = px - x, dy = py - y;
        const std::int64_t d = dx * dx + dy * dy;
        // Squared distances are enough for comparing. Ties keep the cell found first: from (168,
        // 168) on open ground the 5 x 5 square has four corners at 32 * 32 + 32 * 32 = 2048, and
        // (136, 136) is taken.
        if (!found || d > bestDistance) {
          found = true;
          bestDistance = d;
          bestX = px;
          bestY = py;
        }
      }
    }
    if (found) {
      x = bestX;
      y = bestY;
      return;
    }
  }
}

}  // namespace qel
