#pragma once
// The hint box of the second-family labels and animations: a text split at CR into lines, black
// on yellow, stacked upwards from a point and kept on the screen.
#include <string>

namespace qel {

// The last line starts at (x, y), the earlier ones 15 pixels apart above it; a box that would pass
// the right edge moves left of the point, one that would pass the top starts at 0 (and, unless
// moved left, 30 pixels further right). Nothing for an empty text.
void Ui_DrawHintText(int x, int y, const std::string& text);

}  // namespace qel
