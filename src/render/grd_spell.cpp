/*
 * Keeps a map's ground as layers of 48-pixel squares, with coast and mountain overlays in larger
 * tiles, and turns them into pictures and walk collisions. Rooms are pasted into layer 1,
 * BuildCoastLayer derives the coast from it, and ComposeLayer copies it, with a variant layer on
 * top, into layer 0, which drawing, collision and type queries read. Layers and overlays track the
 * rectangle written so far, so clearing and scanning can stop there. Composed squares are reused
 * while their inputs stay the same, unless ComposeEveryFrame is set.
 */
#include "render/grd_spell.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "common/checked.h"
#include "render/render_hooks.h"
#include "render/walk_grid.h"

namespace qel {

// While this is null, Ground_IsWaterAt and Ground_IsSpecialAt answer false.
CGrdSpell* g_GrdSpell = nullptr;

// Entry 0 has no corner and no column; entries 1 to 15 have column entry - 1. Each of the 16
// corner sets occurs once, in the order TL, TR, BR, BL, so the inverse table below is filled
// without gaps.
const std::array<CellTypeEntry, 16> CellTypeTable = {{
    {-1, {0, 0, 0, 0}},
    {0, {1, 1, 1, 1}},
    {1, {1, 0, 0, 0}},
    {2, {0, 1, 0, 0}},
    {3, {0, 0, 1, 0}},
    {4, {0, 0, 0, 1}},
    {5, {1, 0, 1, 0}},
    {6, {0, 1, 0, 1}},
    {7, {1, 1, 0, 0}},
    {8, {0, 1, 1, 0}},
    {9, {0, 0, 1, 1}},
    {10, {1, 0, 0, 1}},
    {11, {1, 1, 1, 0}},
    {12, {0, 1, 1, 1}},
    {13, {1, 0, 1, 1}},
    {14, {1, 1, 0, 1}},
}};

namespace {

// The table entry of each set of corner flags (bit 0 TL, 1 TR, 2 BR, 3 BL).
std::array<std::uint8_t, 16> CoastEntriesByCorners() {
  std::array<std::uint8_t, 16> out{};
  for (std::size_t i = 0; i < CellTypeTable.size(); ++i) {
    const auto& c = CellTypeTable[i].Corners;
    // TR and BR, for example, give 2 | 4 = 6, and out[6] becomes 9, the entry with column 8.
    out[static_cast<std::size_t>(c[0] | c[1] << 1 | c[2] << 2 | c[3] << 3)] = static_cast<std::uint8_t>(i);
  }
  return out;
}
const std::array<std::uint8_t, 16> kCoastEntryByCorners = CoastEntriesByCorners();

}  // namespace

int CellType_Find(bool tl, bool tr, bool br, bool bl) {
  return kCoastEntryByCorners[static_cast<std::size_t>(tl | tr << 1 | br << 2 | bl << 3)];
}

int CellType_Column(std::uint8_t pattern) {
  if (pattern == 0) return -1;
  // Patterns above 15 wrap round to entries 1 to 15, never to the empty entry 0: 15 and 30 give
  // entry 15 (column 14), 16 gives entry 1 (column 0).
  const int entry = pattern % 15 == 0 ? 15 : pattern % 15;
  return CellTypeTable[static_cast<std::size_t>(entry)].Column;
}

bool Ground_IsWaterType(int type) { return type >= 100 && type <= 104; }

bool Ground_IsBlockedType(int type) { return Ground_IsWaterType(type) || type == 41 || type == 43 || type == 48; }

// A bubble sort over the types read as signed bytes, so 254 comes before 0. A swap needs a
// strictly smaller type, so equal ones keep the order in which they were found.
void Ground_SortNeighbours(GroundNeighbour* list, int count) {
  auto type = [](const GroundNeighbour& e) { return static_cast<std::int8_t>(e.Type); };
  for (int i = 0; i < count - 1; ++i)
    for (int j = 0; j < count - 1 - i; ++j)
      if (type(list[j + 1]) < type(list[j])) std::swap(list[j], list[j + 1]);
}

// Lists the squares around (column, row) whose signed type is above type, from low to high. The
// list needs room for highIndex entries, or nine if that is less. Once it is full the rest are
// dropped before sorting, so scan order, not type, decides which stay.
int Ground_HigherNeighbours(const std::array<std::uint16_t, 9>& around, int column, int row, int type, int highIndex,
                            GroundNeighbour* list) {
  if (type == -1) return 0;
  // Every place around a square away from the edges lies inside the squares.
  const bool inside = column >= 1 && column <= SingleSpell::kSide - 2 && row >= 1 && row <= SingleSpell::kSide - 2;
  int count = 0;
  for (int q = 0; q < 9; ++q) {
    // Places outside the map are 0 in around. For a negative type such as -2 that 0 would count as
    // a higher neighbour, so near an edge the position itself is tested.
    if (!inside) {
      const int c = column - 1 + q % 3, r = row - 1 + q / 3;
      if (c < 0 || c >= SingleSpell::kSide || r < 0 || r >= SingleSpell::kSide) continue;
    }
    const std::uint16_t square = around[static_cast<std::size_t>(q)];
    const auto neighbourType = static_cast<std::uint8_t>(square >> 8);
    if (static_cast<std::int8_t>(neighbourType) <= type || count >= highIndex) continue;
    // The position is counted from the end: the top-left square (q = 0) becomes 8, the one to the
    // right (q = 5) becomes 3.
    list[count++] = GroundNeighbour{neighbourType, static_cast<std::uint8_t>(square), static_cast<std::uint8_t>(8 - q)};
  }
  if (count > 0) Ground_SortNeighbours(list, count);
  return count;
}

namespace {

// type << 8 | variant of the nine squares around a column of the layer-0 rows above, at and below
// it (SingleSpell::RowsAround), row by row from the top-left; 0 where a square lies outside.
std::array<std::uint16_t, 9> AroundFrom(const std::array<const GroundCell*, 3>& lines, int column) {
  std::array<std::uint16_t, 9> around{};
  for (std::size_t k = 0; k < 3; ++k) {
    // RowsAround gives null above the first row and below the last; those three places stay 0.
    if (!lines[k]) continue;
    for (int d = 0; d < 3; ++d) {
      const int c = column - 1 + d;
      if (c < 0 || c >= SingleSpell::kSide) continue;
      const GroundCell& cell = lines[k][c];
      around[k * 3 + static_cast<std::size_t>(d)] = static_cast<std::uint16_t>(cell.Type << 8 | cell.Variant);
    }
  }
  return around;
}

}  // namespace

// ---- SingleSpell ----

namespace {

constexpr std::size_t kGroundPlane = static_cast<std::size_t>(SingleSpell::kSide) * SingleSpell::kSide;

// Fills count squares with one value, in block copies after the first few.
void FillGroundCells(GroundCell* first, std::size_t count, GroundCell value) {
  const std::size_t head = std::min<std::size_t>(count, SingleSpell::kSide);
  for (std::size_t i = 0; i < head; ++i) first[i] = value;
  // With 400 squares a side, 1000 squares take 400 by loop, then copies of 400 and 200.
  for (std::size_t done = head; done < count;) {
    // The filled part copied behind itself: the two never overlap.
    const std::size_t n = std::min(done, count - done);
    std::memcpy(first + done, first, n * sizeof(GroundCell));
    done += n;
  }
}

}  // namespace

// Sets how many layers are in use and empties them: layer 0 to firstType, the rest to 254. Storage
// is not given back when n shrinks; a layer left out keeps its squares until a later call takes it
// in again and empties it.
void SingleSpell::SetLayerCount(int n, std::uint8_t firstType) {
  if (n < 1 || n > 256) throw RangeError("ground layer count " + std::to_string(n));
  const auto layers = static_cast<std::size_t>(n);
  const std::size_t made = extents_.size();
  if (layers > made) {
    // The new layers are made empty whole; the ones made before are emptied below.
    cells_.resize(layers * kGroundPlane);
    FillGroundCells(cells_.data() + made * kGroundPlane, (layers - made) * kGroundPlane, GroundCell{0, 254});
    extents_.resize(layers);
  }
  layers_ = n;
  // Covers the layers that existed before and are in use now. Layer 0 is taken in even on the
  // first call, when made is 0, since the fill above gave it 254 and not firstType.
  for (std::size_t layer = 0; layer < std::max<std::size_t>(1, std::min(layers, made)); ++layer) {
    const std::uint8_t type = layer == 0 ? firstType : 254;
    Extent& e = extents_[layer];
    for (int r = 0; r < e.Rows; ++r)
      FillGroundCells(&cells_[Index(static_cast<int>(layer), 0, r)], static_cast<std::size_t>(e.Columns), GroundCell{0, type});
    // FillOutside reads the old Rows and Columns, so the extent is set back only after it. With an
    // unchanged type the squares outside already hold the right value.
    if (e.Type != type) FillOutside(layer, type);
    e = Extent{0, 0, type};
  }
}

// Sets back types alone. Variants in the written rectangle stay, so the extents are not shrunk:
// they must go on covering every square that differs from the blank one.
void SingleSpell::ResetTypes() {
  for (std::size_t layer = 0; layer < static_cast<std::size_t>(layers_); ++layer) {
    const std::uint8_t type = layer == 0 ? 0 : 254;
    Extent& e = extents_[layer];
    for (int r = 0; r < e.Rows; ++r) {
      GroundCell* row = &cells_[Index(static_cast<int>(layer), 0, r)];
      for (int c = 0; c < e.Columns; ++c) row[c].Type = type;
    }
    if (e.Type != type) FillOutside(layer, type);
  }
}

// Restores the rule the extents stand for: each square outside Rows x Columns is {0, Type}.
// Clearing, collision and picture scans rely on it to skip those squares.
void SingleSpell::FillOutside(std::size_t layer, std::uint8_t type) {
  Extent& e = extents_[layer];
  const int l = static_cast<int>(layer);
  // The pointer is moved by Columns rather than asked from Index, as Columns can be kSide, one
  // past the last column; the fill is then empty.
  for (int r = 0; r < e.Rows; ++r)
    FillGroundCells(&cells_[Index(l, 0, r)] + e.Columns, static_cast<std::size_t>(kSide - e.Columns), GroundCell{0, type});
  if (e.Rows < kSide)
    FillGroundCells(&cells_[Index(l, 0, e.Rows)], static_cast<std::size_t>(kSide - e.Rows) * kSide, GroundCell{0, type});
  e.Type = type;
}

std::size_t SingleSpell::Index(int layer, int column, int row) const {
  // Layer by layer, row by row: with 400 squares a side, layer 1, row 2, column 3 is at (1 * 400 +
  // 2) * 400 + 3 = 160803.
  return (checked_index(layer, static_cast<std::size_t>(layers_)) * kSide + checked_index(row, kSide)) * kSide +
         checked_index(column, kSide);
}

// The extent is one rectangle from the top-left corner: a single write at column 5, row 2 makes it
// 6 columns by 3 rows.
void SingleSpell::Touch(std::size_t layer, int column, int row) {
  Extent& e = extents_[layer];
  e.Rows = std::max(e.Rows, row + 1);
  e.Columns = std::max(e.Columns, column + 1);
}

// Hands out a writable square, so it counts as written even if the caller just reads it. Reading
// through the const overload keeps the extent small.
GroundCell& SingleSpell::Cell(int layer, int column, int row) {
  const std::size_t at = Index(layer, column, row);
  Touch(static_cast<std::size_t>(layer), column, row);
  return cells_[at];
}

const GroundCell& SingleSpell::Cell(int layer, int column, int row) const { return cells_[Index(layer, column, row)]; }

const SingleSpell::Extent& SingleSpell::Written(int layer) const {
  return extents_[checked_index(layer, static_cast<std::size_t>(layers_))];
}

// The caller states how many columns from the left it will write. Squares written past that are
// not covered by the extent, and later clears would miss them.
GroundCell* SingleSpell::Row(int layer, int row, int columns) {
  const std::size_t at = Index(layer, 0, row);
  if (columns > 0) Touch(static_cast<std::size_t>(layer), std::min(columns, kSide) - 1, row);
  return &cells_[at];
}

std::array<const GroundCell*, 3> SingleSpell::RowsAround(int row) const {
  std::array<const GroundCell*, 3> lines{};
  for (int k = 0; k < 3; ++k) {
    const int r = row - 1 + k;
    if (r >= 0 && r < kSide) lines[static_cast<std::size_t>(k)] = Row(0, r);
  }
  return lines;
}

// The type compared comes from the given layer, while the neighbours come from layer 0.
int SingleSpell::CollectHigherNeighbours(int column, int row, int layer, int highIndex, GroundNeighbour* list) const {
  return Ground_HigherNeighbours(AroundFrom(RowsAround(row), column), column, row,
                                 GetLayerType(layer, column, row), highIndex, list);
}

// ---- UnionSpell ----

void UnionSpell::SetScale(int scale) {
  if (scale < 1) throw RangeError("overlay scale " + std::to_string(scale));
  scale_ = scale;
  tile_ = 48 * scale;
  // Two more than the whole tiles of an 800 x 600 view, for those cut at either edge. Scale 2
  // gives 96-pixel tiles, 10 across, 8 down and 200 a side; scale 4 gives 192, 6, 5 and 100.
  across_ = 800 / tile_ + 2;
  down_ = 600 / tile_ + 2;
  perSide_ = kSide / scale;
  Clear();
}

void UnionSpell::Clear() {
  for (int r = 0; r < writtenRows_; ++r) {
    const std::size_t at = static_cast<std::size_t>(r) * kSide;
    std::fill_n(pattern_.begin() + static_cast<std::ptrdiff_t>(at), writtenColumns_, std::uint8_t{0});
    std::fill_n(variant_.begin() + static_cast<std::ptrdiff_t>(at), writtenColumns_, std::uint8_t{0});
  }
  writtenRows_ = writtenColumns_ = 0;
}

// Rows are kSide apart at every scale; perSide_ does not enter the address.
std::size_t UnionSpell::Index(int column, int row) {
  return checked_index(row, kSide) * kSide + checked_index(column, kSide);
}

std::size_t UnionSpell::Touch(int column, int row) {
  const std::size_t at = Index(column, row);
  writtenRows_ = std::max(writtenRows_, row + 1);
  writtenColumns_ = std::max(writtenColumns_, column + 1);
  return at;
}

// The non-const overloads count the tile as written, even for a read or a 0; the const ones leave
// the bounds alone.
std::uint8_t& UnionSpell::Pattern(int column, int row) { return pattern_[Touch(column, row)]; }
std::uint8_t& UnionSpell::Variant(int column, int row) { return variant_[Touch(column, row)]; }
std::uint8_t UnionSpell::Pattern(int column, int row) const { return pattern_[Index(column, row)]; }
std::uint8_t UnionSpell::Variant(int column, int row) const { return variant_[Index(column, row)]; }

UnionSpell::Frame UnionSpell::GetFrame(int column, int row) const {
  const std::uint8_t v = Pattern(column, row);
  if (v == 0) return {};
  return {CellType_Column(v), Variant(column, row)};
}

TRect UnionSpell::GetFrameRect(int column, int row) const {
  const Frame f = GetFrame(column, row);
  if (f.Column < 0) return {};
  // Frame rows wrap at 960 pixels: with 96-pixel tiles, variant 11 is at 1056 % 960 = 96, the same
  // as variant 1.
  const int left = f.Column * tile_, top = (f.Row * tile_) % 960;
  return Rect(left, top, left + tile_, top + tile_);
}

// Takes map pixels and gives the top-left 16-pixel cell of the tile's frame, the same for every
// point of the tile. With 96-pixel tiles, pattern 3 and variant 1 give column 192 / 16 = 12 and
// row 6.
UnionSpell::Frame UnionSpell::GetAtlasCell(int x, int y) const {
  const TRect r = GetFrameRect(x / tile_, y / tile_);
  return {r.Left / 16, r.Top / 16};
}

void UnionSpell::DrawOverlay(int viewX, int viewY, int pictureIndex, CGrdImage& image) {
  if (pictureIndex == CGrdImage::kNone) return;  // the archives lack the overlay picture
  auto limit = [this](int v) { return std::clamp(v, 0, perSide_); };
  const int c0 = viewX / tile_, r0 = viewY / tile_;
  const int c1 = limit(c0 + across_), r1 = limit(r0 + down_);
  for (int r = limit(r0); r < r1; ++r) {
    for (int c = limit(c0); c < c1; ++c) {
      // Read from the array, since this method is not const and Pattern() would mark the tile as
      // written.
      const std::uint8_t v = pattern_[static_cast<std::size_t>(r) * kSide + static_cast<std::size_t>(c)];
      if (v == 0 || v == 1) continue;
      const Frame f = GetFrame(c, r);
      image.DrawOverlayFrame(pictureIndex, c * tile_ - viewX, r * tile_ - viewY, f.Column, f.Row);
    }
  }
}

// ---- CGrdSpell ----

CGrdSpell::CGrdSpell(Twb_PlusCachePicDB& cache, Twb_PlainPic* target)
    : image_(std::make_unique<CGrdImage>(cache, target)) {
  // StampCollision's table repeats these scales as tile sizes of 192 and 96 pixels, so they must
  // change together.
  Mountain.SetScale(4);
  Coast.SetScale(2);
  Layers.SetLayerCount(2, 0);
  image_->BuildPictureIndex();
}

// SetScale is called again for the Clear it ends with.
void CGrdSpell::Reset() {
  Mountain.SetScale(4);
  Coast.SetScale(2);
  Layers.ResetTypes();
}

// Turns the water squares of layer 1 into coast tiles, so the rooms must be in place first. Sizes
// are rounded up: 5 rows make 3 tile rows, the last one also reading row 5.
void CGrdSpell::BuildCoastLayer(int rows, int columns) {
  if (Layers.LayerCount() < 2) return;
  // A tile covers 2 x 2 squares: the tiles that reach into the given squares.
  const int tileRows = std::clamp((rows + 1) / 2, 0, SingleSpell::kSide / 2);
  const int tileColumns = std::clamp((columns + 1) / 2, 0, SingleSpell::kSide / 2);
  for (int i = 0; i < tileRows; ++i) {
    const GroundCell* top = std::as_const(Layers).Row(1, 2 * i);
    const GroundCell* bottom = std::as_const(Layers).Row(1, 2 * i + 1);
    for (int j = 0; j < tileColumns; ++j) {
      const GroundCell* corners[4] = {&top[2 * j], &top[2 * j + 1], &bottom[2 * j + 1], &bottom[2 * j]};
      bool flags[4];
      int k = -1;
      for (int n = 0; n < 4; ++n) {
        flags[n] = Ground_IsWaterType(static_cast<std::int8_t>(corners[n]->Type));
        // The last water corner in the order TL, TR, BR, BL gives the variant: water at TR and BR
        // makes pattern 9 and takes BR's variant.
        if (flags[n]) k = n;
      }
      const int p = CellType_Find(flags[0], flags[1], flags[2], flags[3]);
      // Stored even when 0, so a tile that held coast before loses it.
      Coast.Pattern(j, i) = static_cast<std::uint8_t>(p);
      // Variants above 4 (the coast picture has 5 rows) are taken as 4.
      if (p != 0 && p != 1) Coast.Variant(j, i) = std::min<std::uint8_t>(corners[k]->Variant, 4);
    }
  }
}

// Rebuilds layer 0 from layer 1 with the given layer's squares over it, so it has to run again
// after layer 1 changes. MapWidth and MapHeight must be set. Layer 0 or 1 gives plain layer 1: for
// 0, the row laid over is the one just copied.
void CGrdSpell::ComposeLayer(int layer) {
  if (layer < 0 || layer > LayerCountValue || layer >= Layers.LayerCount() || Layers.LayerCount() < 2) return;
  // The squares of the map, at most the 400 x 400 of the layers.
  const int lastRow = std::min(MapHeight / 48, SingleSpell::kSide - 1);
  const int lastColumn = std::min(MapWidth / 48, SingleSpell::kSide - 1);
  for (int r = 0; r <= lastRow; ++r) {
    GroundCell* shown = Layers.Row(0, r, lastColumn + 1);
    std::memcpy(shown, std::as_const(Layers).Row(1, r),
                static_cast<std::size_t>(lastColumn + 1) * sizeof(GroundCell));
    if (layer == 1) continue;
    const GroundCell* variant = std::as_const(Layers).Row(layer, r);
    // Types 0 and 254 (-2 when signed) are holes through which layer 1 shows.
    for (int c = 0; c <= lastColumn; ++c)
      if (static_cast<std::int8_t>(variant[c].Type) >= 1) shown[c] = variant[c];
  }
}

// Copies a list of cells, row by row, into the room's place in layer 1; last is the index of the
// final cell, not a count. Bounds are checked before the first write, so a rejected room leaves
// the ground as it was.
void CGrdSpell::PasteRoomCells(int roomColumn, int roomRow, int last, std::span<const GroundCell> cells,
                               int roomHeight, int roomWidth) {
  if (roomHeight == 0 || roomWidth == 0) return;
  if (last < 0) return;
  if (roomHeight < 0 || roomWidth < 0 || static_cast<std::size_t>(last) >= cells.size())
    throw RangeError("room cells outside the list");
  // The 64-bit products keep large room numbers from overflowing before the test.
  const std::int64_t lastRow = std::int64_t{roomRow} * roomHeight + last / roomWidth;
  const std::int64_t lastColumn = std::int64_t{roomColumn} * roomWidth + std::min(last, roomWidth - 1);
  if (roomRow < 0 || roomColumn < 0 || lastRow >= SingleSpell::kSide || lastColumn >= SingleSpell::kSide)
    throw RangeError("room cells outside the ground");
  // A room row at a time: its cells go to one row of the layer.
  const int left = roomColumn * roomWidth, top = roomRow * roomHeight;
  for (int first = 0; first <= last; first += roomWidth) {
    // The last row may be short: width 10 and last 24 copy 10, 10 and 5 cells.
    const int n = std::min(roomWidth, last + 1 - first);
    GroundCell* row = Layers.Row(1, top + first / roomWidth, left + n);
    std::copy_n(cells.begin() + first, n, row + left);
  }
}

// Stamps the coast and mountain blocks from their atlases into grid, then marks the blocking
// squares of layer 0, so the overlays and ComposeLayer come before it. On a special walk map those
// squares go to g_SpecialWalkGrid, which first takes a copy of grid; a separate grid then gets the
// overlay stamps alone.
void CGrdSpell::StampCollision(WalkGrid& grid, std::uint8_t blockValue) {
  struct Overlay {
    UnionSpell& spell;
    const TCollisionAtlas& atlas;
    int cells, tilePixels, tiles, limit;
  };
  // Per overlay: cells per tile side, tile pixels, tiles per map side and the highest atlas value
  // stamped. A 96-pixel tile is 6 cells of 16 pixels.
  const Overlay overlays[2] = {{Coast, Atlas96, 6, 96, 200, 19}, {Mountain, Atlas192, 12, 192, 100, 14}};
  for (const Overlay& o : overlays) {
    if (o.atlas.Cells.size() != static_cast<std::size_t>(o.atlas.Rows) * static_cast<std::size_t>(o.atlas.Columns))
      continue;
    // Tiles of pattern 0 stamp the atlas's top-left block: where that block stamps nothing they
    // are passed over, and so are the tiles beyond the written ones (all of pattern 0).
    bool blankStamps = false;
    for (int i = 0; i < std::min(o.cells, o.atlas.Rows) && !blankStamps; ++i)
      for (int j = 0; j < std::min(o.cells, o.atlas.Columns) && !blankStamps; ++j) {
        const std::uint8_t a = o.atlas.At(i, j);
        blankStamps = a >= 1 && a <= o.limit;
      }
    // Bound as const so that Pattern and Variant read without growing the written bounds.
    const UnionSpell& spell = o.spell;
    const int rows = blankStamps ? o.tiles : std::min(o.tiles, spell.WrittenRows());
    const int columns = blankStamps ? o.tiles : std::min(o.tiles, spell.WrittenColumns());
    for (int ty = 0; ty < rows; ++ty) {
      for (int tx = 0; tx < columns; ++tx) {
        const std::uint8_t v = spell.Pattern(tx, ty);
        if (v == 0 && !blankStamps) continue;
        int blockRow = 0, blockColumn = 0;
        if (v != 0) {
          blockColumn = CellType_Column(v) * o.cells;
          // For the coast, pattern 3 and variant 12 start at column 2 * 6 = 12 and row 1152 % 960
          // / 16 = 12.
          blockRow = (spell.Variant(tx, ty) * o.tilePixels) % 960 / 16;
        }
        for (int i = 0; i < o.cells; ++i) {
          if (blockRow + i >= o.atlas.Rows) break;
          for (int j = 0; j < o.cells; ++j) {
            if (blockColumn + j >= o.atlas.Columns) break;
            const std::uint8_t a = o.atlas.At(blockRow + i, blockColumn + j);
            if (a >= 1 && a <= o.limit) grid.Stamp(tx * o.cells + j, ty * o.cells + i, a);
          }
        }
      }
    }
  }

  WalkGrid* target = &grid;
  if (Grid_IsSpecialWalkMap(Render_OwnCharacter().MapNo(0))) {
    target = g_SpecialWalkGrid;
    if (!target) return;
    if (target != &grid) target->CopyFrom(grid);
  }
  // Each square covers 3 x 3 cells of the grid.
  constexpr int kCellsPerSquare = WalkGrid::kCells / SingleSpell::kSide;
  static_assert(kCellsPerSquare * SingleSpell::kSide == WalkGrid::kCells && kCellsPerSquare * WalkGrid::kCellPixels == 48);
  // The squares beyond the written part of layer 0 all hold one type: passed over unless it blocks.
  const SingleSpell::Extent& shown = Layers.Written(0);
  const bool blankBlocks = Ground_IsBlockedType(static_cast<std::int8_t>(shown.Type));
  const int rows = blankBlocks ? SingleSpell::kSide : std::min(shown.Rows, SingleSpell::kSide);
  const int columns = blankBlocks ? SingleSpell::kSide : std::min(shown.Columns, SingleSpell::kSide);
  for (int r = 0; r < rows; ++r) {
    const GroundCell* row = std::as_const(Layers).Row(0, r);
    for (int c = 0; c < columns; ++c) {
      if (!Ground_IsBlockedType(static_cast<std::int8_t>(row[c].Type))) continue;
      // Overwrites what the overlays stamped: the square at column 2, row 1 sets cells 6 to 8
      // across and 3 to 5 down.
      for (int i = 0; i < kCellsPerSquare; ++i)
        for (int j = 0; j < kCellsPerSquare; ++j) target->At(c * kCellsPerSquare + j, r * kCellsPerSquare + i) = blockValue;
    }
  }
}

// Each water type steps through 0, 1, 2 and back to 0. DrawSquares uses the value as an index into
// a cell's three frames, so it must stay in that range.
void CGrdSpell::AnimateWater() {
  for (std::int32_t& f : image_->WaterFrame) f = f + 1 > 2 ? 0 : f + 1;
}

void CGrdSpell::DrawGround(int viewX, int viewY) {
  // Comes first, so that the cache window starts at the square DrawSquares counts its cells from.
  image_->Cache().ScrollTo(viewX / 48, viewY / 48);
  DrawSquares(viewX, viewY);
  Coast.DrawOverlay(viewX, viewY, image_->CoastIndex(), *image_);
  Mountain.DrawOverlay(viewX, viewY, image_->MountIndex(), *image_);
}

namespace {

// The compose source of a square from the layer-0 rows above, at and below it (SingleSpell::RowsAround).
GroundComposeSource ComposeSourceFrom(const std::array<const GroundCell*, 3>& lines, int column, int row) {
  GroundComposeSource s;
  // Column and row belong to the source because ComposeFrom passes on a place derived from them: a
  // cell reused for another square must not pass as current just because the neighbours are equal.
  s.Column = column;
  s.Row = row;
  s.Around = AroundFrom(lines, column);
  return s;
}

}  // namespace

void CGrdSpell::DrawSquares(int viewX, int viewY) {
  auto limit = [](std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, 0, SingleSpell::kSide)); };
  const int c0 = limit(viewX / 48), r0 = limit(viewY / 48);
  // Bounded by the cache size, since c - c0 and r - r0 index its cells.
  int c1 = limit(c0 + CGrdImage::kCacheColumns), r1 = limit(r0 + CGrdImage::kCacheRows);
  // The window is wider and taller than the screen: squares that lie wholly to the right of or
  // below the picture drawn into are neither composed nor drawn (they are composed when they come
  // into view). Without a picture the first draw reports it.
  if (const Twb_PlainPic* target = image_->DrawTarget(); target && target->Pixels()) {
    // Adding 47 rounds up: a view at 100 with an 800-pixel target gives 947 / 48 = 19, so the last
    // column is 18, covering pixels 864 to 911.
    c1 = std::min(c1, limit((std::int64_t{viewX} + target->Width() + 47) / 48));
    r1 = std::min(r1, limit((std::int64_t{viewY} + target->Height() + 47) / 48));
  }
  for (int r = r0; r < r1; ++r) {
    // The rows are looked up once for the whole row of squares.
    const std::array<const GroundCell*, 3> lines = Layers.RowsAround(r);
    for (int c = c0; c < c1; ++c) {
      const int t = static_cast<std::int8_t>(lines[1][c].Type);
      // A negative type, such as 254 read as -2, is left undrawn and its cache cell untouched.
      if (t < 0) continue;
      const int frame = Ground_IsWaterType(t) ? image_->WaterFrame[static_cast<std::size_t>(t - 100)] : 0;
      Twb_GrdGrid& cell = image_->CellAt(c - c0, r - r0);
      const std::size_t f = checked_index(frame, 3);
      const GroundComposeSource source = ComposeSourceFrom(lines, c, r);
      // Each frame has its own source, so a water square can keep all three frames composed and
      // switch between them without composing again.
      if (ComposeEveryFrame || cell.Loaded[f] != 1 || !(cell.Composed[f] == source)) {
        ComposeFrom(source, t, frame, c * 48 - viewX, r * 48 - viewY, cell);
        // Stored after composing, so a throw there does not mark the new source as done.
        cell.Composed[f] = source;
      } else {
        image_->DrawCell(cell, c * 48 - viewX, r * 48 - viewY, frame);
      }
    }
  }
}

