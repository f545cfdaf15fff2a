/*
 * Splits a hint text at CR, finds where its lines fit on the screen and draws them.
 * Ui_DrawHintText works the layout out afresh on each call, so no placement is kept between
 * frames.
 */
#include "ui/hint_text.h"

#include <algorithm>

#include "ui/ui_draw.h"

namespace qel {

THintLayout Hint_Layout(int x, int y, const std::string& text) {
  THintLayout layout;
  if (text.empty() || text.size() > 255) return layout;
  std::vector<std::string>& lines = layout.lines;
  std::size_t start = 0;
  for (std::size_t cr; (cr = text.find('\r', start)) != std::string::npos; start = cr + 1)
    lines.push_back(text.substr(start, cr - start));
  // The rest after the last line end is a line of its own only when it holds something.
  if (start < text.size()) lines.push_back(text.substr(start));
  std::size_t longest = 0;
  for (const std::string& line : lines) longest = std::max(longest, line.size());
  const int width = static_cast<int>(longest) * 8 + 4;
  bool movedLeft = false;
  // Eight pixels a byte plus 4: 20 bytes at x = 700 give 164, which would end at 864, so x becomes
  // 516 and the box ends 20 left of the point.
  if (x + width >= 801) {
    x -= width + 20;
    movedLeft = true;
  }
  int top = y - 15 * (static_cast<int>(lines.size()) - 1);
  // Three lines at y = 20 would start at -10; they start at 0 instead.
  if (top < 0) {
    top = 0;
    if (!movedLeft) x += 30;
  }
  layout.x = x;
  layout.top = top;
  return layout;
}

void Ui_DrawHintText(int x, int y, const std::string& text) {
  const THintLayout layout = Hint_Layout(x, y, text);
  for (std::size_t i = 0; i < layout.lines.size(); ++i) {
    Ui_TextArgs a;
    a.x = layout.x;
    a.y = layout.top + 15 * static_cast<int>(i);
    a.keyed = false;
    a.lineStep = 20;
    a.maxWidth = static_cast<int>(layout.lines[i].size()) * 8 + 4;
    // Yellow letters on a black box.
    a.textColor = 0xFFE0;
    a.backColor = 0;
    Ui_TextOut(0, a, layout.lines[i]);
  }
}

}  // namespace qel
