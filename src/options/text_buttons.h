#pragma once
// The caption buttons of the music player and its file list: captions drawn at rectangles of the
// window, the one under the mouse on a white band.
#include <cstdint>
#include <string>

#include "ui/gr_basic.h"

namespace qel {

// The first of n rectangles (relative to the window's corner) holding the window manager's mouse
// position, else 255.
std::uint8_t TextButtons_Hover(const Twb_GrBasic& window, const Twb_Rect* rects, int n);
// The n captions at their rectangles' corners (small text, line step 16, colour 21, keyed except
// the hovered one, drawn on white).
void TextButtons_Draw(const Twb_GrBasic& window, const Twb_Rect* rects, const std::string* captions, int n,
                      std::uint8_t hover);

}  // namespace qel
