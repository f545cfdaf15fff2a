/*
 * Turns cursor and icon file bytes into ARGB frames plus a list of animation steps. Ani_Parse
 * walks the RIFF chunks and hands each icon chunk to Ani_ParseIconFile, which finds the first
 * image and passes it to DecodeDib; input that does not start with RIFF goes there directly as a
 * single frame. Sizes and offsets from the file are checked before use, and bad values end in an
 * exception, so a caller gets a complete cursor or none.
 */
#include "platform/ani_cursor.h"

#include <string>

#include "common/byte_io.h"
#include "common/errors.h"

namespace qel {
namespace {

// The first character lands in the lowest byte, matching a little-endian 32-bit read. The casts to
// uint8_t stop a negative char from spreading its sign into the upper bytes.
std::uint32_t FourCC(const char (&s)[5]) {
  return std::uint32_t(std::uint8_t(s[0])) | std::uint32_t(std::uint8_t(s[1])) << 8 |
         std::uint32_t(std::uint8_t(s[2])) << 16 | std::uint32_t(std::uint8_t(s[3])) << 24;
}

// The offset is compared first so that data.size() - offset cannot wrap below zero.
std::span<const std::uint8_t> Sub(std::span<const std::uint8_t> data, std::uint32_t offset, std::uint32_t size) {
  if (offset > data.size() || size > data.size() - offset) throw ReadError("cursor image outside the file");
  return data.subspan(offset, size);
}

// Bitmap rows are padded to 4 bytes: 10 pixels at 24 bits are 240 bits, (240 + 31) / 32 = 8 words,
// so 32 bytes.
std::size_t RowBytes(int width, int bpp) { return ((static_cast<std::size_t>(width) * bpp + 31) / 32) * 4; }

// The leftmost pixel is the highest bit: x = 0 shifts by 7, x = 7 by 0.
bool BitAt(std::span<const std::uint8_t> row, int x) { return (row[static_cast<std::size_t>(x) / 8] >> (7 - x % 8)) & 1; }

// A device-independent bitmap of a cursor or icon: header, palette, colour rows, mask rows.
AniFrame DecodeDib(std::span<const std::uint8_t> image, int hotX, int hotY) {
  ByteReader r(image);
  std::uint32_t headerSize = r.U32();
  // At least 40 bytes guarantees the fields read below; a longer header is passed over by the
  // Seek.
  if (headerSize < 40 || headerSize > image.size()) throw RangeError("cursor bitmap header size");
  std::int32_t width = r.I32();
  std::int32_t height2 = r.I32();
  r.U16();  // planes
  int bpp = r.U16();
  std::uint32_t compression = r.U32();
  r.Skip(12);
  std::uint32_t colorsUsed = r.U32();
  if (compression != 0) throw RangeError("compressed cursor bitmap");
  if (width <= 0 || width > kAniMaxSide) throw RangeError("cursor width " + std::to_string(width));
  // The stored height counts the colour rows and the mask rows together, so 64 means a 32-pixel
  // cursor.
  int height = height2 / 2;
  if (height2 <= 0 || height <= 0 || height > kAniMaxSide) throw RangeError("cursor height");
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) throw RangeError("cursor bit count");
  r.Seek(headerSize);
  std::vector<std::uint32_t> palette;
  if (bpp <= 8) {
    // Zero colours used means a full palette: 16 entries at 4 bits, 256 at 8.
    std::uint32_t n = colorsUsed ? colorsUsed : (1u << bpp);
    if (n > 256) throw RangeError("cursor palette size");
    palette.resize(n);
    for (auto& c : palette) c = r.U32() & 0xFFFFFF;
  }
  std::size_t colorRow = RowBytes(width, bpp);
  std::size_t maskRow = RowBytes(width, 1);
  auto colors = r.Span(colorRow * static_cast<std::size_t>(height));
  // Some files leave the mask out after 32-bit colour; treat that as no mask.
  std::span<const std::uint8_t> mask;
  if (r.Remaining() >= maskRow * static_cast<std::size_t>(height)) mask = r.Span(maskRow * static_cast<std::size_t>(height));
  else if (bpp != 32) throw ReadError("cursor mask past the end");

