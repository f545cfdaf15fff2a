#pragma once
// The ground tile composer: finds the ground, water, coast, mountain and mask pictures by name in
// the map picture cache, composes each visible 48 x 48 ground square from its own texture and the
// masked textures of its higher neighbours into a cell of a small scrolling cache, and copies the
// cell into the map work picture.
//
// Picture names: ground tile i (0..79) of type t (0..109) is "grd" + t with at least two digits +
// (i mod 10) + (i div 10); water tile i of kind k (types 100..104) and frame f (0..2) is
// "water" + k + f + (i mod 10) + (i div 10); "coast" and "mount" are the overlays, "mask1" the
// blend masks (48 x 48 each: column = direction 0..8, row = variant). A square at column c and row
// r uses tile (r mod 8) x 10 + c mod 10. The texture path of the cache is never switched on and is
// left out.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "media/hp_image16.h"
#include "media/plain_pic.h"
#include "render/grd_image_cache.h"

namespace qel {

class Twb_PlusCachePicDB;

// A cache cell: the frame last drawn and whether each of the three frames was composed.
class Twb_CahPic {
 public:
  virtual ~Twb_CahPic() = default;
  std::int32_t CurrentFrame = 0;
  std::array<std::uint8_t, 3> Loaded{0, 0, 0};
  void Forget() {
    CurrentFrame = 0;
    Loaded = {0, 0, 0};
  }
};

// What a frame picture of a ground cell was composed from: the square and the ground (type and
// variant) of it and its eight neighbours.
struct GroundComposeSource {
  std::int32_t Column = -1;
  std::int32_t Row = -1;
  std::array<std::uint16_t, 9> Around{};
  bool operator==(const GroundComposeSource&) const = default;
};

// A ground cell: one 48 x 48 picture per frame.
class Twb_GrdGrid : public Twb_CahPic {
 public:
  static constexpr int kSide = 48;
  // Per frame, what its picture holds (valid while that frame's loaded flag is set).
  std::array<GroundComposeSource, 3> Composed{};
  void CreatePictures();
  Twb_PlainPic& Picture(int frame) { return pictures_.at(static_cast<std::size_t>(frame)); }
  std::uint16_t TextureBase = 0;  // used only by the texture path

 private:
  std::array<Twb_PlainPic, 3> pictures_;
};

// A window of columns x rows cache cells over the map squares; slot (i, j) holds square
// (origin column + i, origin row + j). Scrolling exchanges slots, so a square that stays in the
// window keeps its cell.
class Twb_CacheArray {
 public:
  struct Slot {
    std::uint8_t Flag = 0;
    std::unique_ptr<Twb_CahPic> Cell;
  };

  // Raises "invalid row, col" when either size is below 3.
  void SetSize(int columns, int rows);
  // Raise "invalid index" outside the sizes.
  void SetCell(int column, int row, std::unique_ptr<Twb_CahPic> cell);
  Slot& GetCell(int column, int row);
  void ResetOrigin(int column, int row);
  void ScrollTo(int column, int row);
  void SwapSlots(int a, int b);

  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  int OriginColumn() const { return originColumn_; }
  int OriginRow() const { return originRow_; }
  int InnerCount() const { return innerCount_; }
  int BorderCount() const { return borderCount_; }
  std::int32_t Counter1 = 0;
  std::int32_t Counter2 = 0;
  std::uint8_t ScrollFlag = 0;

 private:
  std::size_t SlotIndex(int column, int row) const;
  std::vector<Slot> slots_;
  std::vector<Slot> scratch_;  // the same size; scrolling moves the slots through it
  std::vector<std::uint8_t> moved_;
  int columns_ = 0;
  int rows_ = 0;
  int originColumn_ = 0;
  int originRow_ = 0;
  int innerCount_ = 0;
  int borderCount_ = 0;
};

// One higher neighbour of a square: its type, its picture variant and its direction (8 for the
// top-left neighbour down to 0 for the bottom-right one).
struct GroundNeighbour {
  std::uint8_t Type = 0;
  std::uint8_t Variant = 0;
  std::uint8_t Direction = 0;
};

class CGrdImage {
 public:
  static constexpr int kCacheColumns = 18;
  static constexpr int kCacheRows = 14;
  static constexpr int kGroundTypes = 110;
  static constexpr int kWaterRows = 15;  // 5 kinds x 3 frames
  static constexpr int kTiles = 80;
  static constexpr std::uint16_t kNone = 0xFFFF;

