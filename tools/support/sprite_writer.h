#pragma once
// Writers of the sprite files of the role folder: action entries (palette, frame records and
// LZSS-packed 8-bit frames), palette files and NPC list files.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/byte_io.h"

namespace qel::test {

using SpritePaletteSpec = std::array<std::uint16_t, 256>;

struct SpriteFrameSpec {
  std::int16_t dx = 0;
  std::int16_t dy = 0;
  std::uint16_t width = 0;
  std::uint16_t height = 0;
  Bytes pixels;  // width x height palette indices, rows top to bottom
};

// A frame of one index everywhere.
SpriteFrameSpec SpriteFrameFilled(std::uint16_t width, std::uint16_t height, std::uint8_t index,
                                  std::int16_t dx = 0, std::int16_t dy = 0);

// An action entry: the frame total, the palette, the frame records (each end counted from the start
// of the packed frames) and the packed frames. Every frame is one LZSS block with its head.
// ends, when given, replaces the computed ends (one per frame) to make broken entries.
Bytes SpriteActionEntry(const SpritePaletteSpec& palette, const std::vector<SpriteFrameSpec>& frames,
                        const std::vector<std::int32_t>* ends = nullptr);

// An entry of `total` frames whose frame i is filled with index (i % 250) + 1.
Bytes SpriteActionEntryCounting(const SpritePaletteSpec& palette, int total, std::uint16_t width = 2,
                                std::uint16_t height = 2);

// Palettes one after the other, 512 bytes each.
Bytes SpritePaletteFile(const std::vector<SpritePaletteSpec>& palettes);

// A palette whose index i is colour i (index 0 transparent).
SpritePaletteSpec SpriteIdentityPalette();

struct SpriteListRecordSpec {
  std::string code;  // up to six characters
  Bytes rest;        // the rest of the record (10, 6 or 5 bytes by file)
  std::uint8_t lengthOverride = 0xFF;
};
// A count and the records (the count may be given apart to make broken files).
Bytes SpriteListFile(const std::vector<SpriteListRecordSpec>& records, int count = -1);

}  // namespace qel::test
