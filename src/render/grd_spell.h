#pragma once
// The ground of a map: 400 x 400 squares of 48 pixels in several layers (layer 0 shown, layer 1
// the base read from the map entry, layers 2.. variants composed over the base), the 96-pixel
// coast overlay built from the base's water squares, the 192-pixel mountain overlay read from the
// map entry, the per-frame ground drawing and the neighbour lists that drive the blending.
//
// Ground types are compared as signed bytes: 0..99 land, 100..104 water (3 animation frames),
// 105..109 further texture slots, 41, 43 and 48 special ground (blocked like water), 254 an empty
// square of a variant layer, 255 no ground. Squares of layer 0 with a negative type are not drawn.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "render/grd_image.h"

namespace qel {

class Twb_MrgFile;
class Twb_PlusCachePicDB;
class WalkGrid;

struct GroundCell {
  std::uint8_t Variant = 0;
  std::uint8_t Type = 0;
  bool operator==(const GroundCell&) const = default;
};

// The coast patterns: frame column and the water flags of the corners TL, TR, BR, BL.
struct CellTypeEntry {
  std::int8_t Column;
  std::uint8_t Corners[4];
};
extern const std::array<CellTypeEntry, 16> CellTypeTable;

// The entry of the four corner flags (every combination is in the table).
int CellType_Find(bool tl, bool tr, bool br, bool bl);
// The frame column of a tile pattern: entry (v mod 15, 0 read as 15); -1 for pattern 0.
int CellType_Column(std::uint8_t pattern);
bool Ground_IsWaterType(int type);
// Water types and the special types 41, 43, 48.
bool Ground_IsBlockedType(int type);
// Sorts by type, ascending, keeping the order of equal types.
void Ground_SortNeighbours(GroundNeighbour* list, int count);
// The squares around (column, row), the square itself included, whose layer-0 type is higher than
// type, from around (type << 8 | variant of the nine squares, row by row from the top-left; places
// outside the squares are passed over): scanned from the top-left (direction 8) to the
// bottom-right (direction 0), then sorted by type. Returns the count (at most highIndex); 0 for
// type -1.
int Ground_HigherNeighbours(const std::array<std::uint16_t, 9>& around, int column, int row, int type, int highIndex,
                            GroundNeighbour* list);

class SingleSpell {
 public:
  static constexpr int kSide = 400;

  // Replaces the layers by n layers of empty squares (type 254, variant 0); n is at least 1. Layer 0
  // may be made of another type at once (0: as ResetTypes leaves it).
  void SetLayerCount(int n, std::uint8_t firstType = 254);
  // Layer 0: every type 0; the other layers: every type 254; variants stay.
  void ResetTypes();
  int LayerCount() const { return layers_; }

  // Checked square access (RangeError outside the layers or the 400 x 400 squares). Squares are
  // written only through Cell and Row: they note what they hand out, so that the resets rewrite
  // square by square only the squares written since the layers were made (see Extent).
  GroundCell& Cell(int layer, int column, int row);
  const GroundCell& Cell(int layer, int column, int row) const;
  // The kSide squares of one row of a layer (RangeError outside the layers or the rows); the
  // pointer of the writable form is for the first `columns` squares.
  GroundCell* Row(int layer, int row, int columns = kSide);
  const GroundCell* Row(int layer, int row) const { return &Cell(layer, 0, row); }
  int GetType(int column, int row) const { return static_cast<std::int8_t>(Cell(0, column, row).Type); }
  int GetLayerType(int layer, int column, int row) const {
    return static_cast<std::int8_t>(Cell(layer, column, row).Type);
  }

  // The squares around (c, r), the square itself included, whose type in layer 0 is higher than
  // the square's type in the layer; scanned row by row from the top-left (direction 8) to the
  // bottom-right (direction 0), then sorted by type. Returns the count (at most 8 with the given
  // high index); 0 for a square of type -1.
  int CollectHigherNeighbours(int column, int row, int layer, int highIndex, GroundNeighbour* list) const;
  // Layer-0 rows row - 1, row and row + 1 (null where outside the squares).
  std::array<const GroundCell*, 3> RowsAround(int row) const;

