/*
 * Draws a pop-up list, colours the line under the mouse and turns a click into an index for
 * OnSelect. Update and DoLeftButtonDown both subtract Left and Top and ask LineRect, so the
 * highlighted line and the clicked line agree.
 */
#include "ui/list_form.h"

#include "ui/menu_handler.h"
#include "ui/ui_draw.h"

namespace qel {

Tcs_ListForm::Tcs_ListForm(Twb_GrBasic* parent) : Twb_GrBasic(parent) { Enabled = true; }

void Tcs_ListForm::SetBounds(int x, int y, int width, int height) {
  Left = x;
  Top = y;
  SetWidth(width);
  SetHeight(height);
}

Twb_Rect Tcs_ListForm::LineRect(std::size_t i) const {
  int n = static_cast<int>(i);
  return {0, 15 * n + 10, 10 * static_cast<int>(Lines[i].size()), 15 * n + 25};
}

// The background in three bands (top, a repeated middle strip, bottom), each as wide as the list.
void Tcs_ListForm::Draw() {
  Ui_DrawPicRect(PicId, Left, Top, Twb_Rect{0, 0, Width, 75}, true, 31);
  Ui_DrawPicRect(PicId, Left, Top + 75, Twb_Rect{0, 5, Width, 35}, true, 31);
  // The middle strip runs down to Top + 105, so this one is drawn after it to cover its last 5
  // rows.
  Ui_DrawPicRect(PicId, Left, Top + 100, Twb_Rect{0, 75, Width, 80}, true, 31);
}

void Tcs_ListForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  Draw();
  const int mx = handler.MouseX - Left;
  const int my = handler.MouseY - Top;
  for (std::size_t i = 0; i < Lines.size(); ++i) {
    Ui_TextArgs a;
    a.x = Left + 10;
    a.y = Top + 15 * static_cast<int>(i) + 10;
    a.keyed = true;
    a.lineStep = 15;
    a.maxWidth = 10 * static_cast<int>(Lines[i].size());
    a.backColor = TextBackColor;
    a.textColor = LineRect(i).Contains(mx, my) ? HoverColor : NormalColor;
    Ui_TextOut(0, a, Lines[i]);
  }
  if (Twb_Rect{0, 0, Width, Height}.Contains(mx, my)) handler.UnderMouse = this;
}

void Tcs_ListForm::DoLeftButtonDown(int, int x, int y) {
  for (std::size_t i = 0; i < Lines.size(); ++i) {
    if (!LineRect(i).Contains(x - Left, y - Top)) continue;
    // Called through a copy, so the handler may replace OnSelect while it runs; Close follows once
    // it returns.
    if (auto select = OnSelect) select(static_cast<int>(i));
    Close();
    return;
  }
}

}  // namespace qel
