/*
 * Draws a hint of one or more lines, split at carriage returns, as text on a filled ground,
 * shifted to stay on the screen.
 */
#include "shell/hint_text.h"

#include <algorithm>
#include <vector>

#include "ui/ui_draw.h"

namespace qel {

void Ui_DrawHintText(int x, int y, const std::string& text) {
  if (text.empty()) return;
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    std::size_t cr = text.find('\r', start);
    lines.push_back(text.substr(start, cr == std::string::npos ? std::string::npos : cr - start));
    if (cr == std::string::npos) break;
    start = cr + 1;
  }
  std::size_t longest = 0;
  for (const std::string& line : lines) longest = std::max(longest, line.size());
  const int width = static_cast<int>(longest) * 8 + 4;
  bool movedLeft = false;
  // Ten bytes give a width of 84; at x 720 that reaches 804, so x becomes 616.
  if (x + width >= 801) {
    x -= width + 20;
    movedLeft = true;
  }
  // The last line sits at y and earlier ones stack above it: three lines at y 100 start at 70.
  int top = y - 15 * (static_cast<int>(lines.size()) - 1);
  if (top < 0) {
    top = 0;
    if (!movedLeft) x += 30;
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    Ui_TextArgs a;
    a.x = x;
    a.y = top + 15 * static_cast<int>(i);
    a.keyed = false;
    a.lineStep = 20;
    a.maxWidth = width;
    a.backColor = 0xFFE0;
    a.textColor = 0;
    Ui_TextOut(0, a, lines[i]);
  }
}

}  // namespace qel
