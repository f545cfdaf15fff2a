#pragma once
// A small drawing surface for the generated pictures of demo installs: fills, frames and labels in
// a 5 x 7 block font of capitals, digits and a little punctuation, or Big5 words in the install's
// small bitmap font once it is read (DemoCanvas_UseFont), written out as a raw archive picture, a
// JPEG file or a bitmap. Colours are 0xRRGGBB.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/byte_io.h"
#include "platform/picture_window.h"

namespace qel::test {

class DemoCanvas {
 public:
  DemoCanvas(int width, int height, std::uint32_t fill);

  int Width() const { return w_; }
  int Height() const { return h_; }
  // Points outside the canvas are ignored.
  void Set(int x, int y, std::uint32_t colour);
  std::uint32_t At(int x, int y) const;
  // Right and bottom exclusive.
  void Fill(int x0, int y0, int x1, int y1, std::uint32_t colour);
  void Frame(int x0, int y0, int x1, int y1, std::uint32_t colour);
  // Text centred on (cx, cy); each font pixel becomes scale x scale pixels. Lower-case letters are
  // drawn as capitals; characters without a glyph leave a gap. A text with Big5 characters is
  // drawn in the small bitmap font (16 x 15 a character, 8 x 15 a byte, never scaled) when one was
  // read, and leaves its characters out otherwise.
  void Label(std::string_view text, int cx, int cy, int scale, std::uint32_t colour);
  static int LabelWidth(std::string_view text, int scale);
  // Label, with a one-pixel shadow to the lower right.
  void ShadowLabel(std::string_view text, int cx, int cy, std::uint32_t colour, std::uint32_t shadow);

  // The raw 5-6-5 picture of archive entries.
  Bytes Pic565() const;
  Bytes Jpeg(int quality = 92) const;
  RgbImage Rgb() const;

 private:
  int w_, h_;
  std::vector<std::uint32_t> px_;
};

// Reads the small bitmap font (font/tatpc1.twn, scrambled as the client reads it) that Big5 labels
// are drawn with from then on; false when the file is missing or short.
bool DemoCanvas_UseFont(const std::string& fontFile);

// True once a small font was read: Big5 labels are drawn.
bool DemoCanvas_HasFont();

// Reads the simplified-Chinese system's small font (font/tatpc1.jpc): the same Big5 numbering, each
// character in its simplified form. The pictures only that system asks for draw their Big5 words with
// it, inside a SimplifiedLettering scope; false when the file is missing or short.
bool DemoCanvas_UseSimplifiedFont(const std::string& fontFile);

// While one lives (made with `on`), Big5 labels are drawn in the simplified-Chinese system's font
// (when it was read).
class SimplifiedLettering {
 public:
  explicit SimplifiedLettering(bool on = true);
  ~SimplifiedLettering();
  SimplifiedLettering(const SimplifiedLettering&) = delete;
  SimplifiedLettering& operator=(const SimplifiedLettering&) = delete;

 private:
  bool previous_;
};

// The 5-6-5 value of a colour.
constexpr std::uint16_t Rgb565(std::uint32_t rgb) {
  return static_cast<std::uint16_t>(((rgb >> 19) & 0x1F) << 11 | ((rgb >> 10) & 0x3F) << 5 | ((rgb >> 3) & 0x1F));
}

}  // namespace qel::test
