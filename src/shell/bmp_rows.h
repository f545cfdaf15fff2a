#pragma once
// The screenshot's pixel row: one row of 16-bit 5-6-5 pixels as 24-bit blue, green, red bytes,
// each channel widened by repeating its top bits.
#include <cstdint>

namespace qel {

// Writes width * 3 bytes to dst from width pixels of src. The caller checks both sizes.
void BmpRow_From565(const std::uint16_t* src, int width, std::uint8_t* dst);

}  // namespace qel
