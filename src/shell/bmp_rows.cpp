/*
 * Converts one row of pixels for a 24-bit picture.
 */
#include "shell/bmp_rows.h"

namespace qel {

void BmpRow_From565(const std::uint16_t* src, int width, std::uint8_t* dst) {
  for (int x = 0; x < width; ++x, dst += 3) {
    const unsigned p = src[x];
    const unsigned r = (p >> 11) & 31, g = (p >> 5) & 63, b = p & 31;
    // Repeating the top bits maps 31 to 255 and 16 to 132.
    dst[0] = static_cast<std::uint8_t>(b << 3 | b >> 2);
    dst[1] = static_cast<std::uint8_t>(g << 2 | g >> 4);
    dst[2] = static_cast<std::uint8_t>(r << 3 | r >> 2);
  }
}

}  // namespace qel
