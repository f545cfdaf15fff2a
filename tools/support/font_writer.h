#pragma once
// Writes bitmap font files in the client's format: the small font (font\tatpc1: 256 byte glyphs of
// 8 x 15, then full-width glyphs of 16 x 15) and the large font (font\tatpc2: 256 byte glyphs of
// 16 x 24, then full-width glyphs of 24 x 24), every byte scrambled with the settings' font key.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "common/byte_io.h"

namespace qel::test {

// A glyph as rows of text: '#' is a set pixel, anything else clear. Missing rows and columns are
// clear.
using GlyphRows = std::vector<std::string>;

class FontWriter {
 public:
  enum Kind { kSmall, kLarge };
  explicit FontWriter(Kind kind) : kind_(kind) {}

  FontWriter& Half(std::uint8_t code, GlyphRows rows);
  FontWriter& Full(int glyph, GlyphRows rows);

  // The file bytes, scrambled; size 0 writes the font's full size, another size cuts or pads.
  Bytes Build(std::size_t size = 0) const;
  // The same unscrambled.
  Bytes BuildPlain(std::size_t size = 0) const;

  static std::size_t FullSize(Kind kind);

 private:
  Kind kind_;
  std::map<int, GlyphRows> half_;
  std::map<int, GlyphRows> full_;
};

// The file names of the two fonts under "font/" for a set (".twn" or ".jpc").
std::string FontFileName(FontWriter::Kind kind, bool simplified);

}  // namespace qel::test
