// The font loader on arbitrary file contents, then the contents drawn as text with fonts made of
// them, in every size and style. Short files throw ReadError; nothing may crash or leak.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>
#include <span>

#include "media/chinese.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace qel;
  const std::span<const std::uint8_t> input(data, size);
  const bool simplified = size > 0 && (data[0] & 1) != 0;
  try {
    Font_FromFiles(input, input, simplified, 0x5D);
  } catch (const std::exception&) {
  }
  if (size < 4) return 0;

  // One renderer for the whole run over fonts refilled from each input.
  static Twb_FontData fonts = [] {
    Twb_FontData f;
    f.small.assign(kSmallFontBytes, 0);
    f.large.assign(kLargeFontBytes, 0);
    return f;
  }();
  static Twb_Chinese chinese(fonts, 0, false);
  static TDirectDrawSurface surface;
  if (surface.Width() == 0) surface.SetSize(160, 80);
  static Twb_PlainPic pic(160, 80);
  // The input repeated over both fonts: copy it once, then double the filled part.
  for (Bytes* font : {&fonts.small, &fonts.large}) {
    std::size_t filled = std::min(size, font->size());
    std::memcpy(font->data(), data, filled);
    while (filled < font->size()) {
      const std::size_t n = std::min(filled, font->size() - filled);
      std::memcpy(font->data() + filled, font->data(), n);
      filled += n;
    }
  }

  // A line's worth of the input is drawn: drawing costs by the glyph, every glyph is rendered
  // afresh (the caches start empty) in each of the five calls, and the font files above take the
  // whole input. 40 bytes are wider than the widest wrap width (255) in every size, so wrapping
  // and the second line are still reached.
  const std::string_view text(reinterpret_cast<const char*>(data) + 4, std::min<std::size_t>(size - 4, 40));
  const int style = data[1] % 4;  // 3 is no style of the game's
  const int colour = data[2] << 8 | data[3];
  const int x = static_cast<std::int8_t>(data[1]), maxWidth = data[2], lineStep = data[3] % 32;
  chinese.TextOutSmall(x, 0, style, colour, ~colour, maxWidth, lineStep, text, surface, data[0] & 2);
  chinese.TextOutMedium(x, 0, style, colour, 0, maxWidth, lineStep, text, surface, data[0] & 4);
  chinese.TextOutLarge(x, 0, style, colour, 0, maxWidth, lineStep, text, surface, data[0] & 8);
  chinese.TextOutSmallToPic(x, 0, style, colour, 0, maxWidth, lineStep, text, pic, data[0] & 16);
  chinese.TextOutLargeToPic(x, 0, style, colour, colour, maxWidth, lineStep, text, pic, data[0] & 32);
  chinese.TextWidthSmall(text, style);
  // The glyphs were drawn from this input's font bits: the next input starts with empty caches,
  // as a new renderer has them. Emptied here, the look-up entries made by this input also go in
  // it (libFuzzer takes an input that allocates more than it frees for a leak and runs it again).
  chinese.ForgetGlyphs();
  return 0;
}
