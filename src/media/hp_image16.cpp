#include "media/hp_image16.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string>

#include "common/byte_io.h"
#include "common/checked.h"
#include "common/errors.h"
#include "common/rect.h"
#include "common/trace.h"
#include "media/mem_sur.h"
#include "media/mrg_file.h"
#include "media/mrg_list.h"

namespace qel {

namespace {

// 10 spare bytes behind the last row.
constexpr std::size_t kSparePixels = 5;

std::string_view WithoutExtension(std::string_view fileName) {
  return fileName.substr(0, fileName.size() >= 4 ? fileName.size() - 4 : 0);
}

std::uint16_t Side(std::int64_t v) { return checked_cast<std::uint16_t>(v); }

// A rectangle of a frame of frameW x frameH: RangeError outside the frame; the bytes of its rows.
std::size_t RectBytes(const TRect& r, std::int64_t frameW, std::int64_t frameH, const std::uint16_t* palette) {
  if (r.Left < 0 || r.Top < 0 || r.Right <= r.Left || r.Bottom <= r.Top || r.Right > frameW || r.Bottom > frameH)
    throw RangeError("picture rectangle outside its area");
  return static_cast<std::size_t>(r.Right - r.Left) * static_cast<std::size_t>(r.Bottom - r.Top) * (palette ? 1 : 2);
}

struct Image {
  std::uint16_t width = 0, height = 0;
  std::vector<std::uint16_t> pixels;

  Image(std::uint16_t w, std::uint16_t h, std::uint16_t fill)
      : width(w), height(h), pixels(static_cast<std::size_t>(w) * h + kSparePixels, fill) {
    std::fill(pixels.end() - kSparePixels, pixels.end(), std::uint16_t{0});
  }

  // Reads a rectangle's rows from the entry into the image at (x0 + left, y0 + top); the
  // rectangle must lie inside the frame of frameW x frameH at (x0, y0).
  void ReadRect(ByteReader& in, const TRect& r, int x0, int y0, std::int64_t frameW, std::int64_t frameH,
                const std::uint16_t* palette) {
    RectBytes(r, frameW, frameH, palette);
    const auto columns = static_cast<std::size_t>(r.Right - r.Left);
    for (int y = r.Top; y < r.Bottom; ++y) {
      std::uint16_t* out = pixels.data() + static_cast<std::size_t>(y0 + y) * width + static_cast<std::size_t>(x0 + r.Left);
      // A row's bytes at once: palette indexes, or 16-bit pixels low byte first.
      const auto row = in.Span(palette ? columns : columns * 2);
      if (palette) {
        for (std::size_t x = 0; x < columns; ++x) out[x] = palette[row[x]];
      } else {
        for (std::size_t x = 0; x < columns; ++x)
          out[x] = static_cast<std::uint16_t>(row[2 * x] | row[2 * x + 1] << 8);
      }
    }
  }
};

std::array<TRect, 4> ReadRects(ByteReader& in) {
  std::array<TRect, 4> rects;
  for (TRect& r : rects) r = TRect{in.I32(), in.I32(), in.I32(), in.I32()};
  return rects;
}

// Reads P and the palette; the colours not stored are 0. Null for 16-bit pixels.
const std::uint16_t* ReadPalette(ByteReader& in, int pixelKind, std::array<std::uint16_t, 256>& palette) {
  if (pixelKind != 2) return nullptr;
  const std::int32_t p = in.I32();
  if (p < 0 || p > 512) throw RangeError("palette size " + std::to_string(p) + " out of range");
  palette.fill(0);
  auto bytes = in.Span(static_cast<std::size_t>(p));
  std::memcpy(palette.data(), bytes.data(), bytes.size());
  return palette.data();
}

// Passes over the rectangles of one frame as they will be read, up to the first empty one:
// RangeError or ReadError as reading them would raise, before the picture a header declares is
// made.
void CheckRects(ByteReader& probe, const std::array<TRect, 4>& rects, std::int64_t frameW, std::int64_t frameH,
                const std::uint16_t* palette) {
  for (const TRect& r : rects) {
    if (r.Left == r.Right) break;
    probe.Skip(RectBytes(r, frameW, frameH, palette));
  }
}

Image DecodeRaw(ByteReader& in) {
  const std::int32_t w = in.I32(), h = in.I32();
  Pic_CheckSize(w, h);
  auto bytes = in.Span(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 2);
  Image img(Side(w), Side(h), 0);
  std::memcpy(img.pixels.data(), bytes.data(), bytes.size());
  return img;
}

Image DecodeFourRect(ByteReader& in) {
  in.I32();  // header length
  const std::int32_t pixelKind = in.I32();
  const std::int32_t w = in.I32(), h = in.I32();
  in.Skip(16);
  const auto rects = ReadRects(in);
  const std::uint16_t key = in.U16();
  Pic_CheckSize(w, h);
  if (pixelKind != 1 && pixelKind != 2) return Image(Side(w), Side(h), key);
  std::array<std::uint16_t, 256> paletteStore;
  const std::uint16_t* palette = ReadPalette(in, pixelKind, paletteStore);
  ByteReader probe = in;
  CheckRects(probe, rects, w, h, palette);
  Image img(Side(w), Side(h), key);
  for (const TRect& r : rects) {
    if (r.Left == r.Right) break;
    img.ReadRect(in, r, 0, 0, w, h, palette);
  }
  return img;
}

Image DecodeAnimation(ByteReader& in) {
  const std::int32_t w = in.I32(), h = in.I32(), rows = in.I32(), columns = in.I32();
  const std::uint16_t key = in.U16(), pixelKind = in.U16();
  if (w < 0 || h < 0 || rows < 0 || columns < 0) throw RangeError("animation with a negative size");
  if (pixelKind != 1 && pixelKind != 2) throw RangeError("animation pixel kind unknown");
  const std::int64_t imageW = std::int64_t{w} * rows, imageH = std::int64_t{h} * columns;
  Pic_CheckSize(imageW, imageH);
  std::array<std::uint16_t, 256> paletteStore;
  const std::uint16_t* palette = ReadPalette(in, pixelKind, paletteStore);
  const std::int64_t frames = std::int64_t{rows} * columns;
  if (frames > static_cast<std::int64_t>(in.Remaining() / 80)) throw ReadError("animation frame table past the entry");
  std::vector<std::array<TRect, 4>> records(static_cast<std::size_t>(frames));
  for (auto& rec : records) {
    in.Skip(16);
    rec = ReadRects(in);
  }
  ByteReader probe = in;
  for (const auto& rec : records) CheckRects(probe, rec, w, h, palette);
  Image img(Side(imageW), Side(imageH), key);
  // The frames' data follow in record order; the stored offsets are not needed.
  for (std::int64_t n = 0; n < frames; ++n) {
    const int r = static_cast<int>(n / columns), c = static_cast<int>(n % columns);
    for (const TRect& rect : records[static_cast<std::size_t>(n)]) {
      if (rect.Left == rect.Right) break;
      img.ReadRect(in, rect, r * w, c * h, w, h, palette);
    }
  }
  return img;
}

}  // namespace

std::uint16_t CHpImage16::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels_.empty()) return 0;
  return pixels_[static_cast<std::size_t>(y) * width_ + static_cast<std::size_t>(x)];
}