void CGrdSpell::ComposeFrom(const GroundComposeSource& source, int type, int frame, int screenX, int screenY,
                            Twb_GrdGrid& cell) {
  GroundNeighbour list[9];
  // Eight entries are enough: the square itself is in Around but is not above its own type. Row 13
  // and column 27 are passed on below as 5 and 7, a place that repeats every 8 rows and 10
  // columns.
  const int n = Ground_HigherNeighbours(source.Around, source.Column, source.Row, type, 8, list);
  image_->ComposeTile(cell, frame, n, list, source.Row & 7, source.Column % 10, type);
  image_->DrawCell(cell, screenX, screenY, frame);
}

// Gathers which types and overlays the map uses and has the images loaded for those, so layers and
// overlays must be filled first.
void CGrdSpell::LoadUsedPictures() {
  std::array<bool, CGrdImage::kGroundTypes> usedTypes{};
  std::array<bool, 5> usedWater{};
  bool coast = false, mountain = false;
  // The type bytes present in layers 0 and 1: those of the squares written since the layers were
  // made, and the type every other square holds.
  std::array<std::array<bool, 256>, 2> present{};
  for (int layer = 0; layer < std::min(2, Layers.LayerCount()); ++layer) {
    std::array<bool, 256>& seen = present[static_cast<std::size_t>(layer)];
    const SingleSpell::Extent& written = Layers.Written(layer);
    for (int r = 0; r < written.Rows; ++r) {
      const GroundCell* row = std::as_const(Layers).Row(layer, r);
      for (int c = 0; c < written.Columns; ++c) seen[row[c].Type] = true;
    }
    // With a full extent, Type belongs to no square and must not be counted.
    if (written.Rows < SingleSpell::kSide || written.Columns < SingleSpell::kSide) seen[written.Type] = true;
  }
  for (int t = 0; t < CGrdImage::kGroundTypes; ++t) {
    const auto type = static_cast<std::size_t>(t);
    // Layer 1 counts too, since squares now covered by a variant layer can come back into layer 0
    // at the next ComposeLayer.
    usedTypes[type] = present[0][type] || present[1][type];
    // The water of layer 0.
    if (present[0][type] && Ground_IsWaterType(t)) {
      usedWater[type - 100] = true;
      coast = true;
    }
  }
  // Tiles beyond the written ones have pattern 0.
  const int mountainRows = std::min(Mountain.TilesPerSide(), Mountain.WrittenRows());
  const int mountainColumns = std::min(Mountain.TilesPerSide(), Mountain.WrittenColumns());
  for (int r = 0; r < mountainRows && !mountain; ++r)
    for (int c = 0; c < mountainColumns && !mountain; ++c) mountain = std::as_const(Mountain).Pattern(c, r) > 0;
  image_->LoadGroundImages(coast, mountain, usedTypes, usedWater);
}

int CGrdSpell::TypeAt(int x, int y) const {
  // Tested before dividing, because -1 / 48 is 0 and would fall into the first square.
  if (x < 0 || y < 0) return -1;
  const int c = x / 48, r = y / 48;
  if (c >= SingleSpell::kSide || r >= SingleSpell::kSide) return -1;
  return Layers.GetType(c, r);
}

bool Ground_IsWaterAt(int x, int y) { return g_GrdSpell && Ground_IsWaterType(g_GrdSpell->TypeAt(x, y)); }

bool Ground_IsSpecialAt(int x, int y) {
  // Without a ground the type is -1, which matches none of the types below.
  const int t = g_GrdSpell ? g_GrdSpell->TypeAt(x, y) : -1;
  return t == 41 || t == 43 || t == 48;
}

}  // namespace qel