  // Of one layer: the squares at rows < Rows and columns < Columns may have been written since the
  // layers were made; every other square is {0, Type}.
  struct Extent {
    int Rows = 0;
    int Columns = 0;
    std::uint8_t Type = 254;
  };
  // The extent of a layer (RangeError outside the layers).
  const Extent& Written(int layer) const;

 private:
  std::size_t Index(int layer, int column, int row) const;
  void Touch(std::size_t layer, int column, int row);
  // Sets the layer's squares outside its extent to {0, type}.
  void FillOutside(std::size_t layer, std::uint8_t type);

  // Layers made once stay made when the count shrinks (with their extents), so that a later count
  // empties them by their extents instead of making them again.
  std::vector<GroundCell> cells_;
  std::vector<Extent> extents_;
  int layers_ = 0;
};

// An overlay of 400 x 400 tiles of 48 x scale pixels: a pattern plane and a variant plane.
class UnionSpell {
 public:
  static constexpr int kSide = 400;

  struct Frame {
    int Column = -1;
    int Row = -1;
  };

  void SetScale(int scale);
  void Clear();
  int Scale() const { return scale_; }
  int TileSize() const { return tile_; }
  int TilesAcross() const { return across_; }
  int TilesDown() const { return down_; }
  int TilesPerSide() const { return perSide_; }

  // Checked plane access. The writable forms note the tiles they hand out, so that Clear rewrites
  // only those (see Written).
  std::uint8_t& Pattern(int column, int row);
  std::uint8_t& Variant(int column, int row);
  std::uint8_t Pattern(int column, int row) const;
  std::uint8_t Variant(int column, int row) const;
  // Tiles at rows >= WrittenRows or columns >= WrittenColumns hold pattern 0 and variant 0.
  int WrittenRows() const { return writtenRows_; }
  int WrittenColumns() const { return writtenColumns_; }
  std::uint8_t GetTile(int column, int row) const { return Pattern(column, row); }
  Frame GetFrame(int column, int row) const;
  // (frame column x tile, (variant x tile) mod 960, tile, tile); empty for pattern 0.
  TRect GetFrameRect(int column, int row) const;
  // The frame rectangle of the tile under the map pixel, left and top divided by 16.
  Frame GetAtlasCell(int x, int y) const;
  // Draws the visible tiles other than patterns 0 and 1 from the overlay picture.
  void DrawOverlay(int viewX, int viewY, int pictureIndex, CGrdImage& image);

 private:
  static std::size_t Index(int column, int row);
  // Index, noting the tile as written.
  std::size_t Touch(int column, int row);
  std::vector<std::uint8_t> pattern_ = std::vector<std::uint8_t>(kSide * kSide, 0);
  std::vector<std::uint8_t> variant_ = std::vector<std::uint8_t>(kSide * kSide, 0);
  int writtenRows_ = 0;
  int writtenColumns_ = 0;
  int scale_ = 1;
  int tile_ = 48;
  int across_ = 0;
  int down_ = 0;
  int perSide_ = 0;
};

// A ground collision atlas: rows x columns cell values (15 tile columns by 5 variants).
struct TCollisionAtlas {
  int Rows = 0;
  int Columns = 0;
  std::vector<std::uint8_t> Cells;
  std::uint8_t At(int row, int column) const {
    return Cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(Columns) + static_cast<std::size_t>(column)];
  }
};

class CGrdSpell {
 public:
  // Creates the tile composer over the map picture cache (cells drawn into target, null: the
  // work picture), sets the overlays to scales 4 and 2, makes 2 layers and builds the picture index.
  explicit CGrdSpell(Twb_PlusCachePicDB& cache, Twb_PlainPic* target = nullptr);