void CHpImage16::Take(std::uint16_t width, std::uint16_t height, std::vector<std::uint16_t> pixels) {
  width_ = width;
  height_ = height;
  pixels_ = std::move(pixels);
}

bool CHpImage16::LoadMrgBmp(Twb_MrgFile* archive, std::string_view fileName) {
  if (!archive) return false;
  const int index = archive->FindEntry(WithoutExtension(fileName));
  if (index < 0) {
    Trace_Log("CHpImage16.LoadMrgBmp():not find=" + archive->Path() + std::string(fileName));
    return false;
  }
  const std::uint8_t kind = archive->GetEntryKind(index);
  std::optional<Image> img;
  if (kind >= kMrgRaw && kind <= kMrgAnimation) {
    const std::int32_t size = archive->GetEntrySize(index);
    if (size < 0 || archive->BytesAvailable(index) < size) throw ReadError("map image runs past the end of its archive");
    const Bytes entry = archive->ReadEntry(index);
    ByteReader in(entry);
    img = kind == kMrgRaw ? DecodeRaw(in) : kind == kMrgFourRect ? DecodeFourRect(in) : DecodeAnimation(in);
  }
  name_ = std::string(fileName);
  state_ = 0;
  if (img) {
    Take(img->width, img->height, std::move(img->pixels));
    return true;
  }
  // JPEG entries give no pixels here; other kinds are unknown.
  if (kind != kMrgJpeg) Trace_Log("file kind undefine " + std::string(fileName));
  Take(0, 0, {});
  return kind == kMrgJpeg;
}

bool CHpImage16::LoadFromList(const CMrgList& list, std::string_view fileName) {
  return LoadMrgBmp(list.GetMrg(fileName), fileName);
}

bool CHpImage16::LoadTiled(Twb_MrgFile* archive, std::string_view fileName) {
  if (!archive) return false;
  name_ = std::string(fileName);
  state_ = 0;
  Image img(kTiledWidth, kTiledHeight, 0);
  const std::string base(WithoutExtension(fileName));
  constexpr std::int32_t kTileBytes = 8 + kTileSide * kTileSide * 2;
  for (int r = 0; r < 8; ++r) {
    for (int c = 0; c < 10; ++c) {
      const int index = archive->FindEntry(base + std::to_string(c) + std::to_string(r));
      if (index < 0 || archive->GetEntrySize(index) < kTileBytes || archive->BytesAvailable(index) < kTileBytes) continue;
      std::vector<std::uint8_t> tile(static_cast<std::size_t>(kTileBytes));
      archive->ReadAt(index, tile, 0);
      for (int y = 0; y < kTileSide; ++y)
        std::memcpy(img.pixels.data() + static_cast<std::size_t>(48 * r + y) * kTiledWidth + static_cast<std::size_t>(48 * c),
                    tile.data() + 8 + static_cast<std::size_t>(y) * kTileSide * 2, kTileSide * 2);
    }
  }
  Take(img.width, img.height, std::move(img.pixels));
  return true;
}

bool CHpImage16::LoadTiledFromList(const CMrgList& list, std::string_view fileName) {
  std::string first = std::string(WithoutExtension(fileName)) + "00.bmp";
  return LoadTiled(list.GetMrg(first), fileName);
}

}  // namespace qel
