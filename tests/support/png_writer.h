#pragma once
// Writes PNG files of 5-6-5 pixels (the back surface) as 8-bit RGB, for pictures a person looks at
// (the window gallery). Deflate from zlib.
#include <cstdint>
#include <string>

#include "common/byte_io.h"

namespace qel::test {

// The PNG file of a w x h picture of 5-6-5 pixels, rows `pitch` bytes apart, top row first.
Bytes EncodePng565(const std::uint16_t* pixels, int width, int height, int pitch);

}  // namespace qel::test
