#pragma once
// Writes the stored picture payloads of archive entries: raw (kind 2), palettized (kind 5) and
// run-length (kind 6), and packs index rows in the run-length form.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "common/byte_io.h"

namespace qel::test {

// Width, height, then the pixels row by row.
Bytes EncodeRawPic(std::int32_t width, std::int32_t height, std::span<const std::uint16_t> pixels);

// Width, height, palette byte count, palette, then one index byte per pixel. paletteBytes
// replaces the stored palette byte count (to write broken entries).
Bytes EncodePalettizedPic(std::int32_t width, std::int32_t height, std::span<const std::uint16_t> palette,
                          std::span<const std::uint8_t> indices, std::optional<std::int32_t> paletteBytes = {});

// Width, height, palette byte count, palette, packed byte count, packed rows.
Bytes EncodeRunLengthPic(std::int32_t width, std::int32_t height, std::span<const std::uint16_t> palette,
                         std::span<const std::uint8_t> packed, std::optional<std::int32_t> packedBytes = {});

// Packs rows of indices: runs of equal bytes as (count, value); where no run of three or more is
// left in a row, the rest of the row follows a 0 code literally.
Bytes PackRuns(std::int32_t width, std::int32_t height, std::span<const std::uint8_t> indices);

}  // namespace qel::test
