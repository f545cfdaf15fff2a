/*
 * Assembles sprite files from plain structs, packing frame pixels through LzssStream with literals
 * only, so the packed data come out larger than the pixels. SpriteFrameFilled and
 * SpriteActionEntryCounting make simple frames and hand them on to the general SpriteActionEntry.
 * The palette and list writers stand alone.
 */
#include "support/sprite_writer.h"

#include <algorithm>

#include "support/shell_writers.h"

namespace qel::test {

SpriteFrameSpec SpriteFrameFilled(std::uint16_t width, std::uint16_t height, std::uint8_t index, std::int16_t dx,
                                  std::int16_t dy) {
  return SpriteFrameSpec{dx, dy, width, height, Bytes(static_cast<std::size_t>(width) * height, index)};
}

Bytes SpriteActionEntry(const SpritePaletteSpec& palette, const std::vector<SpriteFrameSpec>& frames,
                        const std::vector<std::int32_t>* ends) {
  // Frames are packed before anything is written, because the records that precede them in the
  // entry need their end offsets.
  Bytes packed;
  std::vector<std::int32_t> computed;
  for (const auto& f : frames) {
    LzssStream s;
    s.Literals(std::span<const std::uint8_t>(f.pixels));
    const Bytes block = s.Block(static_cast<std::uint32_t>(f.pixels.size()));
    packed.insert(packed.end(), block.begin(), block.end());
    // An end includes the 8-byte block head. A 2 x 2 frame takes 8 + 1 flag byte + 4 literals = 13
    // bytes, so two such frames end at 13 and 26.
    computed.push_back(static_cast<std::int32_t>(packed.size()));
  }
  ByteWriter w;
  w.I32(static_cast<std::int32_t>(frames.size()));
  for (std::uint16_t c : palette) w.U16(c);
  for (std::size_t i = 0; i < frames.size(); ++i) {
    w.I16(frames[i].dx);
    w.I16(frames[i].dy);
    w.U16(frames[i].width);
    w.U16(frames[i].height);
    w.I32(ends ? (*ends)[i] : computed[i]);
  }
  w.Append(packed);
  return w.Take();
}

Bytes SpriteActionEntryCounting(const SpritePaletteSpec& palette, int total, std::uint16_t width,
                                std::uint16_t height) {
  std::vector<SpriteFrameSpec> frames;
  // The fill runs from 1 to 250 and then starts again, so frame 250 looks like frame 0 and index 0
  // is never used.
  for (int i = 0; i < total; ++i)
    frames.push_back(SpriteFrameFilled(width, height, static_cast<std::uint8_t>(i % 250 + 1)));
  return SpriteActionEntry(palette, frames);
}

Bytes SpritePaletteFile(const std::vector<SpritePaletteSpec>& palettes) {
  ByteWriter w;
  for (const auto& p : palettes)
    for (std::uint16_t c : p) w.U16(c);
  return w.Take();
}

SpritePaletteSpec SpriteIdentityPalette() {
  SpritePaletteSpec p{};
  for (int i = 0; i < 256; ++i) p[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(i);
  return p;
}

Bytes SpriteListFile(const std::vector<SpriteListRecordSpec>& records, int count) {
  ByteWriter w;
  w.U16(static_cast<std::uint16_t>(count >= 0 ? count : static_cast<int>(records.size())));
  for (const auto& r : records) {
    Bytes code(7, 0);
    const std::size_t len = std::min<std::size_t>(r.code.size(), 6);
    // 0xFF means no override, so a length byte of 255 cannot be forced this way. Any other value
    // changes only this byte, not the six-character cut.
    code[0] = r.lengthOverride != 0xFF ? r.lengthOverride : static_cast<std::uint8_t>(len);
    std::copy_n(r.code.begin(), len, code.begin() + 1);
    w.Append(code);
    w.Append(r.rest);
  }
  return w.Take();
}

}  // namespace qel::test
