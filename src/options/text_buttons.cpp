/*
 * Hit-tests and paints text captions placed at rectangles relative to a window's corner. The index
 * found by the hover test is meant to be handed to the draw call, which highlights that caption.
 */
#include "options/text_buttons.h"

#include "ui/menu_handler.h"
#include "ui/ui_draw.h"

namespace qel {

std::uint8_t TextButtons_Hover(const Twb_GrBasic& window, const Twb_Rect* rects, int n) {
  if (!g_MenuHandler) return 255;
  for (int i = 0; i < n; ++i) {
    const Twb_Rect& r = rects[i];
    if (Twb_Rect{window.Left + r.left, window.Top + r.top, window.Left + r.right, window.Top + r.bottom}.Contains(
            g_MenuHandler->MouseX, g_MenuHandler->MouseY))
      return static_cast<std::uint8_t>(i);
  }
  return 255;
}

void TextButtons_Draw(const Twb_GrBasic& window, const Twb_Rect* rects, const std::string* captions, int n,
                      std::uint8_t hover) {
  for (int i = 0; i < n; ++i) {
    Ui_TextArgs a;
    a.x = window.Left + rects[i].left;
    a.y = window.Top + rects[i].top;
    // A hover of 255 matches no index as long as n is at most 255.
    a.keyed = hover != i;
    a.lineStep = 16;
    // The width follows the text, not the rectangle: a four-byte caption gets 8 * 4 + 4 = 36.
    a.maxWidth = 8 * static_cast<int>(captions[i].size()) + 4;
    a.textColor = 21;
    a.backColor = hover == i ? 0xFFFF : 0;
    Ui_TextOut(0, a, captions[i]);
  }
}

}  // namespace qel
