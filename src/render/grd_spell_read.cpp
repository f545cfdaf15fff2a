// The ground readers of the map entries.
#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "common/errors.h"
#include "media/mrg_file.h"
#include "render/grd_spell.h"

namespace qel {

namespace {

// A count other than the buffer's size raises ReadError, so no reader goes on with a partly filled
// row. An empty buffer, as for a ground of 0 columns, returns before the archive is asked.
void ReadExactly(Twb_MrgFile& archive, int entry, std::span<std::uint8_t> buffer) {
  if (buffer.empty()) return;
  if (archive.ReadNext(entry, buffer) != static_cast<std::int32_t>(buffer.size()))
    throw ReadError("map entry ends inside its ground data");
}

// min(size div tile + 1, limit), at least 0. Map sides lie in 0..65,535 pixels.
int Count(std::int32_t size, int tile, std::int64_t limit) {
  if (size < 0 || size > 0xFFFF) throw RangeError("map side " + std::to_string(size) + " out of range");
  // With tile 48 and limit 200, a side of 4800 gives 101, a side of 9600 gives 201 cut to 200, and
  // a side of 0 still gives 1. A negative limit gives 0.
  return static_cast<int>(std::max<std::int64_t>(0, std::min<std::int64_t>(size / tile + 1, limit)));
}

}  // namespace

void CGrdSpell::ReadCells(Twb_MrgFile& archive, int entry, int rows, int columns, int layer, bool waterToBase) {
  std::vector<std::uint8_t> row(static_cast<std::size_t>(columns) * 2);
  for (int r = 0; r < rows; ++r) {
    // The whole row is read even where it lies beyond the 400 squares, because the next block
    // starts right after the last cell of this one.
    ReadExactly(archive, entry, row);
    for (int c = 0; c < columns; ++c) {
      const GroundCell cell{row[static_cast<std::size_t>(2 * c)], row[static_cast<std::size_t>(2 * c + 1)]};
      // Cells beyond the 400 x 400 squares are read and dropped.
      if (c >= SingleSpell::kSide || r >= SingleSpell::kSide) continue;
      // A water or special cell of a later block replaces the base square, and its own layer's
      // square is left as it was.
      const bool toBase = waterToBase && Ground_IsBlockedType(static_cast<std::int8_t>(cell.Type));
      Layers.Cell(toBase ? 1 : layer, c, r) = cell;
    }
  }
}

// Tiles are stored as pairs, variant byte before pattern byte, in the same row order as the cells.
void CGrdSpell::ReadMountainTiles(Twb_MrgFile& archive, int entry, int rows, int columns) {
  std::vector<std::uint8_t> row(static_cast<std::size_t>(columns) * 2);
  for (int r = 0; r < rows; ++r) {
    ReadExactly(archive, entry, row);
    for (int c = 0; c < columns; ++c) {
      if (c >= UnionSpell::kSide || r >= UnionSpell::kSide) continue;
      Mountain.Variant(c, r) = row[static_cast<std::size_t>(2 * c)];
      Mountain.Pattern(c, r) = row[static_cast<std::size_t>(2 * c + 1)];
    }
  }
}

// The writable Row notes only the n squares copied as written in layer 0. Reading layer 1 through
// as_const picks the const Row, so the copy does not widen that layer's extent.
void CGrdSpell::CopyBaseToShown(int rows, int columns) {
  const int n = std::min(columns, SingleSpell::kSide);
  for (int r = 0; r < std::min(rows, SingleSpell::kSide); ++r)
    if (n > 0)
      std::memcpy(Layers.Row(0, r, n), std::as_const(Layers).Row(1, r),
                  static_cast<std::size_t>(n) * sizeof(GroundCell));
}

void CGrdSpell::ReadGroundV1(Twb_MrgFile& archive, int entry) {
  if (Layers.LayerCount() < 2) throw RangeError("ground without a base layer");
  ReadCells(archive, entry, 200, 200, 1, false);
  std::vector<std::uint8_t> skip(200 * 200 * 2);
  // Read only to move the cursor on to the mountain planes.
  ReadExactly(archive, entry, skip);
  // Version 1 keeps the mountain tiles as two separate planes, all variants and then all patterns,
  // not as pairs.
  std::vector<std::uint8_t> plane(200 * 200);
  ReadExactly(archive, entry, plane);
  for (int r = 0; r < 200; ++r)
    for (int c = 0; c < 200; ++c) Mountain.Variant(c, r) = plane[static_cast<std::size_t>(r * 200 + c)];
  ReadExactly(archive, entry, plane);
  for (int r = 0; r < 200; ++r)
    for (int c = 0; c < 200; ++c) Mountain.Pattern(c, r) = plane[static_cast<std::size_t>(r * 200 + c)];
  BuildCoastLayer();
}

void CGrdSpell::ReadGroundV2(Twb_MrgFile& archive, int entry, std::int32_t width, std::int32_t height) {
  Reset();
  if (Layers.LayerCount() < 2) throw RangeError("ground without a base layer");
  const int rows = Count(height, 48, 200), columns = Count(width, 48, 200);
  ReadCells(archive, entry, rows, columns, 1, false);
  // 50 tiles of 192 pixels span 9600 pixels, the same as the 200 cells of 48 at most read above.
  ReadMountainTiles(archive, entry, 50, 50);
  BuildCoastLayer(rows, columns);
}

void CGrdSpell::ReadGroundV3(Twb_MrgFile& archive, int entry, std::int32_t width, std::int32_t height,
                             std::int32_t limit) {
  Reset();
  if (Layers.LayerCount() < 2) throw RangeError("ground without a base layer");
  const int rows = Count(height, 48, limit), columns = Count(width, 48, limit);
  ReadCells(archive, entry, rows, columns, 1, false);
  ReadMountainTiles(archive, entry, Count(height, 192, limit), Count(width, 192, limit));
  CopyBaseToShown(rows, columns);
  BuildCoastLayer(rows, columns);
}

// Must stay in step with the readers. Version 3 with sides of 4800 and limit 400 has 101 x 101
// cells and 26 x 26 tiles, so 2 x (10,201 + 676) = 21,754 bytes.
std::int64_t CGrdSpell::GroundBytes(std::int32_t version, std::int32_t width, std::int32_t height,
                                    std::int32_t limit, std::int32_t layerCount) {
  // Two 200 x 200 cell blocks and two 200 x 200 byte planes.
  if (version == 1) return 2 * (2 * 200 * 200) + 2 * 200 * 200;
  // Cells at most 200 x 200, and always 50 x 50 mountain tiles.
  if (version == 2) return 2 * (std::int64_t{Count(height, 48, 200)} * Count(width, 48, 200) + 50 * 50);
  const std::int64_t cells = std::int64_t{Count(height, 48, limit)} * Count(width, 48, limit);
  const std::int64_t tiles = std::int64_t{Count(height, 192, limit)} * Count(width, 192, limit);
  const std::int32_t blocks = version == 4 ? std::max(layerCount, 0) : 1;
  return 2 * (cells * blocks + tiles);
}

void CGrdSpell::ReadGroundV4(Twb_MrgFile& archive, int entry, std::int32_t width, std::int32_t height,
                             std::int32_t limit, std::int32_t layerCount) {
  // Blocks go to layers 1..layerCount, so one layer more must exist for layer 0. The test precedes
  // Reset, so a refused count leaves the present ground as it is.
  if (layerCount < 1 || layerCount > 255 || layerCount >= Layers.LayerCount())
    throw RangeError("map ground layer count " + std::to_string(layerCount));
  Reset();
  const int rows = Count(height, 48, limit), columns = Count(width, 48, limit);
  // Ascending order matters: with land 5 in block 1 and water 100 in block 3 at one place, layer 1
  // ends as 100. Read the other way round, block 1 would cover the water.
  for (int layer = 1; layer <= layerCount; ++layer) ReadCells(archive, entry, rows, columns, layer, true);
  ReadMountainTiles(archive, entry, Count(height, 192, limit), Count(width, 192, limit));
  CopyBaseToShown(rows, columns);
  BuildCoastLayer(rows, columns);
  // The casts lose nothing, since Count has already refused sides above 65,535.
  MapWidth = static_cast<std::uint16_t>(width);
  MapHeight = static_cast<std::uint16_t>(height);
}

}  // namespace qel
