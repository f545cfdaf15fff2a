#pragma once
// Writes Windows bitmap files: 24 bits a pixel, rows bottom-up and padded to four bytes.
#include "common/byte_io.h"
#include "platform/picture_window.h"

namespace qel::test {

Bytes EncodeBmp24(const RgbImage& picture);

}  // namespace qel::test
