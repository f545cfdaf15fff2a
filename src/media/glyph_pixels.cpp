/*
 * Turns one-bit glyph rows into 16-bit pixels and resamples such rows to another size. Scaled rows
 * have the layout that the cell drawing reads, lowest bit rightmost, so one can feed the other.
 * Neither keeps any state between calls.
 */
#include "media/glyph_pixels.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>

namespace qel {

void Glyph_RenderCell(std::uint16_t* p, int cw, int cellH, const std::uint32_t* rows, int w, int h, int style,
                      std::uint16_t text, std::uint16_t back, std::uint16_t shade, std::uint16_t shadowColour) {
  const std::size_t count = static_cast<std::size_t>(cw) * static_cast<std::size_t>(cellH);
  auto px = [&](int r, int c) -> std::uint16_t& { return p[r * cw + c]; };
  // Visits the set bits of row r from the rightmost column leftwards (the lowest bit first), as a
  // walk over every column from w - 1 down to 0 would meet them.
  const std::uint32_t columns = w >= 32 ? ~std::uint32_t{0} : (std::uint32_t{1} << w) - 1;
  // Clearing the lowest set bit each turn skips blank columns; with w = 8, bit 0 is column 7.
  auto forSetBits = [&](int r, auto&& visit) {
    for (std::uint32_t m = rows[r] & columns; m != 0; m &= m - 1) visit(w - 1 - std::countr_zero(m));
  };
  auto outline = [&](std::uint16_t& q) {
    if (q != text) q = shade;
  };
  // Only a pixel holding 0 takes the shadow, so a non-zero back colour keeps it out.
  auto shadow = [&](std::uint16_t& q) {
    if (q == 0) q = shadowColour;
  };
  switch (style) {
    case 1:
      // The cell in the back colour: the first row, then the rows copied from it.
      std::fill_n(p, cw, back);
      // The filled part doubles each turn: with cw = 10 and count = 100 it copies 10, 20, 40, then
      // the last 30.
      for (std::size_t done = static_cast<std::size_t>(cw); done < count;) {
        const std::size_t n = std::min(done, count - done);
        std::memcpy(p + done, p, n * sizeof *p);
        done += n;
      }
      // Going bottom up and right to left, the neighbours to the right and below already hold
      // their text, which the outline's test then spares. Writes reach two pixels past the glyph,
      // hence the cell's margin.
      for (int r = h - 1; r >= 0; --r)
        forSetBits(r, [&](int c) {
          outline(px(r, c + 1)), outline(px(r + 1, c + 1)), outline(px(r + 1, c));
          shadow(px(r, c + 2)), shadow(px(r + 1, c + 2)), shadow(px(r + 2, c + 2));
          shadow(px(r + 2, c)), shadow(px(r + 2, c + 1));
          px(r, c) = text;
        });
      break;
    case 2:
      std::memset(p, 0, count * sizeof *p);
      for (int r = h - 1; r >= 0; --r)
        forSetBits(r, [&](int c) {
          if (px(r + 1, c + 1) != text) px(r + 1, c + 1) = shadowColour;
          px(r, c) = text;
        });
      break;
    default:
      std::memset(p, 0, count * sizeof *p);
      // Each bit writes only its own pixel here, so row order is free, but a row's back fill must
      // precede its bits.
      for (int r = 0; r < h; ++r) {
        std::fill_n(&px(r, 0), w, back);
        forSetBits(r, [&](int c) { px(r, c) = text; });
      }
      break;
  }
}

void Glyph_ScaleBits(const std::uint32_t* srcRows, int srcW, const int* rowMap, int outRows, const int* colMap, int w,
                     std::uint32_t* out) {
  for (int t = 0; t < outRows; ++t) {
    const std::uint32_t row = srcRows[rowMap[t]];
    std::uint32_t v = 0;
    // With srcW = 16, source column 3 is bit 12.
    for (int u = 0; u < w; ++u) v = v << 1 | ((row >> (srcW - 1 - colMap[u])) & 1u);
    out[t] = v;
  }
}

}  // namespace qel