  AniFrame f;
  f.width = width;
  f.height = height;
  f.hotX = hotX;
  f.hotY = hotY;
  f.argb.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  // A 32-bit image whose alpha bytes are all zero is treated as having no alpha. That is known
  // only after every pixel is read, hence the second pass for transparency.
  bool anyAlpha = false;
  for (int y = 0; y < height; ++y) {
    std::size_t src = static_cast<std::size_t>(height - 1 - y);  // bottom row first in the file
    auto row = colors.subspan(src * colorRow, colorRow);
    for (int x = 0; x < width; ++x) {
      std::uint32_t c = 0;
      std::size_t xs = static_cast<std::size_t>(x);
      switch (bpp) {
        case 1: c = BitAt(row, x) ? 1 : 0; break;
        // The high half of the byte is the left pixel: 0xA3 gives index 10, then 3.
        case 4: c = (row[xs / 2] >> (xs % 2 ? 0 : 4)) & 15; break;
        case 8: c = row[xs]; break;
        case 24: c = std::uint32_t(row[xs * 3]) | std::uint32_t(row[xs * 3 + 1]) << 8 | std::uint32_t(row[xs * 3 + 2]) << 16; break;
        case 32:
          c = std::uint32_t(row[xs * 4]) | std::uint32_t(row[xs * 4 + 1]) << 8 | std::uint32_t(row[xs * 4 + 2]) << 16 |
              std::uint32_t(row[xs * 4 + 3]) << 24;
          if (c >> 24) anyAlpha = true;
          break;
      }
      if (bpp <= 8) {
        // A palette may be shorter than the bit count allows: with 10 colours at 4 bits, index 12
        // is rejected here.
        if (c >= palette.size()) throw RangeError("cursor palette index");
        c = palette[c];
      }
      f.argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + xs] = c;
    }
  }
  for (int y = 0; y < height; ++y) {
    std::size_t src = static_cast<std::size_t>(height - 1 - y);
    for (int x = 0; x < width; ++x) {
      std::uint32_t& px = f.argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
      if (bpp == 32 && anyAlpha) continue;  // the alpha channel decides
      // Mask rows are also stored bottom first, and a set bit means transparent. Without a mask
      // every pixel becomes opaque.
      bool transparent = !mask.empty() && BitAt(mask.subspan(src * maskRow, maskRow), x);
      // A masked pixel with colour would invert the screen; a colour cursor cannot, so it stays out.
      px = transparent ? 0 : (0xFF000000u | (px & 0xFFFFFF));
    }
  }
  return f;
}

}  // namespace

AniFrame Ani_ParseIconFile(std::span<const std::uint8_t> file) {
  ByteReader r(file);
  if (r.U16() != 0) throw RangeError("not a cursor or icon file");
  std::uint16_t type = r.U16();
  std::uint16_t count = r.U16();
  if ((type != 1 && type != 2) || count == 0) throw RangeError("not a cursor or icon file");
  // Skips the directory's width, height and colour count; the size is taken from the bitmap header
  // instead.
  r.Skip(4);
  int hotX = r.U16();
  int hotY = r.U16();
  std::uint32_t size = r.U32();
  std::uint32_t offset = r.U32();
  if (type == 1) hotX = hotY = 0;  // icons carry planes and bit count there
  // The offset counts from the start of this icon file, which inside an animated cursor is the
  // start of the icon chunk's data.
  auto image = Sub(file, offset, size);
  if (image.size() >= 4 && image[0] == 0x89 && image[1] == 'P') throw RangeError("PNG cursor images are not read");
  return DecodeDib(image, hotX, hotY);
}

