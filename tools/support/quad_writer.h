#pragma once
// Writes the eight-bit (Twb_Mem8bit), four-rectangle (kind 3) and animation (kind 4) picture
// entries.
#include <cstdint>
#include <span>
#include <vector>

#include "common/byte_io.h"
#include "common/rect.h"

namespace qel::test {

// Width, height, the two extra values, palette byte count, palette, packed byte count, packed rows.
Bytes EncodeMem8bit(std::int32_t width, std::int32_t height, std::int32_t extra1, std::int32_t extra2,
                    std::span<const std::uint16_t> palette, std::span<const std::uint8_t> packed);

// A four-rectangle entry. Up to four rectangles (fewer are ended by an empty one). With an empty
// palette the data are 16-bit pixels (pixel kind 1), else index bytes (pixel kind 2); data holds
// the rectangles' pixels in order, row by row.
Bytes EncodeQuadBmp(std::int32_t width, std::int32_t height, std::uint16_t key, const std::vector<TRect>& rects,
                    std::span<const std::uint16_t> data, std::span<const std::uint16_t> palette = {});

struct AnmFrameSpec {
  std::vector<TRect> rects;
  std::vector<std::uint16_t> data;  // pixels, or index values for an indexed animation
};

// An animation entry of rows x columns frames given in record order (r x columns + c); with a
// palette the frames hold index bytes (pixel kind 2).
Bytes EncodeAnmPic(std::int32_t width, std::int32_t height, std::int32_t rows, std::int32_t columns, std::uint16_t key,
                   const std::vector<AnmFrameSpec>& frames, std::span<const std::uint16_t> palette = {});

}  // namespace qel::test
