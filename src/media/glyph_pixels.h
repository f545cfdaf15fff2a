#pragma once
// The per-pixel loops of the text renderer: a glyph's bits drawn into its cache cell in one of the
// text styles, and the nearest-neighbour scaling of glyph bits. They run over buffers the caller
// has sized and checked; they check nothing.
#include <cstdint>

namespace qel {

// Draws a glyph of w x h bits into a cell of cellW x cellH pixels (rows packed). Bit c of row r
// (counted from the left, the row's lowest bit being column w - 1) is pixel (r, c). Style 1 fills
// the cell with the back colour and outlines every bit in the shade colour with a shadow below
// and to the right; style 2 draws a one-pixel shadow on a clear cell; any other style fills the
// glyph box with the back colour on a clear cell. The caller keeps w + 2 <= cellW and h + 2 <= cellH.
void Glyph_RenderCell(std::uint16_t* cell, int cellW, int cellH, const std::uint32_t* rows, int w, int h, int style,
                      std::uint16_t text, std::uint16_t back, std::uint16_t shade, std::uint16_t shadow);

// out[t] (t < outRows) := the w bits of source row rowMap[t] at source columns colMap[0 .. w - 1],
// the first column in the highest bit. The source rows are srcW bits wide.
void Glyph_ScaleBits(const std::uint32_t* srcRows, int srcW, const int* rowMap, int outRows, const int* colMap, int w,
                     std::uint32_t* out);

}  // namespace qel
