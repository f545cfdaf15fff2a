/*
 * Encodes a picture as a complete bitmap file in memory: both headers first, then the pixel rows.
 */
#include "support/bmp_writer.h"

namespace qel::test {

Bytes EncodeBmp24(const RgbImage& picture) {
  // Rounds up to a multiple of four: 5 pixels give 15 + 3 = 18, masked to 16, so each row ends in
  // one padding byte.
  const std::uint32_t rowBytes = (static_cast<std::uint32_t>(picture.width) * 3u + 3u) & ~3u;
  const std::uint32_t dataBytes = rowBytes * static_cast<std::uint32_t>(picture.height);
  ByteWriter w;
  w.U8('B');
  w.U8('M');
  w.U32(14 + 40 + dataBytes);
  w.U32(0);
  w.U32(14 + 40);
  w.U32(40);
  w.I32(picture.width);
  w.I32(picture.height);
  w.U16(1);
  w.U16(24);
  w.U32(0);  // no compression
  w.U32(dataBytes);
  w.I32(2835);
  w.I32(2835);
  w.U32(0);
  w.U32(0);
  // A positive height in the header means the bottom row comes first.
  for (int y = picture.height - 1; y >= 0; --y) {
    std::uint32_t written = 0;
    for (int x = 0; x < picture.width; ++x) {
      const std::uint32_t rgb = picture.At(x, y);
      w.U8(static_cast<std::uint8_t>(rgb));
      w.U8(static_cast<std::uint8_t>(rgb >> 8));
      w.U8(static_cast<std::uint8_t>(rgb >> 16));
      written += 3;
    }
    w.Zeros(rowBytes - written);
  }
  return w.Take();
}

}  // namespace qel::test
