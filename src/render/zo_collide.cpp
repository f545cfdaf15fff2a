/*
 * Picks one map's collision cells out of a file shared by many maps, then writes them over the
 * walk grid. LoadMapCells must run before Stamp, which uses whatever Cells holds.
 */
#include "render/zo_collide.h"

#include "common/byte_io.h"
#include "common/errors.h"
#include "media/damaged_files.h"
#include "platform/paths.h"
#include "render/walk_grid.h"

namespace qel {

bool TZo_Collide::LoadMapCells(std::string_view path, std::string_view mapName) {
  Clear();
  MapNames.clear();
  const auto data = File_Read(path);
  if (!data) return false;
  try {
    ByteReader r(*data);
    const std::size_t magicLength = r.U8();
    const std::string magic = r.Str(5);
    if (magicLength != 4 || magic.substr(0, 4) != "MCPL" || r.U16() != 1) return false;
    const std::uint16_t maps = r.U16();
    std::uint64_t skip = 0;
    int found = -1;
    std::uint16_t ownCount = 0;
    for (int m = 0; m < maps; ++m) {
      const std::size_t start = r.Pos();
      const std::size_t length = r.U8();
      // The read runs past the name, so the seek goes back to the count, which fills the last two
      // of the record's 132 bytes.
      std::string name = r.Str(kMapRecordSize - 1).substr(0, length);
      r.Seek(start + 130);
      const std::uint16_t count = r.U16();
      if (found < 0 && name == mapName) {
        found = m;
        ownCount = count;
      } else if (found < 0) {
        // Cells lie after all records, in record order. If two maps with 10 and 20 cells come
        // first, 30 * 6 = 180 bytes are skipped.
        skip += count;
      }
      MapNames.push_back(std::move(name));
    }
    if (found < 0) return true;
    // The cells of the maps before it are passed over.
    if ((skip + ownCount) * kCellSize > r.Remaining()) throw ReadError("Collist.cmg: cells beyond the file");
    r.Skip(static_cast<std::size_t>(skip) * kCellSize);
    Cells.resize(ownCount);
    for (CollistCell& c : Cells) {
      c.Column = r.U16();
      c.Row = r.U16();
      c.Value = r.U16();
    }
    return true;
  } catch (const ReadError&) {
    // A failure partway may leave some cells filled; they are dropped, but the names read so far
    // stay.
    Clear();
    DamagedFile_Report(path);
    return false;
  }
}

void TZo_Collide::Stamp(WalkGrid& grid) const {
  for (const CollistCell& c : Cells) {
    if (c.Value == 0 || c.Value > 127 || !WalkGrid::InGrid(c.Column, c.Row)) continue;
    grid.At(c.Column, c.Row) = static_cast<std::uint8_t>(c.Value);
  }
}

}  // namespace qel
