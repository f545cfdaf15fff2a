// Renders the client's two bitmap fonts ("font/tatpc1.twn": 8 x 15 and 16 x 15 glyphs;
// "font/tatpc2.twn": 16 x 24 and 24 x 24 glyphs) from Debian's CJK fonts through FreeType, for demo
// installs, and the simplified-Chinese system's set (".jpc"): the same Big5 numbering, each
// character drawn in its GB2312 form where that set writes it otherwise, or in its everyday
// simplified form.
//
// The glyphs' strokes are one pixel wide, as a bitmap font's are at these sizes: the outlined text
// style shades the pixels right of and below every stroke pixel, so a stroke two pixels wide would
// close the gaps of a character. The 16 x 15 glyphs come from the 15-pixel strike of the bitmap
// font WenQuanYi Bitmap Song (xfonts-wqy); the 24 x 24 ones are rendered from the outline font at
// 22 pixels and thinned where a stroke came out two pixels wide. Every Big5 character the text
// renderer draws is looked up by its Unicode code point in the bitmap font (small glyphs), then in
// every face of the outline font, then in the other Debian CJK fonts that are installed; the first
// face that has the character draws it (never a face's missing-glyph box). A glyph larger than its
// box is moved into it before anything is cut. The characters no face has stay blank; those
// outside Unicode's private-use area are listed on stderr.
//
//   tool_make_demo_fonts INSTALL_FOLDER [FONT_FILE]
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "charset/cv_code.h"
#include "media/chinese.h"
#include "platform/text_codec.h"
#include "support/font_writer.h"

namespace {

namespace fs = std::filesystem;
using qel::test::FontWriter;
using qel::test::GlyphRows;

constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/arphic/uming.ttc";
// The small full-width glyphs' bitmap font: its strike 15 pixels high, whose characters are 14 x 14.
constexpr const char* kSmallBitmapFont = "/usr/share/fonts/X11/misc/wenquanyi_11pt.pcf";
// Asked after the main font, when installed.
constexpr const char* kFallbackFonts[] = {
    "/usr/share/fonts/truetype/arphic/ukai.ttc",
    "/usr/share/fonts/opentype/noto/NotoSerifCJK-Regular.ttc",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
};

// Every face of the fonts, the main font's first.
class Faces {
 public:
  explicit Faces(FT_Library library) : library_(library) {}
  ~Faces() {
    for (FT_Face f : faces_) FT_Done_Face(f);
  }
  Faces(const Faces&) = delete;
  Faces& operator=(const Faces&) = delete;
  // Opens every face of a font file; false when it has none.
  bool Open(const char* file) {
    FT_Face face = nullptr;
    if (FT_New_Face(library_, file, 0, &face) != 0) return false;
    const FT_Long count = face->num_faces;
    faces_.push_back(face);
    for (FT_Long i = 1; i < count; ++i)
      if (FT_New_Face(library_, file, i, &face) == 0) faces_.push_back(face);
    return true;
  }
  void SetPixelSize(int px) {
    for (FT_Face f : faces_) FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(px));
  }
  FT_Face Main() const { return faces_.front(); }
  // The first face that has the character; null when none has.
  FT_Face With(char32_t cp) const {
    for (FT_Face f : faces_)
      if (FT_Get_Char_Index(f, cp) != 0) return f;
    return nullptr;
  }

 private:
  FT_Library library_;
  std::vector<FT_Face> faces_;
};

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

// Where a run of n pixels starts so that it lies in a box of size cells, as close as it can to
// `want`.
int Fit(int want, int n, int size) { return n >= size ? (size - n) / 2 : std::clamp(want, 0, size - n); }

