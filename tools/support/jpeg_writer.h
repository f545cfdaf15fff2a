#pragma once
// Encodes JPEG pictures for the tests with libjpeg's compressor.
#include <cstdint>
#include <functional>

#include "common/byte_io.h"

namespace qel::test {

struct JpegSpec {
  int width = 0;
  int height = 0;
  // 1 grayscale, 3 colour, 4 CMYK.
  int components = 3;
  int quality = 100;
  // Full-resolution colour (no subsampling) makes decoded pixels independent of the region.
  bool fullChroma = true;
};

// pixel(x, y, channel) gives the sample: red, green, blue for colour pictures, gray for one
// channel, C, M, Y, K for four.
Bytes EncodeJpeg(const JpegSpec& spec, const std::function<std::uint8_t(int x, int y, int channel)>& pixel);

}  // namespace qel::test