  // Over the map picture cache; cells are drawn into target (null: the work picture at the time
  // of drawing), the overlays through the cache into its own target.
  explicit CGrdImage(Twb_PlusCachePicDB& cache, Twb_PlainPic* target = nullptr);

  void CreateCells(int columns, int rows);
  // Resolves every picture name once; absent names give 0xFFFF.
  void BuildPictureIndex();
  void ComposeTile(int cacheColumn, int cacheRow, int frame, int count, const GroundNeighbour* list, int textureRow,
                   int textureColumn, int groundType);
  // The same into a cell already looked up (the draw pass's own).
  void ComposeTile(Twb_GrdGrid& cell, int frame, int count, const GroundNeighbour* list, int textureRow,
                   int textureColumn, int groundType);
  // Copies the cell's picture of the frame to (x, y) of the work picture when that frame was
  // composed; false otherwise.
  bool DrawCell(int x, int y, int frame, int cacheColumn, int cacheRow);
  bool DrawCell(Twb_GrdGrid& cell, int x, int y, int frame);
  // The picture cells are drawn into: the given target, else the work picture (null when neither).
  const Twb_PlainPic* DrawTarget() const { return target_ ? target_ : WorkPic; }
  void DrawOverlayFrame(int pictureIndex, int x, int y, int frameColumn, int frameRow);
  // The whole-texture images of a maze build: takes the used ones (from the kept images while the
  // ground archives are unchanged), lets go of the others.
  void LoadGroundImages(bool coastUsed, bool mountainUsed, const std::array<bool, kGroundTypes>& usedTypes,
                        const std::array<bool, 5>& usedWater);

  std::uint16_t GroundTile(int type, int tile) const;
  std::uint16_t WaterTile(int row, int tile) const;
  std::uint16_t CoastIndex() const { return coastIndex_; }
  std::uint16_t MountIndex() const { return mountIndex_; }
  int MaskIndex() const { return maskIndex_; }
  Twb_CacheArray& Cache() { return cells_; }
  Twb_GrdGrid& CellAt(int cacheColumn, int cacheRow);
  CGrdImageCache& KeptImages() { return keptImages_; }
  const CHpImage16* GroundImage(int type) const { return groundImages_.at(static_cast<std::size_t>(type)).get(); }
  const CHpImage16* WaterImage(int row) const { return waterImages_.at(static_cast<std::size_t>(row)).get(); }
  const CHpImage16* CoastImage() const { return coastImage_.get(); }
  const CHpImage16* MountImage() const { return mountImage_.get(); }

  // One counter per water type 100..104, each 0, 1 or 2.
  std::array<std::int32_t, 5> WaterFrame{0, 0, 0, 0, 0};
  std::uint8_t TextureMode = 0;

 private:
  // The plain picture of an index, null when the cache holds none for it.
  const Twb_PlainPic* Picture(std::uint16_t index);

  Twb_PlusCachePicDB& cache_;
  Twb_PlainPic* target_;
  Twb_CacheArray cells_;
  int maskIndex_ = -1;
  std::vector<std::uint16_t> groundTiles_;  // 110 x 80
  std::vector<std::uint16_t> waterTiles_;   // 15 x 80
  std::uint16_t coastIndex_ = kNone;
  std::uint16_t mountIndex_ = kNone;
  std::array<std::shared_ptr<const CHpImage16>, kGroundTypes> groundImages_;
  std::array<std::shared_ptr<const CHpImage16>, kWaterRows> waterImages_;
  std::shared_ptr<const CHpImage16> coastImage_;
  std::shared_ptr<const CHpImage16> mountImage_;
  CGrdImageCache keptImages_{"grd\\"};
};

}  // namespace qel
