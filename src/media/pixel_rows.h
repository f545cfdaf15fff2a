#pragma once
// Row and rectangle kernels of the picture loaders, the plain picture copies and the ground
// composer. They check nothing: the caller has checked that every row lies inside every buffer
// it names. Pitches count pixels.
#include <cstddef>
#include <cstdint>

namespace qel {

// count pixels of one colour.
void PixelRow_Fill(std::uint16_t* out, std::size_t count, std::uint16_t colour);
// count 16-bit pixels stored low byte first (2 x count bytes).
void PixelRow_FromLittle16(std::uint16_t* out, const std::uint8_t* in, std::size_t count);
// count palette indexes through a palette of 256 colours.
void PixelRow_FromPalette(std::uint16_t* out, const std::uint8_t* in, std::size_t count,
                          const std::uint16_t* palette);
// The source pixels whose mask pixel is not 0; the others keep their colour.
void PixelRow_CopyMasked(std::uint16_t* out, const std::uint16_t* in, const std::uint16_t* mask,
                         std::size_t count);

// rows rows of width pixels; source and target may overlap row by row (each row is moved).
void PixelRect_Copy(std::uint16_t* out, std::ptrdiff_t outPitch, const std::uint16_t* in,
                    std::ptrdiff_t inPitch, std::size_t width, std::size_t rows);
// PixelRow_CopyMasked over rows rows.
void PixelRect_CopyMasked(std::uint16_t* out, std::ptrdiff_t outPitch, const std::uint16_t* in,
                          std::ptrdiff_t inPitch, const std::uint16_t* mask, std::ptrdiff_t maskPitch,
                          std::size_t width, std::size_t rows);

}  // namespace qel