// The glyph of a code point in a w x h box, the baseline `base` rows from the top; blank when the
// face lacks it. With `centreInk` (the Latin letters) the ink stands in the middle of the box, as
// a fixed-pitch font wants: the font's narrow letters ("I", "l", "i") sit near their advance's
// left edge, which in a fixed cell leaves a wide gap after them and none before. Digits and signs
// keep the font's own placement, which the item counts on the icons rely on.
GlyphRows Render(FT_Face face, char32_t cp, int w, int h, int base, bool centreInk = false) {
  GlyphRows rows(static_cast<std::size_t>(h), std::string(static_cast<std::size_t>(w), ' '));
  if (!face || FT_Load_Char(face, cp, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) != 0) return rows;
  const FT_GlyphSlot g = face->glyph;
  const FT_Bitmap& bm = g->bitmap;
  auto inked = [&bm](unsigned r, unsigned c) {
    return (bm.buffer[r * static_cast<unsigned>(bm.pitch) + c / 8] & (0x80 >> (c % 8))) != 0;
  };
  // The ink's columns: an embedded bitmap strike spans the whole advance, blank columns included.
  int inkFrom = static_cast<int>(bm.width), inkTo = -1;
  for (unsigned r = 0; r < bm.rows; ++r)
    for (unsigned c = 0; c < bm.width; ++c)
      if (inked(r, c)) {
        inkFrom = std::min(inkFrom, static_cast<int>(c));
        inkTo = std::max(inkTo, static_cast<int>(c));
      }
  const int inkW = static_cast<int>(bm.width);
  const int left = centreInk && inkTo >= inkFrom
                       ? Fit((w - (inkTo - inkFrom + 1)) / 2, inkTo - inkFrom + 1, w) - inkFrom
                       : Fit(g->bitmap_left + (w - static_cast<int>(g->advance.x >> 6)) / 2, inkW, w);
  const int top = Fit(base - g->bitmap_top, static_cast<int>(bm.rows), h);
  for (unsigned r = 0; r < bm.rows; ++r) {
    for (unsigned c = 0; c < bm.width; ++c) {
      if (!inked(r, c)) continue;
      const int x = left + static_cast<int>(c), y = top + static_cast<int>(r);
      if (x >= 0 && x < w && y >= 0 && y < h) rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = '#';
    }
  }
  return rows;
}

// The outline font draws the typewriter quote '"' as a slanted closing quote (”): a text such as
// "0" then opens with a closing mark. Within the same ink box it becomes two upright ticks.
void StraightQuote(GlyphRows& rows) {
  int top = -1, bottom = -1, left = -1, right = -1;
  for (int r = 0; r < static_cast<int>(rows.size()); ++r)
    for (int c = 0; c < static_cast<int>(rows[static_cast<std::size_t>(r)].size()); ++c) {
      if (rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] != '#') continue;
      if (top < 0) top = r;
      bottom = r;
      left = left < 0 ? c : std::min(left, c);
      right = std::max(right, c);
    }
  if (top < 0 || right - left < 2) return;
  for (std::string& row : rows) std::fill(row.begin(), row.end(), ' ');
  for (int r = top; r <= bottom; ++r)
    for (int c : {left, right}) rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = '#';
}

// Thins the strokes that came out two pixels wide to one: in a run of exactly two pixels across a
// row the right one goes, in a run of exactly two down a column the lower one, unless a pixel
// beyond it then loses the only pixel that joined it to the stroke.
void ThinStrokes(GlyphRows& rows) {
  const int h = static_cast<int>(rows.size()), w = h == 0 ? 0 : static_cast<int>(rows[0].size());
  const auto ink = [&](int r, int c) {
    return r >= 0 && c >= 0 && r < h && c < w && rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == '#';
  };
  // (r, c) and the pixel before it (dr, dc back) form a run of two along (dr, dc).
  const auto thin = [&](int dr, int dc) {
    for (int r = 0; r < h; ++r)
      for (int c = 0; c < w; ++c) {
        if (!ink(r, c) || !ink(r - dr, c - dc) || ink(r - 2 * dr, c - 2 * dc) || ink(r + dr, c + dc)) continue;
        // The pixels beside the one past the run, on either side of it, that only (r, c) joins.
        bool needed = false;
        for (int side : {-1, 1}) {
          const int sr = dc * side, sc = dr * side;  // a step across the run
          if (ink(r + dr + sr, c + dc + sc) && !ink(r + sr, c + sc)) needed = true;
        }
        if (!needed) rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = ' ';
      }
  };
  thin(0, 1);
  thin(1, 0);
}

// Traditional characters that GB2312 also holds but that simplified writing replaces by another
// character of it (the code tables keep them, as platform controls show them), and those GB2312
// lacks whose everyday simplified form is outside it (囉, a particle, written 啰): the simplified set
// draws them in that form.
constexpr std::pair<char32_t, char32_t> kSimplifiedWriting[] = {
    {U'後', U'后'}, {U'於', U'于'}, {U'夥', U'伙'}, {U'徵', U'征'}, {U'摺', U'折'}, {U'囉', U'啰'}};

// The code point a Big5 character is drawn with: on the simplified set its GB2312 form's, when
// GB2312 holds one, or its simplified writing.
char32_t DrawnCodePoint(const std::string& big5, bool simplified) {
  const char32_t cp = CodePoint(qel::Big5ToUtf8(big5));
  if (!simplified || cp == 0) return cp;
  for (const auto& [traditional, simple] : kSimplifiedWriting)
    if (cp == traditional) return simple;
  const std::string gb = qel::Big5_ToGB(big5);
  if (gb.size() != 2 || static_cast<unsigned char>(gb[0]) < 0xA1 || static_cast<unsigned char>(gb[1]) < 0xA1) return cp;
  const char32_t simple = CodePoint(qel::GbToUtf8(gb));
  return simple == 0 || simple == '?' ? cp : simple;
}

