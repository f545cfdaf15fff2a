#pragma once
// The per-pixel loops of the sprite frame renderer, apart from the code that decides what to draw:
// palettized rows mapped to 16-bit colours, the see-through checkerboard and the three-quarter
// size reduction. They run over buffers the caller has sized and checked; they check nothing.
#include <cstddef>
#include <cstdint>

namespace qel {

// out[k] := palette[in[k]] for n pixels.
void SpriteRows_Map(std::uint16_t* out, const std::uint8_t* in, std::size_t n, const std::uint16_t* palette);

// A w x h frame (rows packed on both sides) with every other pixel 0 in a checkerboard: pixel
// (i, j) shows palette[in] when (i + j + phase) is odd.
void SpriteRows_MapChecker(std::uint16_t* out, const std::uint8_t* in, int w, int h, unsigned phase,
                           const std::uint16_t* palette);

// The three-quarter size of a sw x sh frame: every fourth row and column (0, 4, 8, ...) is left
// out, so out holds (sw - (sw + 3) / 4) x (sh - (sh + 3) / 4) pixels. Each colour goes through the
// tint table when there is one, and with seeThrough the pixels where (output row + output column
// + phase) is even are 0.
void SpriteRows_Shrink(std::uint16_t* out, const std::uint8_t* in, int sw, int sh, const std::uint16_t* palette,
                       const std::uint16_t* tint, bool seeThrough, unsigned phase);

}  // namespace qel
