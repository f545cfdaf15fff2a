#pragma once
// The picture buttons of the trade windows: made shown and enabled, with their mode, place,
// picture and click tag.
#include <string>

#include "ui/anim_button.h"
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

}  // namespace qel
