/*
 * Draws simple test pictures on an in-memory canvas of 0xRRGGBB pixels and encodes the result as a
 * 5-6-5 picture, a JPEG or a plain RGB image. Labels take one of two paths: text with a byte of
 * 0x80 or above uses a bitmap font read from a file, while other text uses the built-in 5 x 7
 * letters, as does everything until a font is loaded. The loaded fonts and the switch between them
 * are shared by all canvases, so a font has to be loaded before the labels that need it are drawn.
 * All drawing ends in Set, which clips at the canvas edges.
 */
#include "support/demo_canvas.h"

#include <array>
#include <cctype>
#include <fstream>
#include <iterator>
#include <map>

#include "common/settings.h"
#include "media/chinese.h"
#include "support/jpeg_writer.h"
#include "support/pic_writer.h"

namespace qel::test {

namespace {

using Glyph = std::array<const char*, 7>;

// Holds capitals only, since Label raises each character to upper case before looking it up. A new
// glyph needs seven rows of five characters, because Label reads exactly that many.
const std::map<char, Glyph>& Letters() {
  static const std::map<char, Glyph> font = {
      {'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
      {'B', {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "}},
      {'C', {" ####", "#    ", "#    ", "#    ", "#    ", "#    ", " ####"}},
      {'D', {"#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "}},
      {'E', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"}},
      {'F', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "}},
      {'G', {" ####", "#    ", "#    ", "#  ##", "#   #", "#   #", " ### "}},
      {'H', {"#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
      {'I', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "#####"}},
      {'J', {"  ###", "    #", "    #", "    #", "    #", "#   #", " ### "}},
      {'K', {"#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"}},
      {'L', {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"}},
      {'M', {"#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"}},
      {'N', {"#   #", "##  #", "# # #", "#  ##", "#   #", "#   #", "#   #"}},
      {'O', {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
      {'P', {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "}},
      {'Q', {" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"}},
      {'R', {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
      {'S', {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "}},
      {'T', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "}},
      {'U', {"#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
      {'V', {"#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "}},
      {'W', {"#   #", "#   #", "#   #", "# # #", "# # #", "## ##", "#   #"}},
      {'X', {"#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"}},
      {'Y', {"#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "}},
      {'Z', {"#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"}},
      {'0', {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "}},
      {'1', {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
      {'2', {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"}},
      {'3', {"#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### "}},
      {'4', {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "}},
      {'5', {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "}},
      {'6', {"  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "}},
      {'7', {"#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "}},
      {'8', {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "}},
      {'9', {" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "}},
      {'.', {"     ", "     ", "     ", "     ", "     ", " ##  ", " ##  "}},
      {',', {"     ", "     ", "     ", "     ", " ##  ", "  #  ", " #   "}},
      {'-', {"     ", "     ", "     ", "#####", "     ", "     ", "     "}},
      {'!', {"  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "     ", "  #  "}},
      {'?', {" ### ", "#   #", "    #", "   # ", "  #  ", "     ", "  #  "}},
      {':', {"     ", " ##  ", " ##  ", "     ", " ##  ", " ##  ", "     "}},
      {'/', {"    #", "    #", "   # ", "  #  ", " #   ", "#    ", "#    "}},
      {'+', {"     ", "  #  ", "  #  ", "#####", "  #  ", "  #  ", "     "}},
      {'<', {"    #", "   # ", "  #  ", " #   ", "  #  ", "   # ", "    #"}},
      {'>', {"#    ", " #   ", "  #  ", "   # ", "  #  ", " #   ", "#    "}},
      {'^', {"  #  ", " # # ", "#   #", "     ", "     ", "     ", "     "}},
  };
  return font;
}

// The small bitmap fonts, unscrambled: the standard set (empty until DemoCanvas_UseFont) and the
// simplified-Chinese system's (empty until DemoCanvas_UseSimplifiedFont).
std::vector<std::uint8_t>& StandardFont() {
  // Made on first use and then kept for the whole run; callers get a reference, so loading a font
  // replaces the contents for everyone.
  static std::vector<std::uint8_t> font;
  return font;
}
std::vector<std::uint8_t>& SimplifiedFont() {
  static std::vector<std::uint8_t> font;
  return font;
}
bool& SimplifiedLetters() {
  static bool on = false;
  return on;
}

// The font Big5 labels are drawn with now: the simplified set inside a SimplifiedLettering scope
// (when it was read), else the standard one.
const std::vector<std::uint8_t>& SmallFont() {
  // A simplified font that was not loaded falls back to the standard one, so a SimplifiedLettering
  // scope never leaves labels without a font the standard set could supply.
  return SimplifiedLetters() && !SimplifiedFont().empty() ? SimplifiedFont() : StandardFont();
}

bool ReadSmallFont(const std::string& fontFile, std::vector<std::uint8_t>& into) {
  std::ifstream in(fontFile, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The file needs 256 half-width glyphs of 15 bytes (3840) and then 30 bytes for each full-width
  // glyph from 0 to kMaxFullGlyph. A file that cannot be opened reads as empty and fails here too.
  if (bytes.size() < 3840 + 30 * static_cast<std::size_t>(kMaxFullGlyph + 1)) return false;
  const std::uint8_t key = GetSettings().fontScrambleKey;
  for (std::uint8_t& b : bytes) b ^= key;
  // Replaced only after the size check, so a failed load keeps the font that was there before.
  into = std::move(bytes);
  return true;
}

// The cast matters where char is signed: a byte such as 0xA4 would otherwise be negative and never
// reach 0x80.
bool HasBig5(std::string_view text) {
  for (char ch : text)
    if (static_cast<unsigned char>(ch) >= 0x80) return true;
  return false;
}

// Without a font, Big5 text goes to the built-in letters: its high bytes match none and leave
// gaps, while a second byte below 0x80 can show up as a letter.
bool DrawsBig5(std::string_view text) { return !SmallFont().empty() && HasBig5(text); }

// Walks a Big5 text: each character's glyph rows (two bytes a row for full width, one for half)
// and its advance.
template <typename Fn>
void WalkBig5(std::string_view text, Fn&& glyph) {
  // The font must not be empty here, as the half-width branch reads it without a check; LabelWidth
  // and Label make sure by asking DrawsBig5 first.
  const std::vector<std::uint8_t>& font = SmallFont();
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<std::uint8_t>(text[i]);
    // A last byte without a partner gets -1 and is drawn as a single half-width character, so the
    // walk never reads past the text.
    const int g = i + 1 < text.size() ? Twb_Chinese::GlyphNumber(lead, static_cast<std::uint8_t>(text[i + 1])) : -1;
    if (g >= 0 && g <= kMaxFullGlyph) {
      const std::size_t at = 3840 + 30 * static_cast<std::size_t>(g);
      glyph(at + 30 <= font.size() ? font.data() + at : nullptr, 2, 16);
      i += 2;
    } else {
      // The byte itself is the glyph number: 'A' (65) starts at 975, and 255 ends exactly at 3840,
      // where the full-width glyphs begin.
      glyph(font.data() + 15 * static_cast<std::size_t>(lead), 1, 8);
      i += 1;
    }
  }
}

}  // namespace

bool DemoCanvas_UseFont(const std::string& fontFile) { return ReadSmallFont(fontFile, StandardFont()); }

// Looks at the standard set only; a loaded simplified font does not count.
bool DemoCanvas_HasFont() { return !StandardFont().empty(); }

// Loading alone changes no label; the set is used only while a SimplifiedLettering scope has it
// switched on.
bool DemoCanvas_UseSimplifiedFont(const std::string& fontFile) { return ReadSmallFont(fontFile, SimplifiedFont()); }

// A scope can switch the simplified set on but not off: with false inside an outer scope that is
// on, it stays on. The destructor puts back the state found here, so scopes must end in the
// reverse order of their start.
SimplifiedLettering::SimplifiedLettering(bool on) : previous_(SimplifiedLetters()) { SimplifiedLetters() = previous_ || on; }
SimplifiedLettering::~SimplifiedLettering() { SimplifiedLetters() = previous_; }

DemoCanvas::DemoCanvas(int width, int height, std::uint32_t fill)
    : w_(width), h_(height), px_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {}

// Points outside the canvas are dropped, which lets shapes and labels run over the edge without
// checks of their own.
void DemoCanvas::Set(int x, int y, std::uint32_t colour) {
  if (x >= 0 && y >= 0 && x < w_ && y < h_) px_[static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(x)] = colour;
}

// Outside the canvas this gives 0, which cannot be told from a black pixel.
std::uint32_t DemoCanvas::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return 0;
  return px_[static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(x)];
}

// The right and bottom bounds are exclusive: 2 to 5 paints columns 2, 3 and 4, and equal or
// reversed bounds paint nothing.
void DemoCanvas::Fill(int x0, int y0, int x1, int y1, std::uint32_t colour) {
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) Set(x, y, colour);
}

void DemoCanvas::Frame(int x0, int y0, int x1, int y1, std::uint32_t colour) {
  for (int x = x0; x < x1; ++x) Set(x, y0, colour), Set(x, y1 - 1, colour);
  for (int y = y0; y < y1; ++y) Set(x0, y, colour), Set(x1 - 1, y, colour);
}

int DemoCanvas::LabelWidth(std::string_view text, int scale) {
  // Each letter takes five columns and a gap, and the last gap is taken off: three letters at
  // scale 2 are 3 * 6 * 2 - 2 = 34 wide. Big5 text ignores the scale, as Label does.
  if (!DrawsBig5(text)) return static_cast<int>(text.size()) * 6 * scale - scale;
  int width = 0;
  WalkBig5(text, [&](const std::uint8_t*, int, int advance) { width += advance; });
  return width;
}

void DemoCanvas::ShadowLabel(std::string_view text, int cx, int cy, std::uint32_t colour, std::uint32_t shadow) {
  // The shadow goes first, so that the text covers it where the two overlap.
  Label(text, cx + 1, cy + 1, 1, shadow);
  Label(text, cx, cy, 1, colour);
}

void DemoCanvas::Label(std::string_view text, int cx, int cy, int scale, std::uint32_t colour) {
  if (DrawsBig5(text)) {  // always at the font's own size
    int x = cx - LabelWidth(text, 1) / 2;
    const int y = cy - 15 / 2;
    WalkBig5(text, [&](const std::uint8_t* rows, int bytesPerRow, int advance) {
      // Null rows draw nothing, but the advance below still leaves their space. In a full-width
      // glyph, column 10 is bit 0x20 of the row's second byte.
      for (int r = 0; rows && r < 15; ++r)
        for (int col = 0; col < advance; ++col)
          if (rows[r * bytesPerRow + col / 8] & (0x80 >> (col % 8))) Set(x + col, y + r, colour);
      x += advance;
    });
    return;
  }
  int x = cx - LabelWidth(text, scale) / 2;
  const int y = cy - 7 * scale / 2;
  for (char ch : text) {
    // A character without a glyph, such as a space, draws nothing and still moves on by one
    // letter's width. The cast keeps toupper from getting a negative value, which it does not
    // allow.
    const auto it = Letters().find(static_cast<char>(std::toupper(static_cast<unsigned char>(ch))));
    if (it != Letters().end()) {
      for (int r = 0; r < 7; ++r)
        for (int col = 0; col < 5; ++col)
          if (it->second[static_cast<std::size_t>(r)][col] == '#')
            Fill(x + col * scale, y + r * scale, x + (col + 1) * scale, y + (r + 1) * scale, colour);
    }
    x += 6 * scale;
  }
}

Bytes DemoCanvas::Pic565() const {
  std::vector<std::uint16_t> pixels(px_.size());
  for (std::size_t i = 0; i < px_.size(); ++i) pixels[i] = Rgb565(px_[i]);
  return EncodeRawPic(w_, h_, pixels);
}

Bytes DemoCanvas::Jpeg(int quality) const {
  JpegSpec spec;
  spec.width = w_;
  spec.height = h_;
  spec.quality = quality;
  // The component number picks the byte: 0 shifts by 16 for red, 1 by 8 for green and 2 by 0 for
  // blue.
  return EncodeJpeg(spec, [this](int x, int y, int c) { return static_cast<std::uint8_t>(At(x, y) >> (16 - 8 * c)); });
}

RgbImage DemoCanvas::Rgb() const {
  RgbImage image(w_, h_);
  image.pixels = px_;
  return image;
}

}  // namespace qel::test
