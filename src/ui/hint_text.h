#pragma once
// The hint box of the second-family labels and animations: a text split at CR into lines, black
// on yellow, stacked upwards from a point and kept on the screen.
#include <string>
#include <vector>

namespace qel {

// Where a hint's lines go: line i at (x, top + 15 * i).
struct THintLayout {
  int x = 0;
  int top = 0;
  std::vector<std::string> lines;
};

// The lines of a hint: cut at each CR (the CR dropped); a text without CR is one line, and the
// rest after the last CR is a line only when it is not empty. The last line starts at (x, y), the
// earlier ones 15 pixels apart above it; a box that would pass the right edge moves left of the
// point, one that would pass the top starts at 0 (and, unless moved left, 30 pixels further
// right). No lines for an empty text or one of more than 255 bytes.
THintLayout Hint_Layout(int x, int y, const std::string& text);

// Draws the hint of Hint_Layout on the back buffer: yellow boxes as wide as each line.
void Ui_DrawHintText(int x, int y, const std::string& text);

}  // namespace qel
