/*
 * Turns 8-bit palette indices into 16-bit colours row by row, writing 0 for a pixel that is not to
 * show. Nothing is kept between calls: the caller passes the checkerboard phase and the sparkle
 * state. The restrict pointers require that out overlaps no input.
 */
#include "render/sprite_pixel_rows.h"

namespace qel {

void SpriteRows_TintPalette(std::uint16_t* __restrict out, const std::uint16_t* __restrict palette,
                            const std::uint16_t* __restrict tint) {
  for (std::size_t k = 0; k < 256; ++k) out[k] = tint[palette[k]];
}

void SpriteRows_MapChecker(std::uint16_t* __restrict out, const std::uint8_t* __restrict in, int w, int h,
                           unsigned phase, const std::uint16_t* __restrict palette) {
  for (int i = 0; i < h; ++i, out += w, in += w) {
    for (int j = 0; j < w; ++j) {
      const bool odd = ((static_cast<unsigned>(i + j) + phase) & 1u) != 0;
      out[j] = odd ? palette[in[j]] : 0;
    }
  }
}

void SpriteRows_Wade(std::uint16_t* __restrict out, const std::uint8_t* __restrict in, int w, int h, unsigned phase,
                     const std::uint16_t* __restrict palette, int rows, bool slanted, int rightRise, int leftRise,
                     std::uint16_t sparkleColour, std::uint32_t& sparkle) {
  const int half = w / 2;
  for (int i = 0; i < h; ++i, out += w, in += w) {
    for (int j = 0; j < w; ++j) {
      std::int32_t line = h - rows;
      // Multiplying before dividing keeps the slope: with w 10, half is 5, and rightRise 4 at j 8
      // lifts the line by 3 * 4 / 5 = 2 rows.
      if (slanted) line -= j > half ? (j - half) * rightRise / half : (half - j) * leftRise / half;
      const std::uint16_t c = palette[in[j]];
      if (i < line || ((static_cast<unsigned>(i + j) + phase) & 1u) != 0) {
        out[j] = c;
      } else if (i == line && c != 0) {
        // The generator advances only for hidden pixels of colour on the line; a state of 0 would
        // stay 0 and never sparkle.
        std::uint32_t v = sparkle;
        v ^= v << 13;
        v ^= v >> 17;
        v ^= v << 5;
        sparkle = v;
        out[j] = v % 3 == 2 ? sparkleColour : 0;
      } else {
        out[j] = 0;
      }
    }
  }
}

void SpriteRows_Shrink(std::uint16_t* __restrict out, const std::uint8_t* __restrict in, int sw, int sh,
                       const std::uint16_t* __restrict palette, const std::uint16_t* __restrict tint, bool seeThrough,
                       unsigned phase) {
  // Rounded up because column 0 goes too: sw 10 loses columns 0, 4 and 8, so ow is 7.
  const int ow = sw - (sw + 3) / 4;
  int oi = 0;
  for (int i = 0; i < sh; ++i) {
    if (i % 4 == 0) continue;
    const std::uint8_t* src = in + static_cast<std::ptrdiff_t>(i) * sw;
    int oj = 0;
    for (int j = 0; j < sw; ++j) {
      if (j % 4 == 0) continue;
      std::uint16_t c = palette[src[j]];
      if (tint) c = tint[c];
      // Output positions, not source ones, set the checkerboard, so it stays regular across the
      // dropped rows and columns.
      if (seeThrough && ((static_cast<unsigned>(oi + oj) + phase) & 1u) == 0) c = 0;
      out[oj++] = c;
    }
    out += ow;
    ++oi;
  }
}

}  // namespace qel
