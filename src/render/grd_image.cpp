/*
 * Draws map ground squares by way of a small scrolling cache of ready-made pictures. Picture names
 * are first resolved to 16-bit indices; ComposeTile uses them to paint a base texture and masked
 * neighbour textures into a cell, and DrawCell copies that cell to the target. The Loaded flags
 * tie the two together: composing sets one, DrawCell refuses a frame without it, and resetting or
 * scrolling clears those of squares that left. The cells must exist and the index must be built
 * before anything useful can be composed. LoadGroundImages separately holds the whole-texture
 * images a build uses.
 */
#include "render/grd_image.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>

#include "common/checked.h"
#include "media/mrg_file.h"
#include "media/mrg_list.h"
#include "media/pixel_rows.h"
#include "media/plus_cache_pic_db.h"

namespace qel {

// The fill covers 48 x 48 = 2304 pixels in one run from the pointer SetSize returns, so it relies
// on the rows lying back to back.
void Twb_GrdGrid::CreatePictures() {
  // Black until a square is composed into them.
  for (Twb_PlainPic& p : pictures_) std::fill_n(p.SetSize(kSide, kSide), kSide * kSide, std::uint16_t{0});
}

// ---- Twb_CacheArray ----

void Twb_CacheArray::SetSize(int columns, int rows) {
  // Below 3 there would be no inner square left inside the one-square border. For 18 x 14 the
  // inner count is 16 x 12 = 192 and the border 36 + 28 - 4 = 60, together the 252 slots.
  if (columns < 3 || rows < 3) throw std::runtime_error("invalid row, col");
  const std::size_t count = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
  // Clearing before resizing destroys the old cells, so every slot is empty until SetCell fills
  // it.
  slots_.clear();
  slots_.resize(count);
  scratch_.clear();
  scratch_.resize(count);
  moved_.assign(count, 0);
  columns_ = columns;
  rows_ = rows;
  innerCount_ = (columns - 2) * (rows - 2);
  borderCount_ = 2 * columns + 2 * rows - 4;
}

// Slots lie row by row: with 18 columns, column 2 of row 1 is slot 20. Without the range check,
// column 18 of row 0 would silently name the first slot of row 1.
std::size_t Twb_CacheArray::SlotIndex(int column, int row) const {
  if (column < 0 || column >= columns_ || row < 0 || row >= rows_) throw std::runtime_error("invalid index");
  return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column);
}

void Twb_CacheArray::SetCell(int column, int row, std::unique_ptr<Twb_CahPic> cell) {
  slots_[SlotIndex(column, row)].Cell = std::move(cell);
}

Twb_CacheArray::Slot& Twb_CacheArray::GetCell(int column, int row) { return slots_[SlotIndex(column, row)]; }

// Keeps the cells and their pictures allocated and only marks their frames as not composed, so a
// jump costs no new memory.
void Twb_CacheArray::ResetOrigin(int column, int row) {
  originColumn_ = column;
  originRow_ = row;
  Counter1 = 0;
  Counter2 = 0;
  for (Slot& s : slots_) {
    s.Flag = 0;
    if (s.Cell) s.Cell->Forget();
  }
}

// Takes flat slot numbers, not columns and rows; at() throws when one is out of range.
void Twb_CacheArray::SwapSlots(int a, int b) {
  std::swap(slots_.at(static_cast<std::size_t>(a)), slots_.at(static_cast<std::size_t>(b)));
}

