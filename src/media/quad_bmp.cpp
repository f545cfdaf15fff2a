/*
 * Loads pictures made of up to four pixel rectangles and draws them, whole or clipped to an area,
 * onto a plain picture. CountUsed checks the rectangles and sums their pixels, one block receives
 * the pixels from the archive, and SetupParts hands that block to the picture and points the parts
 * into it. The parts own no pixels, so a part is usable only while its picture lives and until the
 * next load replaces the block. Whole pictures bring their own header, while animation frames need
 * area, key and rectangles set beforehand and read on from the archive's cursor.
 */
#include "media/quad_bmp.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "common/byte_io.h"
#include "common/errors.h"
#include "media/mrg_file.h"
#include "media/plain_pic.h"

namespace qel {

// A part views its rectangle's pixels inside the picture's block.
class Twb_QuadBmp::QuadPart : public Twb_MemSur {
 public:
  QuadPart() { SetUseKey(true); }
  void View(std::uint16_t* pixels, std::int32_t width, std::int32_t height) {
    pixels_ = pixels;
    width_ = width;
    height_ = height;
    // Pitch in bytes at two per pixel with no row padding: a width of 10 gives 20.
    pitch_ = 2 * width;
    // The block belongs to the picture's pixels_, so a part must not count as its owner.
    ownsPixels_ = false;
  }
  void Reset() { View(nullptr, 0, 0); }
};

namespace {

// The rectangles in use and their pixel count.
int CountUsed(const std::array<TRect, 4>& rects, std::int64_t& pixels) {
  pixels = 0;
  int count = 0;
  for (const TRect& r : rects) {
    // A zero-width rectangle ends the list, so those behind it are neither checked nor counted. If
    // it comes first, the result is 0 rectangles and 0 pixels.
    if (r.Left == r.Right) break;
    // Widened before subtracting, because coordinates come from the archive: 2,000,000,000 minus
    // -2,000,000,000 does not fit in 32 bits.
    const std::int64_t w = std::int64_t{r.Right} - r.Left, h = std::int64_t{r.Bottom} - r.Top;
    if (w <= 0 || h <= 0) throw RangeError("four-rectangle picture with an empty or inverted rectangle");
    Pic_CheckSize(w, h);
    pixels += w * h;
    ++count;
  }
  // The sum needs its own limit, since rectangles that each pass Pic_CheckSize can still be too
  // large together.
  if (pixels > kMaxPicPixels) throw RangeError("four-rectangle picture too large");
  return count;
}

std::unique_ptr<std::uint16_t[]> NewBlock(std::int64_t pixels) {
  // 4 spare pixels: the pixel routines read whole groups of four.
  auto block = std::make_unique<std::uint16_t[]>(static_cast<std::size_t>(pixels) + 4);
  return block;
}

// Reads pixels index bytes and maps them through the palette into the block.
void ReadIndices(Twb_MrgFile& archive, int index, std::int64_t pixels, const std::uint16_t* palette,
                 std::uint16_t* block) {
  // One byte per pixel is read first and then widened. The palette must have 256 entries, because
  // an index byte can be up to 255 and is not checked.
  std::vector<std::uint8_t> indices(static_cast<std::size_t>(pixels));
  archive.ReadNext(index, indices);
  for (std::size_t i = 0; i < indices.size(); ++i) block[i] = palette[indices[i]];
}

void ReadPixels(Twb_MrgFile& archive, int index, std::int64_t pixels, std::uint16_t* block) {
  archive.ReadNext(index, std::span<std::uint8_t>(reinterpret_cast<std::uint8_t*>(block),
                                                  static_cast<std::size_t>(pixels) * 2));
}

// Bytes of the entry from the cursor to its end (0 when the entry is not wholly in the file).
std::int64_t LeftInEntry(Twb_MrgFile& archive, int index) {
  // An entry of 1000 bytes with the cursor at 300 leaves 700. A cursor beyond the end gives 0
  // rather than a negative count.
  const std::int32_t size = archive.GetEntrySize(index);
  if (size < 0 || archive.BytesAvailable(index) < size) return 0;
  return std::max<std::int64_t>(0, size - std::int64_t{archive.GetEntryPos(index)});
}

}  // namespace

Twb_QuadBmp::Twb_QuadBmp() {
  for (auto& p : parts_) p = std::make_unique<QuadPart>();
}

// Defined here because destroying parts_ needs the complete QuadPart, which the header only
// declares.
Twb_QuadBmp::~Twb_QuadBmp() = default;

const Twb_MemSur& Twb_QuadBmp::PartAt(int i) const { return *parts_.at(static_cast<std::size_t>(i)); }

void Twb_QuadBmp::SetKeyColour(std::uint16_t colour) {
  keyColour_ = colour;
  for (auto& p : parts_) p->SetKeyColour(colour);
}

bool Twb_QuadBmp::IsColourAt(int x, int y, std::uint16_t colour) const {
  if (x >= 0 && y >= 0 && x < width_ && y < height_) {
    for (int i = 0; i < count_; ++i) {
      const TRect& r = rects_[static_cast<std::size_t>(i)];
      // Parts count from their own corner: with Left 100, picture column 105 is part column 5.
      // Where rectangles overlap, the first in the list answers.
      if (r.Contains(x, y)) return parts_[static_cast<std::size_t>(i)]->IsColourAt(x - r.Left, y - r.Top, colour);
    }
  }
  return colour == keyColour_;
}

std::uint16_t Twb_QuadBmp::GetPixel(int x, int y) const {
  if (x >= 0 && y >= 0 && x < width_ && y < height_) {
    for (int i = 0; i < count_; ++i) {
      const TRect& r = rects_[static_cast<std::size_t>(i)];
      if (r.Contains(x, y)) return parts_[static_cast<std::size_t>(i)]->GetPixel(x - r.Left, y - r.Top);
    }
  }
  return keyColour_;
}

std::int32_t Twb_QuadBmp::GetByteSize() const {
  // Sums all four parts without looking at count_, which relies on SetupParts resetting the unused
  // ones.
  std::int32_t total = 0;
  for (const auto& p : parts_) total += p->GetByteSize();
  return total;
}

// rects_ must already hold the rectangles the block was sized for, as the offsets come from them.
// Rectangles of 10 x 4 and 6 x 5 start at pixels 0 and 40 and use 70.
void Twb_QuadBmp::SetupParts(std::unique_ptr<std::uint16_t[]> block, int count) {
  pixels_ = std::move(block);
  count_ = count;
  std::size_t offset = 0;
  for (std::size_t i = 0; i < parts_.size(); ++i) {
    if (static_cast<int>(i) >= count) {
      // Clears a view left from an earlier load, which would otherwise point into the block just
      // freed.
      parts_[i]->Reset();
      continue;
    }
    const TRect& r = rects_[i];
    parts_[i]->View(pixels_.get() + offset, r.Width(), r.Height());
    parts_[i]->SetKeyColour(keyColour_);
    offset += static_cast<std::size_t>(r.Width()) * static_cast<std::size_t>(r.Height());
  }
  BuildTexCuts();
}

void Twb_QuadBmp::BuildTexCuts() {
  // Runs at the end of each load, so the flag has to be set before loading to have an effect.
  if (!texCutsWanted_) return;
  texCuts_ = std::make_unique<Twb_TexPicRects>();
  for (int i = 0; i < count_; ++i) texCuts_->AddRect(rects_[static_cast<std::size_t>(i)]);
}

bool Twb_QuadBmp::LoadFromMrg(Twb_MrgFile& archive, int index) {
  if (!archive.IsValidIndex(index)) return false;
  const std::int32_t size = archive.GetEntrySize(index);
  if (size < kHeaderSize || archive.BytesAvailable(index) < size)
    throw ReadError("four-rectangle picture runs past the end of its archive");
  std::uint8_t head[kHeaderSize];
  archive.ReadAt(index, head, 0);
  ByteReader in(std::span<const std::uint8_t>(head, sizeof head));
  const std::int32_t headerLength = in.I32();
  const std::int32_t pixelKind = in.I32();
  const std::int32_t width = in.I32();
  const std::int32_t height = in.I32();
  // The 98 bytes are 16 for the four fields, 16 skipped, 64 for the rectangles and 2 for the key.
  in.Skip(16);
  std::array<TRect, 4> rects;
  // Braces fix the order of the four reads from left to right; as ordinary function arguments
  // their order would be unspecified.
  for (TRect& r : rects) r = TRect{in.I32(), in.I32(), in.I32(), in.I32()};
  const std::uint16_t key = in.U16();
  Pic_CheckSize(width, height);
  // The pixel data follows the 98 header bytes; the stored header length only sizes it.
  const std::int64_t dataBytes = std::int64_t{size} - std::max(headerLength, kHeaderSize);

  std::int64_t pixels = 0;
  int count = 0;
  std::unique_ptr<std::uint16_t[]> block;
  if (pixelKind == 1 || pixelKind == 2) count = CountUsed(rects, pixels);
  if (pixelKind == 1) {
    // With 1000 data bytes, at most 500 pixels of two bytes each are accepted.
    if (headerLength < 0 || pixels * 2 > dataBytes) throw ReadError("four-rectangle pixels smaller than its rectangles");
    block = NewBlock(pixels);
    ReadPixels(archive, index, pixels, block.get());
  } else if (pixelKind == 2) {
    const std::int32_t p = archive.ReadI32Next(index);
    if (p < 0 || p > 512) throw RangeError("palette size " + std::to_string(p) + " out of range");
    // Zero-filled so that a short palette is still complete: 32 bytes give 16 colours, and indices
    // from 16 up map to 0.
    std::uint8_t paletteBytes[512] = {};
    archive.ReadNext(index, std::span<std::uint8_t>(paletteBytes, static_cast<std::size_t>(p)));
    std::uint16_t palette[256];
    std::memcpy(palette, paletteBytes, sizeof palette);
    // The palette's 4-byte count and its p bytes come out of the same data: 1000 bytes with a full
    // palette of 512 leave room for 484 indices.
    if (headerLength < 0 || pixels > dataBytes - 4 - p) throw ReadError("four-rectangle indices fewer than its pixels");
    block = NewBlock(pixels);
    ReadIndices(archive, index, pixels, palette, block.get());
  }
  // Members change only after the reads and checks above, so a broken entry leaves the old picture
  // intact. For other pixel kinds the count is 0 and the block null, which empties the parts.
  width_ = width;
  height_ = height;
  rects_ = rects;
  SetKeyColour(key);
  SetupParts(std::move(block), count);
  return true;
}

bool Twb_QuadBmp::LoadFramePixels(Twb_MrgFile& archive, int index) {
  if (!archive.IsValidIndex(index)) return false;
  std::int64_t pixels = 0;
  const int count = CountUsed(rects_, pixels);
  // LeftInEntry gives 0 for an entry cut off by the end of the file, so a frame with pixels
  // throws, while one without rectangles still loads.
  if (pixels * 2 > LeftInEntry(archive, index)) throw ReadError("animation frame runs past the end of its entry");
  auto block = NewBlock(pixels);
  ReadPixels(archive, index, pixels, block.get());
  SetupParts(std::move(block), count);
  return true;
}

// Works like LoadFramePixels but needs only one byte per pixel. The caller's palette must hold 256
// colours.
bool Twb_QuadBmp::LoadFrameIndices(Twb_MrgFile& archive, int index, const std::uint16_t* palette) {
  if (!archive.IsValidIndex(index)) return false;
  std::int64_t pixels = 0;
  const int count = CountUsed(rects_, pixels);
  if (pixels > LeftInEntry(archive, index)) throw ReadError("animation frame runs past the end of its entry");
  auto block = NewBlock(pixels);
  ReadIndices(archive, index, pixels, palette, block.get());
  SetupParts(std::move(block), count);
  return true;
}

void Twb_QuadBmp::DrawToPic(Twb_PlainPic& target, int x, int y) const {
  for (int i = 0; i < count_; ++i) {
    const TRect& r = rects_[static_cast<std::size_t>(i)];
    target.DrawPic(x + r.Left, y + r.Top, true, *parts_[static_cast<std::size_t>(i)]);
  }
}

template <class F>
void Twb_QuadBmp::ForEachOverlap(int x, int y, const TRect& area, F&& draw) const {
  for (int i = 0; i < count_; ++i) {
    const TRect& r = rects_[static_cast<std::size_t>(i)];
    const TRect o = Rect_Intersect(r, area);
    // Rectangles that miss the area draw nothing.
    if (o.IsEmpty()) continue;
    // The overlap is in picture coordinates, the source in the rectangle's own. For columns 100 to
    // 200 and an area of 80 to 160, the overlap is 100 to 160, the source 0 to 60, and it lands at
    // x + 20.
    const TRect src{o.Left - r.Left, o.Top - r.Top, o.Right - r.Left, o.Bottom - r.Top};
    draw(x + o.Left - area.Left, y + o.Top - area.Top, src, *parts_[static_cast<std::size_t>(i)]);
  }
}

void Twb_QuadBmp::DrawRectToPic(Twb_PlainPic& target, int x, int y, const TRect& area) const {
  ForEachOverlap(x, y, area, [&](int px, int py, const TRect& src, const Twb_MemSur& part) {
    target.DrawPicRect(px, py, true, src, part);
  });
}

void Twb_QuadBmp::DrawRectTintToPic(Twb_PlainPic& target, int x, int y, const TRect& area) const {
  ForEachOverlap(x, y, area, [&](int px, int py, const TRect& src, const Twb_MemSur& part) {
    target.DrawPicRectTint(px, py, kHoverTint, src, part);
  });
}

void Twb_QuadBmp::DrawRectCheckerToPic(Twb_PlainPic& target, int x, int y, const TRect& area) const {
  ForEachOverlap(x, y, area, [&](int px, int py, const TRect& src, const Twb_MemSur& part) {
    target.DrawPicRectChecker(px, py, 31, src, part);
  });
}

}  // namespace qel
