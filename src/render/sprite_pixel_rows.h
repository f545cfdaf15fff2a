#pragma once
// The per-pixel loops of the sprite frame renderer, apart from the code that decides what to draw
// (plain palettized rows go through PixelRow_FromPalette): palette tints, the see-through
// checkerboard, wading and the three-quarter size reduction. They run over buffers the caller has
// sized and checked; they check nothing.
#include <cstddef>
#include <cstdint>

namespace qel {

// out[k] := tint[palette[k]] for the 256 colours of a palette.
void SpriteRows_TintPalette(std::uint16_t* out, const std::uint16_t* palette, const std::uint16_t* tint);

// A w x h frame (rows packed on both sides) with every other pixel 0 in a checkerboard: pixel
// (i, j) shows palette[in] when (i + j + phase) is odd.
void SpriteRows_MapChecker(std::uint16_t* out, const std::uint8_t* in, int w, int h, unsigned phase,
                           const std::uint16_t* palette);

// A w x h frame wading: the rows above the water line as they are, on and below it the
// checkerboard (pixel (i, j) is 0 where i + j + phase is even), and on the line itself a hidden
// pixel of colour becomes the sparkle colour when the next number of the sparkle generator (a
// 32-bit xorshift whose state is kept in sparkle) leaves 2 divided by 3. The line lies rows above
// the bottom; slanted, it rises by (j - w / 2) * rightRise / (w / 2) right of the centre and by
// (w / 2 - j) * leftRise / (w / 2) left of it (the caller keeps w >= 2 when slanted).
void SpriteRows_Wade(std::uint16_t* out, const std::uint8_t* in, int w, int h, unsigned phase,
                     const std::uint16_t* palette, int rows, bool slanted, int rightRise, int leftRise,
                     std::uint16_t sparkleColour, std::uint32_t& sparkle);

// The three-quarter size of a sw x sh frame: every fourth row and column (0, 4, 8, ...) is left
// out, so out holds (sw - (sw + 3) / 4) x (sh - (sh + 3) / 4) pixels. Each colour goes through the
// tint table when there is one, and with seeThrough the pixels where (output row + output column
// + phase) is even are 0.
void SpriteRows_Shrink(std::uint16_t* out, const std::uint8_t* in, int sw, int sh, const std::uint16_t* palette,
                       const std::uint16_t* tint, bool seeThrough, unsigned phase);

}  // namespace qel
