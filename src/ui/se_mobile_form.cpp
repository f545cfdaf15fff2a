/*
 * Sets the window's colours and draws its hint in a two-layer box sized at 8 pixels a byte.
 */
#include "ui/se_mobile_form.h"

#include "ui/ensign_palette.h"
#include "ui/ui_draw.h"

namespace qel {

TSe_MobileForm::TSe_MobileForm() {
  TextColor = Ensign_PaletteColor(49);
  BackColor = 0;
  HintOuterColor = Ensign_PaletteColor(7);
  HintInnerColor = Ensign_PaletteColor(32);
}

void TSe_MobileForm::DrawHint() {
  if (!Visible || Hint.empty()) return;
  const int n = static_cast<int>(Hint.size());
  int left = Left + 9;
  // Keeps the box inside 800 pixels: with Left at 700, a 20-byte hint would run from 709 past the
  // edge, so it starts at 633.
  if (left + 8 * n + 7 > 800) left = 793 - 8 * n;
  Ui_FillRect(Twb_Rect{left - 3, Top, left + 8 * n + 3, Top + 21}, HintOuterColor);
  Ui_FillRect(Twb_Rect{left - 1, Top + 2, left + 8 * n + 1, Top + 19}, HintInnerColor);
  Ui_TextArgs a;
  a.x = left;
  a.y = Top + 3;
  a.keyed = true;
  a.lineStep = 19;
  a.maxWidth = 8 * n + 4;
  a.backColor = 0;
  a.textColor = TextColor;
  a.style = 2;
  Ui_TextOut(0, a, Hint);
}

}  // namespace qel
