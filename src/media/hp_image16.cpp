#include "media/hp_image16.h"

#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "common/byte_io.h"
#include "common/checked.h"
#include "common/errors.h"
#include "common/rect.h"
#include "common/trace.h"
#include "media/mem_sur.h"
#include "media/mrg_file.h"
#include "media/mrg_list.h"
#include "media/pixel_rows.h"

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

// A decoded picture: width x height pixels and the spare ones behind them (always 0). The pixels
// start undefined: each decoder writes every one of them, filling only what its data leave open.
struct Image {
  std::uint16_t width = 0, height = 0;
  std::size_t count = 0;
  CHpImage16::PixelBlock pixels;

  Image(std::uint16_t w, std::uint16_t h)
      : width(w),
        height(h),
        count(static_cast<std::size_t>(w) * h + kSparePixels),
        pixels(CHpImage16::NewPixelBlock(count)) {
    PixelRow_Fill(pixels.get() + count - kSparePixels, kSparePixels, 0);
  }
  Image(std::uint16_t w, std::uint16_t h, std::uint16_t fill) : Image(w, h) {
    PixelRow_Fill(pixels.get(), count - kSparePixels, fill);
  }

  std::uint16_t* At(std::int64_t x, std::int64_t y) {
    return pixels.get() + static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x);
  }

  // Fills the area of w x h at (x0, y0), which lies inside the image.
  void Fill(std::int64_t x0, std::int64_t y0, std::int64_t w, std::int64_t h, std::uint16_t colour) {
    for (std::int64_t y = 0; y < h; ++y) PixelRow_Fill(At(x0, y0 + y), static_cast<std::size_t>(w), colour);
  }

  // A frame of frameW x frameH at (x0, y0), which lies inside the image: the key colour where its
  // rectangles leave pixels open (a first rectangle over the whole frame leaves none), then the
  // rectangles' rows in order up to the first empty one. The rectangles were checked (CheckRects).
  void ReadFrame(ByteReader& in, const std::array<TRect, 4>& rects, std::int64_t x0, std::int64_t y0,
                 std::int64_t frameW, std::int64_t frameH, std::uint16_t key, const std::uint16_t* palette) {
    const TRect& first = rects[0];
    if (!(first.Left == 0 && first.Top == 0 && first.Right == frameW && first.Bottom == frameH))
      Fill(x0, y0, frameW, frameH, key);
    for (const TRect& r : rects) {
      if (r.Left == r.Right) break;
      ReadRect(in, r, x0, y0, frameW, frameH, palette);
    }
  }

  // Reads a rectangle's rows from the entry into the image at (x0 + left, y0 + top); the
  // rectangle must lie inside the frame of frameW x frameH at (x0, y0).
  void ReadRect(ByteReader& in, const TRect& r, std::int64_t x0, std::int64_t y0, std::int64_t frameW,
                std::int64_t frameH, const std::uint16_t* palette) {
    RectBytes(r, frameW, frameH, palette);
    const auto columns = static_cast<std::size_t>(r.Right - r.Left);
    for (int y = r.Top; y < r.Bottom; ++y) {
      std::uint16_t* out = At(x0 + r.Left, y0 + y);
      // A row's bytes at once: palette indexes, or 16-bit pixels low byte first.
      if (palette) {
        PixelRow_FromPalette(out, in.Span(columns).data(), columns, palette);
      } else {
        PixelRow_FromLittle16(out, in.Span(columns * 2).data(), columns);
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
  const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
  auto bytes = in.Span(count * 2);
  Image img(Side(w), Side(h));
  PixelRow_FromLittle16(img.pixels.get(), bytes.data(), count);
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
  Image img(Side(w), Side(h));
  img.ReadFrame(in, rects, 0, 0, w, h, key, palette);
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
  Image img(Side(imageW), Side(imageH));
  // The frames tile the image; their data follow in record order (the stored offsets are not needed).
  for (std::int64_t n = 0; n < frames; ++n) {
    const std::int64_t r = n / columns, c = n % columns;
    img.ReadFrame(in, records[static_cast<std::size_t>(n)], r * w, c * h, w, h, key, palette);
  }
  return img;
}

// The bytes of the entry being decoded, in a buffer kept for the next load while it is at most
// 4 MiB: a maze build loads its coast and mountain overlays (megabytes each) every time, and a new
// buffer of that size is new memory from the system every time. Outside a load the kept buffer is
// poisoned for the address sanitizer, and during one the part beyond the entry, so that a read
// past the entry or a stale pointer into the buffer is still reported.
class EntryBytes {
 public:
  explicit EntryBytes(std::size_t size) {
    if (size > capacity_) {
      Release();
      kept_ = std::make_unique_for_overwrite<std::uint8_t[]>(size);
      capacity_ = size;
    }
    ASAN_UNPOISON_MEMORY_REGION(kept_.get(), size);
    bytes_ = {kept_.get(), size};
  }
  ~EntryBytes() {
    if (capacity_ > kKeptBytes)
      Release();
    else
      ASAN_POISON_MEMORY_REGION(kept_.get(), capacity_);
  }
  EntryBytes(const EntryBytes&) = delete;
  EntryBytes& operator=(const EntryBytes&) = delete;
  std::span<std::uint8_t> Span() const { return bytes_; }

 private:
  static void Release() {
    ASAN_UNPOISON_MEMORY_REGION(kept_.get(), capacity_);
    kept_.reset();
    capacity_ = 0;
  }
  static constexpr std::size_t kKeptBytes = std::size_t{4} << 20;
  static thread_local std::unique_ptr<std::uint8_t[]> kept_;
  static thread_local std::size_t capacity_;
  std::span<std::uint8_t> bytes_;
};
thread_local std::unique_ptr<std::uint8_t[]> EntryBytes::kept_;
thread_local std::size_t EntryBytes::capacity_ = 0;

// Large pixel blocks let go of by images, kept for the next image of the same size: a maze build
// frees the ground images it does not use and loads the coast and the used textures again
// (hundreds of kilobytes to megabytes each, the same sizes every time), and a new block of that
// size is new memory from the system every time. At most 16 blocks and 16 MiB are kept; a kept
// block is poisoned for the address sanitizer until it is handed out again, so a stale pointer
// into it is still reported.
class PixelBlockStore {
 public:
  static PixelBlockStore& Get() {
    // Never freed: images may be let go of at any point of the exit.
    static PixelBlockStore* const store = new PixelBlockStore;
    return *store;
  }

  std::uint16_t* Take(std::size_t count) {
    const std::lock_guard lock(mutex_);
    for (Block& b : blocks_) {
      if (b.pixels == nullptr || b.count != count) continue;
      std::uint16_t* pixels = std::exchange(b.pixels, nullptr);
      bytes_ -= count * 2;
      ASAN_UNPOISON_MEMORY_REGION(pixels, count * 2);
      return pixels;
    }
    return nullptr;
  }

  // False when the block is too small to keep or the store is full.
  bool Keep(std::uint16_t* pixels, std::size_t count) {
    const std::lock_guard lock(mutex_);
    if (count * 2 < kMinBytes || bytes_ + count * 2 > kMaxBytes) return false;
    for (Block& b : blocks_) {
      if (b.pixels != nullptr) continue;
      b = Block{pixels, count};
      bytes_ += count * 2;
      ASAN_POISON_MEMORY_REGION(pixels, count * 2);
      return true;
    }
    return false;
  }

 private:
  static constexpr std::size_t kMinBytes = std::size_t{64} << 10;
  static constexpr std::size_t kMaxBytes = std::size_t{16} << 20;
  struct Block {
    std::uint16_t* pixels = nullptr;
    std::size_t count = 0;
  };
  std::mutex mutex_;
  std::array<Block, 16> blocks_;
  std::size_t bytes_ = 0;
};

}  // namespace

CHpImage16::PixelBlock CHpImage16::NewPixelBlock(std::size_t count) {
  std::uint16_t* pixels = PixelBlockStore::Get().Take(count);
  if (pixels == nullptr) pixels = new std::uint16_t[count];
  return PixelBlock(pixels, HpPixelBlockReturn{count});
}

void HpPixelBlockReturn::operator()(std::uint16_t* pixels) const {
  if (!PixelBlockStore::Get().Keep(pixels, count)) delete[] pixels;
}

std::uint16_t CHpImage16::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || !pixels_) return 0;
  return pixels_[static_cast<std::size_t>(y) * width_ + static_cast<std::size_t>(x)];
}