void Twb_CacheArray::ScrollTo(int column, int row) {
  // The difference is taken in 64 bits so that far apart origins cannot overflow. A shift of a
  // whole window or more leaves no square to keep, hence the plain reset.
  const std::int64_t dx = std::int64_t{column} - originColumn_, dy = std::int64_t{row} - originRow_;
  if (dx >= columns_ || -dx >= columns_ || dy >= rows_ || -dy >= rows_) {
    ResetOrigin(column, row);
    return;
  }
  if (dx != 0 || dy != 0) {
    std::fill(moved_.begin(), moved_.end(), std::uint8_t{0});
    // Squares still in the window move to their new slot.
    for (int j = 0; j < rows_; ++j) {
      for (int i = 0; i < columns_; ++i) {
        // Slot (i, j) takes what lay dx, dy further on. Moving the origin from column 10 to 12
        // gives slot 0 the former slot 2, while slots 16 and 17 find no source here and are filled
        // below.
        const std::int64_t oi = i + dx, oj = j + dy;
        if (oi < 0 || oi >= columns_ || oj < 0 || oj >= rows_) continue;
        const std::size_t from = static_cast<std::size_t>(oj) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(oi);
        const std::size_t to = static_cast<std::size_t>(j) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(i);
        scratch_[to] = std::move(slots_[from]);
        // Bit 1 marks a slot whose content was taken, bit 2 a slot that has been filled; one slot
        // can carry both.
        moved_[from] |= 1;
        moved_[to] |= 2;
      }
    }
    // The slots of squares that left take the places of the squares that enter.
    std::size_t from = 0;
    // Each move took one source and filled one destination, so as many slots are left over as are
    // still unfilled, and the inner search for a source stays within bounds. The recycled cells
    // must forget their frames, or the entering squares would show the old ground.
    for (std::size_t to = 0; to < slots_.size(); ++to) {
      if (moved_[to] & 2) continue;
      while (moved_[from] & 1) ++from;
      scratch_[to] = std::move(slots_[from++]);
      if (scratch_[to].Cell) scratch_[to].Cell->Forget();
    }
    slots_.swap(scratch_);
  }
  originColumn_ = column;
  originRow_ = row;
  ScrollFlag = 0;
}

// ---- CGrdImage ----

CGrdImage::CGrdImage(Twb_PlusCachePicDB& cache, Twb_PlainPic* target)
    : cache_(cache),
      target_(target),
      groundTiles_(static_cast<std::size_t>(kGroundTypes) * kTiles, kNone),
      waterTiles_(static_cast<std::size_t>(kWaterRows) * kTiles, kNone) {
  maskIndex_ = cache_.FindAndLoad("mask1");
  CreateCells(kCacheColumns, kCacheRows);
}

void CGrdImage::CreateCells(int columns, int rows) {
  cells_.SetSize(columns, rows);
  for (int j = 0; j < rows; ++j) {
    for (int i = 0; i < columns; ++i) {
      auto cell = std::make_unique<Twb_GrdGrid>();
      cell->CreatePictures();
      cells_.SetCell(i, j, std::move(cell));
    }
  }
}

void CGrdImage::BuildPictureIndex() {
  // Anything that does not fit below 0xFFFF becomes kNone; a plain narrowing would turn index
  // 65536 into picture 0.
  auto index = [this](const char* name) {
    const int i = cache_.FindPicIndex(name);
    return i < 0 || i >= kNone ? kNone : static_cast<std::uint16_t>(i);
  };
  char name[32];
  for (int t = 0; t < kGroundTypes; ++t) {
    for (int i = 0; i < kTiles; ++i) {
      // The units digit comes first: tile 37 of type 4 is "grd0473".
      std::snprintf(name, sizeof name, "grd%02d%d%d", t, i % 10, i / 10);
      groundTiles_[static_cast<std::size_t>(t) * kTiles + static_cast<std::size_t>(i)] = index(name);
    }
  }
  for (int k = 0; k < 5; ++k) {
    for (int f = 0; f < 3; ++f) {
      for (int i = 0; i < kTiles; ++i) {
        std::snprintf(name, sizeof name, "water%d%d%d%d", k, f, i % 10, i / 10);
        waterTiles_[static_cast<std::size_t>(k * 3 + f) * kTiles + static_cast<std::size_t>(i)] = index(name);
      }
    }
  }
  coastIndex_ = index("coast");
  mountIndex_ = index("mount");
}

std::uint16_t CGrdImage::GroundTile(int type, int tile) const {
  return groundTiles_[checked_index(type, kGroundTypes) * kTiles + checked_index(tile, kTiles)];
}