// Builds one font; `missing` collects the Big5 characters that no face has. `bitmap` is the small
// glyphs' bitmap font (null when it is not installed).
FontWriter BuildFont(Faces& faces, FT_Face bitmap, FontWriter::Kind kind, bool simplified, std::vector<std::string>& missing) {
  const bool small = kind == FontWriter::kSmall;
  const int h = small ? 15 : 24, fullW = small ? 16 : 24, halfW = small ? 8 : 16;
  faces.SetPixelSize(small ? 14 : 22);
  const int base = static_cast<int>(faces.Main()->size->metrics.ascender >> 6) - 1;
  FontWriter font(kind);
  for (int c = 0x21; c < 0x7F; ++c) {
    GlyphRows glyph = Render(faces.With(static_cast<char32_t>(c)), static_cast<char32_t>(c), halfW, h, base,
                             (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'));
    if (c == '"') StraightQuote(glyph);
    font.Half(static_cast<std::uint8_t>(c), glyph);
  }
  for (int lead = 0xA1; lead <= 0xF9; ++lead) {
    for (int trail = 0x40; trail <= 0xFE; ++trail) {
      if (trail > 0x7E && trail < 0xA1) continue;
      const int glyph = qel::Twb_Chinese::GlyphNumber(static_cast<std::uint8_t>(lead), static_cast<std::uint8_t>(trail));
      if (glyph < 0 || glyph > qel::kMaxFullGlyph) continue;
      const std::string big5{static_cast<char>(lead), static_cast<char>(trail)};
      const char32_t cp = DrawnCodePoint(big5, simplified);
      if (cp == 0 || cp == '?') continue;
      char32_t drawn = cp;
      FT_Face face = faces.With(cp);
      // The full-width macron, which few fonts have, is the overline.
      if (!face && cp == 0xFFE3) face = faces.With(drawn = 0x203E);
      // The ideographic space is blank anyway; the private-use codes are in no public font.
      const bool privateUse = cp >= 0xE000 && cp <= 0xF8FF;
      if (small && bitmap && FT_Get_Char_Index(bitmap, drawn) != 0) face = bitmap;
      if (!face && cp != 0x3000 && !privateUse) missing.push_back(big5);
      GlyphRows rows = Render(face, drawn, fullW, h, base);
      if (!small) ThinStrokes(rows);
      font.Full(glyph, std::move(rows));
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
  if (FT_Init_FreeType(&library) != 0) {
    std::fprintf(stderr, "cannot start FreeType\n");
    return 1;
  }
  bool ok = true;
  {
    Faces faces(library);
    if (!faces.Open(fontFile)) {
      std::fprintf(stderr, "cannot open the font %s (install fonts-arphic-uming)\n", fontFile);
      FT_Done_FreeType(library);
      return 1;
    }
    for (const char* fallback : kFallbackFonts)
      if (fs::exists(fallback)) faces.Open(fallback);
    FT_Face bitmap = nullptr;
    if (FT_New_Face(library, kSmallBitmapFont, 0, &bitmap) != 0 || bitmap->num_fixed_sizes < 1 ||
        FT_Select_Size(bitmap, 0) != 0) {
      std::fprintf(stderr, "cannot open the bitmap font %s (install xfonts-wqy): the small glyphs come from %s\n",
                   kSmallBitmapFont, fontFile);
      if (bitmap) FT_Done_Face(bitmap);
      bitmap = nullptr;
    }
    std::vector<std::string> missing;
    for (bool simplified : {false, true})
      for (auto kind : {FontWriter::kSmall, FontWriter::kLarge}) {
        missing.clear();
        ok = Write(root / qel::test::FontFileName(kind, simplified), BuildFont(faces, bitmap, kind, simplified, missing).Build()) && ok;
      }
    if (bitmap) FT_Done_Face(bitmap);
    if (!missing.empty()) {
      std::string codes;
      for (std::size_t i = 0; i < missing.size() && i < 8; ++i) {
        char hex[8];
        std::snprintf(hex, sizeof hex, " %02X%02X", static_cast<unsigned char>(missing[i][0]),
                      static_cast<unsigned char>(missing[i][1]));
        codes += hex;
      }
      std::fprintf(stderr, "demo fonts: %zu Big5 codes are in no installed font and stay blank:%s%s\n", missing.size(),
                   codes.c_str(), missing.size() > 8 ? " ..." : "");
    }
  }
  FT_Done_FreeType(library);
  return ok ? 0 : 1;
}
