/*
 * Builds cursor files in memory from plain pixel arrays. Both cursor encoders turn the picture
 * upside down into padded colour and mask rows and pass them to CursorFile, which sets a bitmap
 * header before them and a one-entry directory before that. EncodeAni takes such finished files as
 * frames and nests them as chunks in one RIFF container. Each part is built in its own writer
 * first, because its size has to be written ahead of its bytes.
 */
#include "support/ani_writer.h"

#include <string_view>

namespace qel::test {
namespace {

// Rows are padded to whole 32-bit words: a 1-bit row 33 pixels wide takes (33 + 31) / 32 = 2
// words, so 8 bytes.
std::size_t RowBytes(int width, int bpp) { return ((static_cast<std::size_t>(width) * bpp + 31) / 32) * 4; }

Bytes CursorFile(int width, int height, int hotX, int hotY, int bpp, const Bytes& palette, const Bytes& colourRows,
                 const Bytes& maskRows) {
  ByteWriter dib;
  dib.U32(40);
  dib.I32(width);
  // The header's height counts the colour rows and the mask rows together, so a 32-row cursor
  // writes 64.
  dib.I32(height * 2);
  dib.U16(1);
  dib.U16(static_cast<std::uint16_t>(bpp));
  dib.U32(0);
  dib.U32(static_cast<std::uint32_t>(colourRows.size() + maskRows.size()));
  dib.Zeros(8);
  dib.U32(bpp <= 8 ? static_cast<std::uint32_t>(palette.size() / 4) : 0);
  dib.U32(0);
  dib.Append(palette);
  dib.Append(colourRows);
  dib.Append(maskRows);
  Bytes image = dib.Take();

  ByteWriter w;
  w.U16(0);
  w.U16(2);
  w.U16(1);
  // The field is one byte: 256 wraps to 0, which the format reads as 256.
  w.U8(static_cast<std::uint8_t>(width));
  w.U8(static_cast<std::uint8_t>(height));
  w.U8(0);
  w.U8(0);
  w.U16(static_cast<std::uint16_t>(hotX));
  w.U16(static_cast<std::uint16_t>(hotY));
  w.U32(static_cast<std::uint32_t>(image.size()));
  // The image starts right behind the 6-byte directory header and this 16-byte entry.
  w.U32(22);
  w.Append(image);
  return w.Take();
}

void Chunk(ByteWriter& w, std::string_view id, const Bytes& body) {
  w.Append(id);
  w.U32(static_cast<std::uint32_t>(body.size()));
  w.Append(body);
  // The pad byte keeps the next chunk at an even offset; the size written above leaves it out.
  if (body.size() % 2) w.U8(0);
}

}  // namespace

Bytes EncodeCursor32(int width, int height, int hotX, int hotY, const std::vector<std::uint32_t>& argb) {
  Bytes colour(RowBytes(width, 32) * static_cast<std::size_t>(height));
  Bytes mask(RowBytes(width, 1) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    std::size_t row = static_cast<std::size_t>(height - 1 - y);
    for (int x = 0; x < width; ++x) {
      std::uint32_t p = argb[static_cast<std::size_t>(y * width + x)];
      std::size_t at = row * RowBytes(width, 32) + static_cast<std::size_t>(x) * 4;
      for (int b = 0; b < 4; ++b) colour[at + static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(p >> (8 * b));
      // The leftmost pixel is a byte's highest bit: x = 10 sets 0x20 in byte 1 of its row.
      if ((p >> 24) == 0)
        mask[row * RowBytes(width, 1) + static_cast<std::size_t>(x) / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    }
  }
  return CursorFile(width, height, hotX, hotY, 32, {}, colour, mask);
}

Bytes EncodeCursor1(int width, int height, int hotX, int hotY, const std::vector<int>& colourBits,
                    const std::vector<int>& maskBits) {
  Bytes palette = {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0};
  Bytes colour(RowBytes(width, 1) * static_cast<std::size_t>(height));
  Bytes mask(RowBytes(width, 1) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    std::size_t row = static_cast<std::size_t>(height - 1 - y);
    for (int x = 0; x < width; ++x) {
      std::size_t i = static_cast<std::size_t>(y * width + x);
      std::uint8_t bit = static_cast<std::uint8_t>(0x80 >> (x % 8));
      if (colourBits[i]) colour[row * RowBytes(width, 1) + static_cast<std::size_t>(x) / 8] |= bit;
      if (maskBits[i]) mask[row * RowBytes(width, 1) + static_cast<std::size_t>(x) / 8] |= bit;
    }
  }
  return CursorFile(width, height, hotX, hotY, 1, palette, colour, mask);
}

Bytes EncodeAni(const AniLayout& layout) {
  ByteWriter body;
  body.Append(std::string_view("ACON"));
  ByteWriter anih;
  anih.U32(36);
  anih.U32(static_cast<std::uint32_t>(layout.frames.size()));
  anih.U32(layout.steps ? layout.steps : static_cast<std::uint32_t>(layout.frames.size()));
  anih.Zeros(16);
  anih.U32(layout.jiffies);
  // Bit 0 says that the frames are whole cursor files; bit 1 announces the "seq " chunk and must
  // agree with its presence below.
  anih.U32(1 | (layout.seq.empty() ? 0 : 2));
  Chunk(body, "anih", anih.Take());
  if (!layout.rates.empty()) {
    ByteWriter r;
    for (std::uint32_t v : layout.rates) r.U32(v);
    Chunk(body, "rate", r.Take());
  }
  if (!layout.seq.empty()) {
    ByteWriter s;
    for (std::uint32_t v : layout.seq) s.U32(v);
    Chunk(body, "seq ", s.Take());
  }
  ByteWriter list;
  list.Append(std::string_view("fram"));
  for (const Bytes& f : layout.frames) Chunk(list, "icon", f);
  Chunk(body, "LIST", list.Take());
  Bytes inner = body.Take();
  ByteWriter riff;
  riff.Append(std::string_view("RIFF"));
  // The size counts "ACON" but not "RIFF" or the size field itself.
  riff.U32(static_cast<std::uint32_t>(inner.size()));
  riff.Append(inner);
  return riff.Take();
}

}  // namespace qel::test
