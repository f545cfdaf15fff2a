#pragma once
// The small parts the materiel windows build from: picture labels, text labels, item icons, the
// bars of completion and failure, and the notices.
#include <cmath>
#include <string>

#include "charset/cv_code.h"
#include "ui/b_label.h"
#include "ui/short_msg_form.h"
#include "ui/ui_draw.h"

namespace qel::materiel_widgets {

// A shown picture label of the window.
inline TB_Label* Pic(Twb_GrBasic* owner, int x, int y, int w, int h, const std::string& picture) {
  auto* l = new TB_Label(owner);
  l->SetAutoSize(false);
  l->SetBounds(x, y, w, h);
  l->SetPictureId(Ui_FindPicId(picture));
  l->SetVisible(true);
  return l;
}

// The simplified-Chinese variant of a caption picture ("_GB") on such a system.
inline std::string Gb(const std::string& picture) {
  return Locale_IsSimplifiedChinese() ? picture + "_GB" : picture;
}

// A shown text label without a picture: its text straight on the window (the back colour, black,
// is left out), as every value of these windows is written.
inline TB_Label* Text(Twb_GrBasic* owner, int x, int y, int w, int h, const std::string& caption,
                      std::uint16_t colour = 0xFFFF) {
  auto* l = new TB_Label(owner);
  l->SetAutoSize(false);
  l->SetBounds(x, y, w, h);
  l->SetPictureId(-1);
  l->SetBackColor(0);
  l->SetTextColor(colour);
  l->SetCaption(caption);
  l->SetVisible(true);
  return l;
}

// A shown item icon (32 x 32) of an item picture number.
inline TB_Label* Icon(Twb_GrBasic* owner, int x, int y, int item) {
  auto* l = new TB_Label(owner);
  l->SetAutoSize(false);
  l->SetBounds(x, y, 32, 32);
  l->ItemFlag = 1;
  l->SetPictureId(item);
  l->SetVisible(true);
  return l;
}

// The width of a bar of `percent` in a bar of `full` pixels, to the nearest pixel.
inline int BarWidth(int percent, int full = 60) {
  return static_cast<int>(std::nearbyint(percent * static_cast<double>(full) / 100.0));
}

inline void Notice(const std::string& text, int ms) {
  if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(text, ms, false);
}

}  // namespace qel::materiel_widgets