AniCursor Ani_Parse(std::span<const std::uint8_t> file) {
  AniCursor out;
  ByteReader r(file);
  // A still cursor gets one step of 0 ms; CursorTable::Animate leaves sequences shorter than two
  // steps alone, so that time is not used.
  if (file.size() < 12 || r.U32() != FourCC("RIFF")) {
    out.frames.push_back(Ani_ParseIconFile(file));
    out.sequence = {0};
    out.stepMs = {0};
    return out;
  }
  std::uint32_t riffSize = r.U32();
  if (r.U32() != FourCC("ACON")) throw RangeError("RIFF file is not an animated cursor");
  // The RIFF size leaves out its own 8-byte header. A size larger than the file is cut to the
  // file's end.
  std::size_t end = std::min<std::size_t>(file.size(), std::size_t(riffSize) + 8);

  std::uint32_t frameCount = 0, stepCount = 0, jiffies = 0, flags = 0;
  bool haveHeader = false;
  std::vector<std::uint32_t> rates, seq;
  while (r.Pos() + 8 <= end) {
    std::uint32_t id = r.U32();
    std::uint32_t size = r.U32();
    std::size_t bodyStart = r.Pos();
    // The loop condition leaves bodyStart at or below end, so this subtraction cannot wrap.
    if (size > end - bodyStart) throw ReadError("cursor chunk past the end");
    ByteReader body(file.subspan(bodyStart, size));
    if (id == FourCC("anih")) {
      if (size < 36) throw ReadError("short anih chunk");
      body.U32();
      frameCount = body.U32();
      stepCount = body.U32();
      body.Skip(16);
      jiffies = body.U32();
      flags = body.U32();
      haveHeader = true;
      if (frameCount == 0 || frameCount > kAniMaxFrames) throw RangeError("animated cursor frame count");
      if (stepCount == 0 || stepCount > kAniMaxSteps) throw RangeError("animated cursor step count");
    } else if (id == FourCC("rate") || id == FourCC("seq ")) {
      auto& list = id == FourCC("rate") ? rates : seq;
      std::size_t n = size / 4;
      if (n > kAniMaxSteps) throw RangeError("animated cursor step list");
      // A repeated chunk replaces the earlier list instead of extending it.
      list.clear();
      for (std::size_t i = 0; i < n; ++i) list.push_back(body.U32());
    } else if (id == FourCC("LIST") && size >= 4 && body.U32() == FourCC("fram")) {
      while (body.Remaining() >= 8) {
        std::uint32_t sub = body.U32();
        std::uint32_t subSize = body.U32();
        auto data = body.Span(subSize);
        // RIFF pads odd-sized chunks with one byte that the size does not count; the last one may
        // lack it.
        if (subSize % 2 && body.Remaining() > 0) body.Skip(1);
        if (sub != FourCC("icon")) continue;
        if (out.frames.size() >= kAniMaxFrames) throw RangeError("too many cursor frames");
        out.frames.push_back(Ani_ParseIconFile(data));
      }
    }
    // Seeks from the chunk's start, however much of the body was read: a 5-byte body at 20 leads
    // to 26, or to 25 if the data ends there.
    r.Seek(bodyStart + size + (size % 2 && bodyStart + size < end ? 1 : 0));
  }
  // Chunks may come in any order, so checks that compare them wait until all are read.
  if (!haveHeader) throw ReadError("animated cursor without anih chunk");
  if (!(flags & 1)) throw RangeError("animated cursor frames are raw bitmaps");
  if (out.frames.size() < frameCount) throw ReadError("animated cursor lacks frames");
  out.frames.resize(frameCount);
  for (std::uint32_t i = 0; i < stepCount; ++i) {
    // Steps beyond the sequence list use their own number as the frame. With 3 frames, 4 steps and
    // no list, step 3 is rejected.
    std::uint32_t frame = i < seq.size() ? seq[i] : i;
    if (frame >= frameCount) throw RangeError("animated cursor sequence index");
    std::uint32_t j = i < rates.size() ? rates[i] : jiffies;
    out.sequence.push_back(static_cast<int>(frame));
    // Rates are in sixtieths of a second, rounded down: 10 becomes 166 ms.
    out.stepMs.push_back(j * 1000u / 60u);
  }
  return out;
}

}  // namespace qel