void CHpImage16::Take(std::uint16_t width, std::uint16_t height, PixelBlock pixels) {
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
    const EntryBytes entry(static_cast<std::size_t>(size));
    archive->ReadEntry(index, entry.Span());
    ByteReader in(entry.Span());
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
  Take(0, 0, nullptr);
  return kind == kMrgJpeg;
}

bool CHpImage16::LoadFromList(const CMrgList& list, std::string_view fileName) {
  return LoadMrgBmp(list.GetMrg(fileName), fileName);
}

bool CHpImage16::LoadTiled(Twb_MrgFile* archive, std::string_view fileName) {
  if (!archive) return false;
  name_ = std::string(fileName);
  state_ = 0;
  Image img(kTiledWidth, kTiledHeight);
  // The base, then the column and row digits.
  std::string name = std::string(WithoutExtension(fileName)) + "00";
  constexpr std::int32_t kTileBytes = 8 + kTileSide * kTileSide * 2;
  std::array<std::uint8_t, kTileBytes> tile;
  // Column by column: the tiles then come in the archive's name order, one after the other in the
  // file, and the archive's read block serves several of them.
  for (int c = 0; c < 10; ++c) {
    for (int r = 0; r < 8; ++r) {
      name[name.size() - 2] = static_cast<char>('0' + c);
      name[name.size() - 1] = static_cast<char>('0' + r);
      const int index = archive->FindEntry(name);
      // A missing or short tile leaves its cell black.
      if (index < 0 || archive->GetEntrySize(index) < kTileBytes ||
          archive->BytesAvailable(index) < kTileBytes) {
        img.Fill(kTileSide * c, kTileSide * r, kTileSide, kTileSide, 0);
        continue;
      }
      archive->ReadAt(index, tile, 0);
      for (int y = 0; y < kTileSide; ++y)
        PixelRow_FromLittle16(img.At(kTileSide * c, kTileSide * r + y),
                              tile.data() + 8 + static_cast<std::size_t>(y) * kTileSide * 2, kTileSide);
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
