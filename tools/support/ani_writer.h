#pragma once
// Writes Windows cursor files: a single cursor (.cur) with a 32-bit or a 1-bit image, and animated
// cursors (RIFF "ACON": "anih", optional "rate" and "seq ", "LIST" "fram" of "icon" chunks).
#include <cstdint>
#include <vector>

#include "common/byte_io.h"

namespace qel::test {

// A cursor file of one 32-bit image (ARGB, top row first) with its hot spot; the AND mask marks
// the pixels whose alpha is 0.
Bytes EncodeCursor32(int width, int height, int hotX, int hotY, const std::vector<std::uint32_t>& argb);

// A cursor file of one 1-bit image: colour bits (1 = white) and mask bits (1 = transparent), one
// value per pixel, top row first.
Bytes EncodeCursor1(int width, int height, int hotX, int hotY, const std::vector<int>& colour,
                    const std::vector<int>& mask);

struct AniLayout {
  std::vector<Bytes> frames;          // cursor files
  std::uint32_t jiffies = 6;          // default display time, 1/60 s
  std::vector<std::uint32_t> rates;   // per step, empty = none
  std::vector<std::uint32_t> seq;     // per step, empty = none
  std::uint32_t steps = 0;            // 0 = the frame count
};

Bytes EncodeAni(const AniLayout& layout);

}  // namespace qel::test
