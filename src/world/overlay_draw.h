#pragma once
// Drawing over map objects into the frame's work picture: UI pictures by name, parts of them, small
// text, and the four-part speech-bubble frame shared by men and followers.
#include <algorithm>
#include <cstdint>
#include <string>

#include "common/rect.h"
#include "media/cache_pic_db.h"
#include "media/chinese.h"
#include "media/plain_pic.h"
#include "ui/ui_draw.h"

namespace qel {

inline constexpr std::uint16_t kOverlayKey = 31;

inline void OverlayPic(const char* name, int x, int y) {
  Twb_CachePicDB* cache = CachePicDB();
  const int id = Ui_FindPicId(name);
  if (cache && WorkPic && id >= 0) cache->DrawPicToPic(id, *WorkPic, x, y, true, kOverlayKey);
}

inline void OverlayPicRect(const char* name, int x, int y, const TRect& source, bool additive) {
  Twb_CachePicDB* cache = CachePicDB();
  const int id = Ui_FindPicId(name);
  if (cache && WorkPic && id >= 0) cache->DrawPicRectToPic(id, *WorkPic, x, y, source, true, kOverlayKey, additive);
}

inline void OverlayText(int x, int y, std::uint16_t colour, std::uint16_t second, int width, int lineStep,
                        const std::string& text, int style = 0) {
  if (Twb_Chinese* chinese = Chinese(); chinese && WorkPic)
    chinese->TextOutSmallToPic(x, y, style, colour, second, width, lineStep, text, *WorkPic, true);
}

// The left edge of a speech bubble of the width (in characters) moved into the frame's work
// picture where the man stands so near its right or left edge that the bubble would be cut off.
inline int OverlayBubbleLeftOnScreen(int x0, int width) {
  if (!WorkPic) return x0;
  const int outer = 8 * width + 9;  // the frame and its right rim
  return std::max(0, std::min(x0, WorkPic->Width() - outer));
}

// The bubble frame of "Tkpp4" for a text of the width (in characters) and lines, at (x0, y0):
// blended additively over the map (characters), or drawn plainly with its colour key (followers).
inline void OverlayBubbleFrame(int x0, int y0, int width, int lines, bool additive = true) {
  const int w = 8 * width + 4, h = 16 * lines + 3;
  OverlayPicRect("Tkpp4", x0, y0, Rect(0, 0, w, h), additive);
  OverlayPicRect("Tkpp4", x0 + w, y0, Rect(167, 0, 172, h), additive);
  OverlayPicRect("Tkpp4", x0, y0 + h, Rect(0, 70, w, 82), additive);
  OverlayPicRect("Tkpp4", x0 + w, y0 + h, Rect(167, 70, 172, 82), additive);
}

}  // namespace qel
