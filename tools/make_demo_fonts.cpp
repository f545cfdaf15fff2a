// Renders the client's two bitmap fonts ("font/tatpc1.twn": 8 x 15 and 16 x 15 glyphs;
// "font/tatpc2.twn": 16 x 24 and 24 x 24 glyphs) from a CJK outline font through FreeType, for demo
// installs. Every Big5 character the text renderer draws is looked up in the outline font by its
// Unicode code point; characters the font lacks stay blank.
//
//   tool_make_demo_fonts INSTALL_FOLDER [FONT_FILE]
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "media/chinese.h"
#include "platform/text_codec.h"
#include "support/font_writer.h"

namespace {

namespace fs = std::filesystem;
using qel::test::FontWriter;
using qel::test::GlyphRows;

constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/arphic/uming.ttc";

// The code point of a UTF-8 character (0 when the text is not one character).
char32_t CodePoint(const std::string& utf8) {
  if (utf8.empty()) return 0;
  const auto b0 = static_cast<unsigned char>(utf8[0]);
  if (b0 < 0x80) return utf8.size() == 1 ? b0 : 0;
  int len = b0 >= 0xF0 ? 4 : b0 >= 0xE0 ? 3 : 2;
  if (static_cast<int>(utf8.size()) != len) return 0;
  char32_t cp = b0 & (0x3F >> (len - 1));
  for (int i = 1; i < len; ++i) cp = cp << 6 | (static_cast<unsigned char>(utf8[static_cast<std::size_t>(i)]) & 0x3F);
  return cp;
}

// The glyph of a code point in a w x h box, the baseline `base` rows from the top.
GlyphRows Render(FT_Face face, char32_t cp, int w, int h, int base) {
  GlyphRows rows(static_cast<std::size_t>(h), std::string(static_cast<std::size_t>(w), ' '));
  if (FT_Load_Char(face, cp, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) != 0) return rows;
  const FT_GlyphSlot g = face->glyph;
  const FT_Bitmap& bm = g->bitmap;
  const int left = g->bitmap_left + (w - static_cast<int>(g->advance.x >> 6)) / 2;
  const int top = base - g->bitmap_top;
  for (unsigned r = 0; r < bm.rows; ++r) {
    for (unsigned c = 0; c < bm.width; ++c) {
      const unsigned char byte = bm.buffer[r * static_cast<unsigned>(bm.pitch) + c / 8];
      if (!(byte & (0x80 >> (c % 8)))) continue;
      const int x = left + static_cast<int>(c), y = top + static_cast<int>(r);
      if (x >= 0 && x < w && y >= 0 && y < h) rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = '#';
    }
  }
  return rows;
}

FontWriter BuildFont(FT_Face face, FontWriter::Kind kind) {
  const bool small = kind == FontWriter::kSmall;
  const int h = small ? 15 : 24, fullW = small ? 16 : 24, halfW = small ? 8 : 16;
  const int px = small ? 14 : 22;
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(px));
  const int base = static_cast<int>(face->size->metrics.ascender >> 6) - (small ? 1 : 1);
  FontWriter font(kind);
  for (int c = 0x21; c < 0x7F; ++c) font.Half(static_cast<std::uint8_t>(c), Render(face, static_cast<char32_t>(c), halfW, h, base));
  for (int lead = 0xA1; lead <= 0xF9; ++lead) {
    for (int trail = 0x40; trail <= 0xFE; ++trail) {
      if (trail > 0x7E && trail < 0xA1) continue;
      const int glyph = qel::Twb_Chinese::GlyphNumber(static_cast<std::uint8_t>(lead), static_cast<std::uint8_t>(trail));
      if (glyph < 0 || glyph > qel::kMaxFullGlyph) continue;
      const std::string big5{static_cast<char>(lead), static_cast<char>(trail)};
      const char32_t cp = CodePoint(qel::Big5ToUtf8(big5));
      if (cp == 0 || cp == '?') continue;
      font.Full(glyph, Render(face, cp, fullW, h, base));
    }
  }
  return font;
}

bool Write(const fs::path& path, const qel::Bytes& data) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: %s INSTALL_FOLDER [FONT_FILE]\n", argv[0]);
    return 2;
  }
  const fs::path root = argv[1];
  const char* fontFile = argc == 3 ? argv[2] : kDefaultFont;
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, fontFile, 0, &face) != 0) {
    std::fprintf(stderr, "cannot open the font %s (install fonts-arphic-uming)\n", fontFile);
    return 1;
  }
  bool ok = true;
  for (auto kind : {FontWriter::kSmall, FontWriter::kLarge})
    ok = Write(root / qel::test::FontFileName(kind, false), BuildFont(face, kind).Build()) && ok;
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  return ok ? 0 : 1;
}