std::uint16_t CGrdImage::WaterTile(int row, int tile) const {
  return waterTiles_[checked_index(row, kWaterRows) * kTiles + checked_index(tile, kTiles)];
}

// The cast is unchecked and relies on the slot holding a Twb_GrdGrid, as CreateCells puts there.
Twb_GrdGrid& CGrdImage::CellAt(int cacheColumn, int cacheRow) {
  Twb_CahPic* cell = cells_.GetCell(cacheColumn, cacheRow).Cell.get();
  return *static_cast<Twb_GrdGrid*>(cell);
}

const Twb_PlainPic* CGrdImage::Picture(std::uint16_t index) {
  if (index == kNone) return nullptr;
  const Twb_PlainPic* pic = cache_.GetPicObject(index).plain;
  return pic && pic->Pixels() ? pic : nullptr;
}

void CGrdImage::ComposeTile(int cacheColumn, int cacheRow, int frame, int count, const GroundNeighbour* list,
                            int textureRow, int textureColumn, int groundType) {
  ComposeTile(CellAt(cacheColumn, cacheRow), frame, count, list, textureRow, textureColumn, groundType);
}

void CGrdImage::ComposeTile(Twb_GrdGrid& cell, int frame, int count, const GroundNeighbour* list, int textureRow,
                            int textureColumn, int groundType) {
  const std::size_t f = checked_index(frame, 3);
  // Set even if no picture is found below, so the frame is not seen as missing again until the
  // cell forgets it.
  cell.Loaded[f] = 1;
  Twb_PlainPic& target = cell.Picture(frame);
  const int tile = textureRow * 10 + textureColumn;

  // Water types take their frame's row of the water table; the texture slots 0..109 their ground
  // row; a type above 109 has no base and the cell keeps its former pixels.
  std::uint16_t base = kNone;
  // Water must be tested first, because 100 to 104 also lie within the ground types. Type 102 with
  // frame 1 reads water row 7.
  if (groundType >= 100 && groundType <= 104) base = WaterTile((groundType - 100) * 3 + frame, tile);
  else if (groundType >= 0 && groundType < kGroundTypes) base = GroundTile(groundType, tile);
  if (const Twb_PlainPic* src = Picture(base)) target.DrawPic(0, 0, false, *src);

  if (count <= 0) return;  // nothing to blend: the mask is not needed
  const Twb_PlainPic* mask = maskIndex_ >= 0 ? Picture(static_cast<std::uint16_t>(maskIndex_)) : nullptr;
  if (!mask) return;
  constexpr int kSide = Twb_GrdGrid::kSide;
  for (int n = 0; n < count; ++n) {
    const GroundNeighbour& e = list[n];
    // Neighbours always blend from the ground table, even those of type 100 to 104, and later
    // entries paint over earlier ones.
    if (e.Type >= kGroundTypes) continue;
    const Twb_PlainPic* src = Picture(GroundTile(e.Type, tile));
    if (!src) continue;
    // Direction 8 with variant 2 starts at (384, 96), so the mask must be at least 432 wide and
    // 144 high.
    const int mx = e.Direction * kSide, my = e.Variant * kSide;
    // A mask picture too small for this direction or variant blends nothing.
    if (mx + kSide > mask->Width() || my + kSide > mask->Height()) continue;
    const int w = std::min(kSide, src->Width()), h = std::min(kSide, src->Height());
    if (w <= 0 || h <= 0) continue;
    // Pitches are halved because they count bytes, while the copy steps in 16-bit pixels.
    PixelRect_CopyMasked(target.Pixels(), target.Pitch() / 2, src->Pixels(), src->Pitch() / 2,
                         mask->Row(my) + mx, mask->Pitch() / 2, static_cast<std::size_t>(w),
                         static_cast<std::size_t>(h));
  }
}

bool CGrdImage::DrawCell(int x, int y, int frame, int cacheColumn, int cacheRow) {
  return DrawCell(CellAt(cacheColumn, cacheRow), x, y, frame);
}

