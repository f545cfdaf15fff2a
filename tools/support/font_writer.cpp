/*
 * Draws text-row glyphs into a zeroed font image and scrambles the result. Half and Full only
 * store glyphs by number; BuildPlain places them using the offsets from LayoutOf, and Build
 * applies the key last, because Put sets bits in plain data.
 */
#include "support/font_writer.h"

#include "common/settings.h"

namespace qel::test {

namespace {

struct Layout {
  int halfBytesPerRow, fullBytesPerRow, rows;
  std::size_t fullStart, size;
};

// The full-width glyphs follow 256 half-width ones: 1 byte by 15 rows each in the small font, 2 by
// 24 (48 bytes) in the large.
Layout LayoutOf(FontWriter::Kind kind) {
  if (kind == FontWriter::kSmall) return {1, 2, 15, 256 * 15, 421140};
  return {2, 3, 24, 256 * 48, 1010712};
}

void Put(Bytes& out, std::size_t offset, int bytesPerRow, int rows, const GlyphRows& glyph) {
  for (int r = 0; r < rows && r < static_cast<int>(glyph.size()); ++r) {
    const std::string& row = glyph[static_cast<std::size_t>(r)];
    for (int c = 0; c < bytesPerRow * 8 && c < static_cast<int>(row.size()); ++c) {
      if (row[static_cast<std::size_t>(c)] != '#') continue;
      // Leftmost pixel is the high bit: at 3 bytes per row, row 2, column 10 lands in byte 7 with
      // mask 0x20. The bounds check below drops pixels past a shortened file.
      const std::size_t at = offset + static_cast<std::size_t>(r * bytesPerRow + c / 8);
      if (at < out.size()) out[at] |= static_cast<std::uint8_t>(0x80 >> (c % 8));
    }
  }
}

}  // namespace

FontWriter& FontWriter::Half(std::uint8_t code, GlyphRows rows) {
  half_[code] = std::move(rows);
  return *this;
}

FontWriter& FontWriter::Full(int glyph, GlyphRows rows) {
  full_[glyph] = std::move(rows);
  return *this;
}

std::size_t FontWriter::FullSize(Kind kind) { return LayoutOf(kind).size; }

Bytes FontWriter::BuildPlain(std::size_t size) const {
  const Layout l = LayoutOf(kind_);
  Bytes out(size ? size : l.size, 0);
  for (const auto& [code, rows] : half_)
    Put(out, static_cast<std::size_t>(code) * l.halfBytesPerRow * l.rows, l.halfBytesPerRow, l.rows, rows);
  for (const auto& [glyph, rows] : full_)
    Put(out, l.fullStart + static_cast<std::size_t>(glyph) * l.fullBytesPerRow * l.rows, l.fullBytesPerRow, l.rows,
        rows);
  return out;
}

Bytes FontWriter::Build(std::size_t size) const {
  Bytes out = BuildPlain(size);
  // XOR undoes itself, so applying the same key again gives back BuildPlain's bytes.
  for (auto& b : out) b ^= GetSettings().fontScrambleKey;
  return out;
}

std::string FontFileName(FontWriter::Kind kind, bool simplified) {
  return std::string("font/") + (kind == FontWriter::kSmall ? "tatpc1" : "tatpc2") + (simplified ? ".jpc" : ".twn");
}

}  // namespace qel::test
