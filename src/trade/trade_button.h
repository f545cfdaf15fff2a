#pragma once
// The picture buttons of the trade windows: made shown and enabled, with their mode, place,
// picture and click tag; and the small-font text the trade windows write.
#include <cstdint>
#include <string>

#include "ui/anim_button.h"
#include "ui/button.h"
#include "ui/ui_draw.h"

namespace qel {

inline Ti_AnimButton* Trade_MakeButton(Twb_GrBasic* owner, int mode, int x, int y, int w, int h, const std::string& pic, int tag) {
  auto* b = new Ti_AnimButton(owner);
  b->SetMode(mode);
  b->SetBounds(x, y, w, h);
  b->SetPictureId(Ui_FindPicId(pic));
  b->ClickTag = tag;
  b->Tag = tag;
  b->SetEnabled(true);
  b->SetVisible(true);
  return b;
}

// Text in the small font on the colour key, wrapped at a width.
inline void Trade_SmallText(int x, int y, int width, std::uint16_t colour, const std::string& text, int lineStep = 16) {
  Ui_TextArgs t;
  t.x = x;
  t.y = y;
  t.keyed = true;
  t.lineStep = lineStep;
  t.maxWidth = width;
  t.textColor = colour;
  Ui_TextOut(0, t, text);
}

}  // namespace qel