  void Reset();
  void SetLayerCount(int n) { Layers.SetLayerCount(n + 1); }
  // Readers of a map entry's ground data at the entry's read cursor (the map loader has read the
  // header and, for versions 3 and 4, made the layers). Cell counts per row and column are
  // min(size div 48 + 1, limit), mountain tiles min(size div 192 + 1, limit); cells beyond the
  // 400 x 400 squares are read and dropped. A side outside 0..65,535 raises RangeError, a short
  // entry ReadError. Version 1: the first 200 x 200 block is the base layer, the second is
  // skipped. Version 4 reads one block per layer 1..layerCount; its water and special cells go to
  // layer 1 whatever their block.
  void ReadGroundV1(Twb_MrgFile& archive, int entry);
  void ReadGroundV2(Twb_MrgFile& archive, int entry, std::int32_t width, std::int32_t height);
  void ReadGroundV3(Twb_MrgFile& archive, int entry, std::int32_t width, std::int32_t height, std::int32_t limit);
  void ReadGroundV4(Twb_MrgFile& archive, int entry, std::int32_t width, std::int32_t height, std::int32_t limit,
                    std::int32_t layerCount);
  // Builds the coast tiles over the first rows x columns squares of the base layer (all of them
  // by default); the readers, which start from empty layers and a cleared coast, pass what they read.
  void BuildCoastLayer(int rows = SingleSpell::kSide, int columns = SingleSpell::kSide);
  // The bytes the ground reader of a map entry version (1..4) reads for these sides, cell limit and
  // layer count (RangeError for a side outside 0..65,535), so that a short entry is refused before
  // anything of the running map changes.
  static std::int64_t GroundBytes(std::int32_t version, std::int32_t width, std::int32_t height, std::int32_t limit,
                                  std::int32_t layerCount);
  void ComposeLayer(int layer);
  // Room cells 0..last go to layer 1 at row b x room height + i div room width and column
  // a x room width + i mod room width; RangeError for a cell outside the list or the squares.
  void PasteRoomCells(int roomColumn, int roomRow, int last, std::span<const GroundCell> cells, int roomHeight,
                      int roomWidth);
  // Stamps the coast and mountain tiles' atlas blocks into the grid, then marks water and special
  // ground with the block value (into the special walk grid instead on the special maps).
  void StampCollision(WalkGrid& grid, std::uint8_t blockValue);
  void AnimateWater();
  void DrawGround(int viewX, int viewY);
  // Draws the visible squares from the tile cache; a square is composed again only when it came
  // into view, when its water frame changed or when the ground under or around it changed.
  void DrawSquares(int viewX, int viewY);
  void LoadUsedPictures();

  // Layer-0 type under a map pixel (-1 outside the squares).
  int TypeAt(int x, int y) const;
  // Composes every visible square in every frame (the plain form the tests compare with).
  bool ComposeEveryFrame = false;

  CGrdImage& Image() { return *image_; }

  std::uint16_t MapWidth = 0;
  std::uint16_t MapHeight = 0;
  // The number of variant layers of the current map; ComposeLayer refuses layers above it.
  int LayerCountValue = 1;
  UnionSpell Coast;
  UnionSpell Mountain;
  SingleSpell Layers;
  // The collision atlases of the 96- and 192-pixel tiles (30 x 90 and 60 x 180 cells), filled by
  // the collision files' loader.
  TCollisionAtlas Atlas96;
  TCollisionAtlas Atlas192;

 private:
  // Reads rows x columns cells; each goes to the layer that place gives (see ReadGroundV4).
  void ReadCells(Twb_MrgFile& archive, int entry, int rows, int columns, int layer, bool waterToBase);
  void ReadMountainTiles(Twb_MrgFile& archive, int entry, int rows, int columns);
  void CopyBaseToShown(int rows, int columns);
  // Composes the square a compose source was taken of, of the given layer-0 type, into its cell of
  // the tile cache and draws it.
  void ComposeFrom(const GroundComposeSource& source, int type, int frame, int screenX, int screenY,
                   Twb_GrdGrid& cell);
  std::unique_ptr<CGrdImage> image_;
};

// The ground of the current map; null until the map objects are made.
extern CGrdSpell* g_GrdSpell;

// Whether the layer-0 square under a map pixel of the current ground is water (100..104) or
// special ground (41, 43, 48); false outside the squares or without a ground.
bool Ground_IsWaterAt(int x, int y);
bool Ground_IsSpecialAt(int x, int y);

}  // namespace qel
