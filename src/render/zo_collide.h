#pragma once
// The extra collision cells of the current map, read from upobj\Collist.cmg at every map load,
// and the named-object holder of the map set.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/object.h"

namespace qel {

class WalkGrid;

struct CollistCell {
  std::uint16_t Column = 0;
  std::uint16_t Row = 0;
  std::uint16_t Value = 0;
};

class TZo_Collide {
 public:
  static constexpr std::size_t kHeaderSize = 10;
  static constexpr std::size_t kMapRecordSize = 132;
  static constexpr std::size_t kCellSize = 6;

  // Clears, then takes the cells of the map record whose name equals the name exactly. False for
  // a missing file, a wrong header or version, or a file shorter than its counts say (no cells
  // then); true otherwise, also when no record matches.
  bool LoadMapCells(std::string_view path, std::string_view mapName);
  // Writes every cell of a value other than 0 into the grid (the low byte). Cells outside the
  // 1200 x 1200 grid or above 127 are left out.
  void Stamp(WalkGrid& grid) const;
  void Clear() { Cells.clear(); }

  int Count() const { return static_cast<int>(Cells.size()); }
  std::vector<CollistCell> Cells;
  // The map names of the last file read, in file order.
  std::vector<std::string> MapNames;
};

// Up to ten named objects; filled by nothing in this client, created and freed with the map set.
class CSingleSpecFile {
 public:
  static constexpr int kEntries = 10;
  struct Entry {
    std::string Name;
    std::unique_ptr<TObject> Object;
  };
  void Clear() {
    for (Entry& e : Entries) e = Entry{};
    Count = 0;
  }
  std::int32_t Count = 0;
  std::array<Entry, kEntries> Entries;
};

}  // namespace qel
