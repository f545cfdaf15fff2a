#pragma once
// One line of text in the small size on the back surface, keyed, as the shell's windows draw
// their labels.
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/ui_draw.h"

namespace qel {

inline void Shell_SmallText(int x, int y, std::uint16_t colour, std::string_view text) {
  Ui_TextArgs a;
  a.x = x;
  a.y = y;
  a.keyed = true;
  a.maxWidth = 800;
  a.textColor = colour;
  Ui_TextOut(0, a, std::string(text));
}

}  // namespace qel
