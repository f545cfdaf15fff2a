/*
 * Serialises pictures field by field through a ByteWriter, and packs index rows into the
 * run-length form that EncodeRunLengthPic stores as given. The encoders do not compare the spans
 * with width and height, so passing matching sizes is up to the caller.
 */
#include "support/pic_writer.h"

#include <algorithm>

namespace qel::test {

namespace {

void WritePalette(ByteWriter& w, std::span<const std::uint16_t> palette, std::optional<std::int32_t> bytes) {
  w.I32(bytes.value_or(static_cast<std::int32_t>(palette.size() * 2)));
  for (std::uint16_t c : palette) w.U16(c);
}

}  // namespace

Bytes EncodeRawPic(std::int32_t width, std::int32_t height, std::span<const std::uint16_t> pixels) {
  ByteWriter w;
  w.I32(width);
  w.I32(height);
  for (std::uint16_t p : pixels) w.U16(p);
  return w.Take();
}

Bytes EncodePalettizedPic(std::int32_t width, std::int32_t height, std::span<const std::uint16_t> palette,
                          std::span<const std::uint8_t> indices, std::optional<std::int32_t> paletteBytes) {
  ByteWriter w;
  w.I32(width);
  w.I32(height);
  WritePalette(w, palette, paletteBytes);
  w.Append(indices);
  return w.Take();
}

Bytes EncodeRunLengthPic(std::int32_t width, std::int32_t height, std::span<const std::uint16_t> palette,
                         std::span<const std::uint8_t> packed, std::optional<std::int32_t> packedBytes) {
  ByteWriter w;
  w.I32(width);
  w.I32(height);
  WritePalette(w, palette, {});
  w.I32(packedBytes.value_or(static_cast<std::int32_t>(packed.size())));
  w.Append(packed);
  return w.Take();
}

// Each row is packed on its own, so a run never crosses a row end. With width 5, the row 5 5 5 7 8
// becomes 3 5, then 0 7 8, while 7 5 5 5 5 becomes 1 7, 4 5 and gets no 0 code.
Bytes PackRuns(std::int32_t width, std::int32_t height, std::span<const std::uint8_t> indices) {
  Bytes out;
  for (std::int32_t y = 0; y < height; ++y) {
    const std::uint8_t* row = indices.data() + static_cast<std::size_t>(y) * width;
    std::int32_t x = 0;
    while (x < width) {
      // Is there a run of three or more anywhere in the rest of the row?
      bool runLeft = false;
      for (std::int32_t i = x; i + 2 < width && !runLeft; ++i) runLeft = row[i] == row[i + 1] && row[i] == row[i + 2];
      if (!runLeft) {
        out.push_back(0);
        out.insert(out.end(), row + x, row + width);
        break;
      }
      // The cap of 255 keeps the count in one byte: a run of 300 is written as 255 and then 45.
      std::int32_t n = 1;
      while (x + n < width && n < 255 && row[x + n] == row[x]) ++n;
      out.push_back(static_cast<std::uint8_t>(n));
      out.push_back(row[x]);
      x += n;
    }
  }
  return out;
}

}  // namespace qel::test