bool CGrdImage::DrawCell(Twb_GrdGrid& cell, int x, int y, int frame) {
  const std::size_t f = checked_index(frame, 3);
  // Recorded even when the frame turns out not to be composed and nothing is drawn.
  cell.CurrentFrame = frame;
  if (cell.Loaded[f] != 1) return false;
  Twb_PlainPic* target = target_ ? target_ : WorkPic;
  if (!target) throw std::runtime_error("memory not load");
  target->DrawPic(x, y, false, cell.Picture(frame));
  return true;
}

void CGrdImage::DrawOverlayFrame(int pictureIndex, int x, int y, int frameColumn, int frameRow) {
  // The cache call takes the row before the column, the reverse of this method's parameters.
  cache_.DrawAnmFrameAt(pictureIndex, frameRow, frameColumn, x, y);
}

void CGrdImage::LoadGroundImages(bool coastUsed, bool mountainUsed, const std::array<bool, kGroundTypes>& usedTypes,
                                 const std::array<bool, 5>& usedWater) {
  // The ground archives are compared with those of the kept images at the first image taken, and
  // opened at the first one not kept: a build that only lets go of images reads no folder, and one
  // whose images are all kept lists the folder and looks at each archive's identity.
  bool checked = false;
  std::optional<CMrgList> list;
  using Load = bool (CHpImage16::*)(const CMrgList&, std::string_view);
  auto take = [this, &checked, &list](Load load, const char* name) {
    if (!checked) keptImages_.Check();
    checked = true;
    // The prefix keeps a tiled and a whole load of the same name apart among the kept images.
    const std::string key = std::string(load == &CHpImage16::LoadTiledFromList ? "tiled " : "whole ") + name;
    if (auto kept = keptImages_.Find(key)) return kept;
    if (!list) list.emplace().BeginMrgBmp(keptImages_.Folder());
    auto image = std::make_shared<CHpImage16>();
    (image.get()->*load)(*list, name);
    keptImages_.Keep(key, image);
    return std::shared_ptr<const CHpImage16>(std::move(image));
  };
  // The coast and mountain images are taken whenever used; a name the archives do not hold leaves
  // the image that was there.
  auto overlay = [&take](std::shared_ptr<const CHpImage16>& image, bool used, const char* name) {
    if (!used) {
      image.reset();
      return;
    }
    std::shared_ptr<const CHpImage16> taken = take(&CHpImage16::LoadFromList, name);
    // A taken image with a nonzero State only fills an empty pointer, so a used overlay ends
    // non-null, and the pointer alone does not prove a State of 0.
    if (taken->State() == 0 || !image) image = std::move(taken);
  };
  overlay(coastImage_, coastUsed, "coast.bmp");
  overlay(mountImage_, mountainUsed, "mount.bmp");
  // The textures only when not there yet (their names are made only then).
  char name[32];
  // A texture already held is not looked up again, so changed archives reach it only after a build
  // that does not use it has released it.
  auto texture = [&take, &name](std::shared_ptr<const CHpImage16>& image, bool used, auto&& makeName) {
    if (!used) {
      image.reset();
    } else if (!image) {
      makeName();
      image = take(&CHpImage16::LoadTiledFromList, name);
    }
  };
  for (int t = 0; t < kGroundTypes; ++t)
    texture(groundImages_[static_cast<std::size_t>(t)], usedTypes[static_cast<std::size_t>(t)],
            [&] { std::snprintf(name, sizeof name, "grd%02d.bmp", t); });
  // One flag governs all three frames of a water kind: kind 3 fills or frees rows 9 to 11.
  for (int k = 0; k < 5; ++k)
    for (int f = 0; f < 3; ++f)
      texture(waterImages_[static_cast<std::size_t>(k * 3 + f)], usedWater[static_cast<std::size_t>(k)],
              [&] { std::snprintf(name, sizeof name, "water%d%d.bmp", k, f); });
}

}  // namespace qel
