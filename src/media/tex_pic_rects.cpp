/*
 * Turns rectangles of a picture into a list of textures and a list of cuts that refer to them. A
 * table of layouts, indexed by size in tiles and shared by all Twb_TexPicRects objects, is filled
 * by the TexCuts_ parse functions and read by AddRect. Until it is loaded its layouts are empty,
 * and AddRect then adds nothing for sizes within the table, while larger rectangles go to
 * AddRectGrid and need no table.
 */
#include "media/tex_pic_rects.h"

#include "common/byte_io.h"
#include "common/checked.h"
#include "platform/paths.h"

namespace qel {

namespace {

// The layout for f x g tiles sits at g * 25 + f, so f varies fastest, as in the file.
std::array<TexCutLayout, kTexCutsSide * kTexCutsSide> g_layouts;

// Right and bottom are exclusive edges and may reach 16 tiles, or 256 pixels, while left and top
// stop at 15. The texture number must point into the classes that were kept.
bool ValidCut(const TexCutLayout::Cut& c, std::size_t classCount) {
  auto tiles = [](std::int32_t v, std::int32_t hi) { return v >= 0 && v <= hi; };
  return tiles(c.column, 23) && tiles(c.row, 23) && tiles(c.left, 15) && tiles(c.top, 15) &&
         c.right > c.left && c.right <= 16 && c.bottom > c.top && c.bottom <= 16 && c.texture >= 0 &&
         static_cast<std::size_t>(c.texture) < classCount;
}

// Reads all 25 class fields and all 25 cuts even when fewer are used, because a record has a fixed
// size: 100 + 4 + 700 = 804 bytes. One bad value empties the whole layout, so no partly valid one
// is kept.
TexCutLayout ParseRecord(ByteReader& in) {
  TexCutLayout layout;
  bool ended = false;
  bool damaged = false;
  for (int i = 0; i < TexCutLayout::kMax; ++i) {
    std::int32_t v = in.I32();
    // The first value of zero or less ends the list, and whatever follows it is read but ignored.
    if (v <= 0) ended = true;
    if (ended) continue;
    if (v > 5) damaged = true;
    layout.classes.push_back(v);
  }
  std::int32_t count = in.I32();
  if (count < 0 || count > TexCutLayout::kMax) damaged = true;
  for (int i = 0; i < TexCutLayout::kMax; ++i) {
    TexCutLayout::Cut c{in.I32(), in.I32(), in.I32(), in.I32(), in.I32(), in.I32(), in.I32()};
    if (damaged || i >= count) continue;
    if (!ValidCut(c, layout.classes.size())) damaged = true;
    layout.cuts.push_back(c);
  }
  return damaged ? TexCutLayout{} : layout;
}

}  // namespace

bool TexCuts_ParseTable(std::span<const std::uint8_t> data) {
  // Old layouts are cleared before the size test, so a failed load leaves none of them behind.
  for (auto& l : g_layouts) l = TexCutLayout{};
  if (data.size() < static_cast<std::size_t>(kTexCutsFileSize)) return false;
  for (int r = 0; r < kTexCutsSide * kTexCutsSide; ++r)
    TexCuts_ParseRecord(r % kTexCutsSide, r / kTexCutsSide, data.subspan(static_cast<std::size_t>(r) * kTexCutsRecordSize));
  return true;
}

bool TexCuts_ParseRecord(int f, int g, std::span<const std::uint8_t> record) {
  if (f < 0 || g < 0 || f >= kTexCutsSide || g >= kTexCutsSide) return false;
  if (record.size() < static_cast<std::size_t>(kTexCutsRecordSize)) return false;
  ByteReader in(record.first(static_cast<std::size_t>(kTexCutsRecordSize)));
  g_layouts[static_cast<std::size_t>(g * kTexCutsSide + f)] = ParseRecord(in);
  return true;
}

bool TexCuts_LoadTable(std::string_view gamePath) {
  auto data = File_Read(gamePath);
  // A file that could not be read is passed on as no bytes, which clears the table and answers
  // false.
  return TexCuts_ParseTable(data ? std::span<const std::uint8_t>(*data) : std::span<const std::uint8_t>());
}

const TexCutLayout& TexCuts_Layout(int f, int g) {
  static const TexCutLayout empty;
  if (f < 0 || g < 0 || f >= kTexCutsSide || g >= kTexCutsSide) return empty;
  return g_layouts[static_cast<std::size_t>(g * kTexCutsSide + f)];
}

void Twb_TexPicRects::AddRect(const TRect& rect) {
  const std::int32_t w = rect.Width(), h = rect.Height();
  if (w <= 0 || h <= 0) return;
  // Sizes round up to whole tiles: a width of 100 pixels gives (100 + 15) / 16 = 7 tiles.
  const std::int32_t f = (w + kTileSize - 1) / kTileSize, g = (h + kTileSize - 1) / kTileSize;
  if (f > 24 || g > 24) return AddRectGrid(rect);
  const TexCutLayout& layout = TexCuts_Layout(f, g);
  // Texture numbers in a layout start at 0, so they are shifted past the textures that earlier
  // rectangles added.
  const std::size_t base = textures_.size();
  for (std::int32_t c : layout.classes)
    textures_.push_back({0, checked_cast<std::uint8_t>(textures_.size()), -1, static_cast<std::uint8_t>(c - 1)});
  for (const auto& c : layout.cuts) {
    std::int32_t x = kTileSize * c.column + rect.Left, y = kTileSize * c.row + rect.Top;
    std::int32_t left = kTileSize * c.left, top = kTileSize * c.top;
    std::int32_t right = kTileSize * c.right, bottom = kTileSize * c.bottom;
    // Whole tiles can reach past the rectangle, so the cut is trimmed to its edge. For a rectangle
    // from 0 to 100, a cut at x 64 with texture edges 0 and 64 would end at 128, and its right
    // edge becomes 36.
    if (x + (right - left) > rect.Right) right = rect.Right - x + left;
    if (y + (bottom - top) > rect.Bottom) bottom = rect.Bottom - y + top;
    cuts_.push_back({checked_cast<std::uint16_t>(x), checked_cast<std::uint16_t>(y), checked_cast<std::uint16_t>(left),
                     checked_cast<std::uint16_t>(top), checked_cast<std::uint16_t>(right),
                     checked_cast<std::uint16_t>(bottom), checked_cast<std::uint8_t>(base + static_cast<std::size_t>(c.texture)),
                     0});
  }
}

void Twb_TexPicRects::AddRectGrid(const TRect& rect) {
  constexpr std::int32_t kPiece = 256;
  const std::int32_t w = rect.Width(), h = rect.Height();
  if (w <= 0 || h <= 0) return;
  const std::int32_t cols = (w + kPiece - 1) / kPiece, rows = (h + kPiece - 1) / kPiece;
  // A remainder of zero means the last piece is a full one. A width of 600 gives 3 columns with 88
  // pixels in the last, and 512 gives 2 columns of 256.
  const std::int32_t lastW = w % kPiece ? w % kPiece : kPiece, lastH = h % kPiece ? h % kPiece : kPiece;
  for (std::int32_t r = 0; r < rows; ++r) {
    for (std::int32_t c = 0; c < cols; ++c) {
      auto index = checked_cast<std::uint8_t>(textures_.size());
      // Each piece gets its own texture of the largest class, even a narrow remainder.
      textures_.push_back({0, index, -1, 4});
      cuts_.push_back({checked_cast<std::uint16_t>(rect.Left + kPiece * c), checked_cast<std::uint16_t>(rect.Top + kPiece * r), 0,
                       0, static_cast<std::uint16_t>(c + 1 == cols ? lastW : kPiece),
                       static_cast<std::uint16_t>(r + 1 == rows ? lastH : kPiece), index, 0});
    }
  }
}

void Twb_TexPicRects::ResetSlots() {
  for (auto& t : textures_) t.slot = -1;
  for (auto& c : cuts_) c.uploaded = 0;
}

void Twb_TexPicRects::Clear() {
  textures_.clear();
  cuts_.clear();
}

}  // namespace qel
