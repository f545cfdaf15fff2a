#pragma once
// Fonts for the text benchmarks: every glyph is a random pattern of about half its pixels.
#include <cstdint>
#include <random>

#include "media/chinese.h"

namespace qel::bench {

inline const Twb_FontData& RandomFonts() {
  static const Twb_FontData fonts = [] {
    Twb_FontData f;
    std::mt19937 rng(3);
    f.small.resize(kSmallFontBytes);
    f.large.resize(kLargeFontBytes);
    for (auto& b : f.small) b = static_cast<std::uint8_t>(rng());
    for (auto& b : f.large) b = static_cast<std::uint8_t>(rng());
    return f;
  }();
  return fonts;
}

}  // namespace qel::bench
