#pragma once
// Text drawing read back from the back surface: a small font whose glyphs are solid boxes (every
// printable byte but the space, every full-width character), installed with a renderer over a
// headless display for the scope, and the box of the pixels a text colour covers.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "common/settings.h"
#include "media/chinese.h"
#include "media/custom_dx_draw.h"
#include "media/direct_draw_surface.h"
#include "support/font_writer.h"

namespace qel::test {

// A full-width character (its glyph fills its 16 x 15 box, as every other's does).
inline constexpr char kInkChar[] = "\xA4\x40";

// A small font whose every glyph is one row pattern repeated down its 15 rows (the half-width
// glyphs take its first 8 columns), installed with a renderer for the scope.
class PatternFont {
 public:
  PatternFont(TCustomDXDraw& dxDraw, const std::string& row16) {
    const GlyphRows half(15, row16.substr(0, 8));
    const GlyphRows full(15, row16);
    FontWriter small(FontWriter::kSmall);
    for (int c = '!'; c <= '~'; ++c) small.Half(static_cast<std::uint8_t>(c), half);
    for (int g = 0; g <= kMaxFullGlyph; ++g) small.Full(g, full);
    Font_Install(std::make_unique<Twb_FontData>(
        Font_FromFiles(small.Build(), FontWriter(FontWriter::kLarge).Build(), false, GetSettings().fontScrambleKey)));
    Font_SetupSurfaces(&dxDraw, false);
  }
  ~PatternFont() { Font_Install(nullptr); }
  PatternFont(const PatternFont&) = delete;
  PatternFont& operator=(const PatternFont&) = delete;
};

// Glyphs that are solid boxes.
class InkFont : public PatternFont {
 public:
  explicit InkFont(TCustomDXDraw& dxDraw) : PatternFont(dxDraw, std::string(16, '#')) {}
};

// The pixels of one colour: their bounding box (right and bottom exclusive) and count.
struct InkBox {
  int left = 0, top = 0, right = 0, bottom = 0;
  int pixels = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool Inside(int l, int t, int r, int b) const { return pixels == 0 || (left >= l && top >= t && right <= r && bottom <= b); }
};

inline InkBox Ink_BoxOf(TDirectDrawSurface& surface, std::uint16_t colour) {
  InkBox box{1 << 20, 1 << 20, -1, -1, 0};
  TDDSurfaceLock lock;
  if (!surface.Lock(lock)) return {};
  const int stride = lock.Pitch / 2;
  for (int y = 0; y < lock.Height; ++y)
    for (int x = 0; x < lock.Width; ++x) {
      if (lock.Bits[static_cast<std::size_t>(y) * static_cast<std::size_t>(stride) + static_cast<std::size_t>(x)] != colour) continue;
      ++box.pixels;
      box.left = std::min(box.left, x), box.top = std::min(box.top, y);
      box.right = std::max(box.right, x + 1), box.bottom = std::max(box.bottom, y + 1);
    }
  surface.Unlock();
  return box.pixels == 0 ? InkBox{} : box;
}

// A text of n copies of the full-width ink character.
inline std::string Ink_Chars(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += kInkChar;
  return s;
}

}  // namespace qel::test
