/*
 * Serialises three kinds of picture entry into byte buffers: a header of 32-bit values, an
 * optional palette, then the pixel data. The two rectangle-based encoders share the helpers below,
 * and both take an empty palette to mean 16-bit pixels and a filled one to mean index bytes. Each
 * call builds its own ByteWriter, so nothing carries over between calls.
 */
#include "support/quad_writer.h"

namespace qel::test {

namespace {

void WriteRects(ByteWriter& w, const std::vector<TRect>& rects) {
  // The loop runs over the four slots, not over the input, so the block has one size: missing
  // rectangles become default ones and a fifth is ignored.
  for (std::size_t i = 0; i < 4; ++i) {
    TRect r = i < rects.size() ? rects[i] : TRect{};
    w.I32(r.Left), w.I32(r.Top), w.I32(r.Right), w.I32(r.Bottom);
  }
}

void WritePalette(ByteWriter& w, std::span<const std::uint16_t> palette) {
  // The stored length is in bytes at two per colour, so 256 colours give 512.
  w.I32(static_cast<std::int32_t>(palette.size() * 2));
  for (std::uint16_t c : palette) w.U16(c);
}

void WriteData(ByteWriter& w, std::span<const std::uint16_t> data, bool indexed) {
  // Indexed values keep their low byte only, so 0x0105 would be stored as 5.
  for (std::uint16_t v : data) indexed ? w.U8(static_cast<std::uint8_t>(v)) : w.U16(v);
}

}  // namespace

Bytes EncodeMem8bit(std::int32_t width, std::int32_t height, std::int32_t extra1, std::int32_t extra2,
                    std::span<const std::uint16_t> palette, std::span<const std::uint8_t> packed) {
  ByteWriter w;
  w.I32(width), w.I32(height), w.I32(extra1), w.I32(extra2);
  WritePalette(w, palette);
  w.I32(static_cast<std::int32_t>(packed.size()));
  w.Append(packed);
  return w.Take();
}

Bytes EncodeQuadBmp(std::int32_t width, std::int32_t height, std::uint16_t key, const std::vector<TRect>& rects,
                    std::span<const std::uint16_t> data, std::span<const std::uint16_t> palette) {
  ByteWriter w;
  w.I32(98);
  w.I32(palette.empty() ? 1 : 2);
  w.I32(width), w.I32(height);
  w.Zeros(16);
  WriteRects(w, rects);
  w.U16(key);
  if (!palette.empty()) WritePalette(w, palette);
  WriteData(w, data, !palette.empty());
  return w.Take();
}

Bytes EncodeAnmPic(std::int32_t width, std::int32_t height, std::int32_t rows, std::int32_t columns, std::uint16_t key,
                   const std::vector<AnmFrameSpec>& frames, std::span<const std::uint16_t> palette) {
  const bool indexed = !palette.empty();
  ByteWriter w;
  w.I32(width), w.I32(height), w.I32(rows), w.I32(columns);
  w.U16(key);
  w.U16(indexed ? 2 : 1);
  if (indexed) WritePalette(w, palette);
  // Offsets count bytes from the start of the data that follows all the records. Two frames of 6
  // values get 0 and 6 when indexed, 0 and 12 when 16-bit.
  std::uint32_t offset = 0;
  for (const auto& f : frames) {
    w.U32(offset);
    w.Zeros(12);
    WriteRects(w, f.rects);
    offset += static_cast<std::uint32_t>(f.data.size() * (indexed ? 1 : 2));
  }
  for (const auto& f : frames) WriteData(w, f.data, indexed);
  return w.Take();
}

}  // namespace qel::test
