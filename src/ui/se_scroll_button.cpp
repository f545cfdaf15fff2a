/*
 * Converts between rows and pixels for a thumb whose length shows the visible share. SetRange sets
 * the length, and Draw works out MaxPos from it. PlaceThumb turns FirstRow into a position and
 * RowFromThumb does the reverse, both over the span from MinPos to MaxPos.
 */
#include "ui/se_scroll_button.h"

#include <algorithm>

#include "ui/menu_handler.h"
#include "ui/round_even.h"
#include "ui/ui_draw.h"

namespace qel {

TSe_ScrollButton::TSe_ScrollButton(Twb_GrBasic* parent) : Twb_ScrollButton(parent) {
  BarHPic = Ui_FindPicId("Bar_H9");
  BarVPic = Ui_FindPicId("Bar_V9");
  RectHPic = Ui_FindPicId("rect_H9");
  RectVPic = Ui_FindPicId("rect_V9");
}

void TSe_ScrollButton::SetBounds(int x, int y, int baseWidth, int baseHeight) {
  Left = x;
  Top = y;
  BaseWidth = baseWidth;
  BaseHeight = baseHeight;
}

void TSe_ScrollButton::SetRange(int pageRows, int totalRows) {
  PageRows = pageRows;
  TotalRows = totalRows;
  // A page that holds every row makes the thumb the whole track, never longer: a longer thumb has
  // no room to stand in and would be drawn past its track's ends.
  const double share = totalRows > 0 ? std::min(1.0, static_cast<double>(pageRows) / totalRows) : 1.0;
  // Ten rows of 40 on a 200-pixel track give a 50-pixel thumb; the other dimension stays at the
  // base size.
  if (Orientation == 0) {
    SetWidth(Ui_RoundEven(share * TrackLength));
    SetHeight(BaseHeight);
  } else if (Orientation == 1) {
    SetHeight(Ui_RoundEven(share * TrackLength));
    SetWidth(BaseWidth);
  }
}

int TSe_ScrollButton::PlaceThumb() {
  const int range = TotalRows - PageRows;
  const int span = MaxPos - MinPos;
  // Multiplying as double keeps the fraction until the rounding. With MinPos 20, span 150, 30 rows
  // of range and FirstRow 6, the thumb stands at 50.
  Coord() = range > 0 ? MinPos + Ui_RoundEven(static_cast<double>(span) * FirstRow / range) : MinPos;
  return Coord();
}

int TSe_ScrollButton::RowFromThumb() {
  const int range = TotalRows - PageRows;
  const int span = MaxPos - MinPos;
  const int p = Coord();
  // Besides the thumb at its start, this catches a zero span, which would otherwise be a divisor
  // below.
  if (p == MinPos || range <= 0 || span == 0)
    FirstRow = 0;
  else
    FirstRow = Ui_RoundEven(static_cast<double>(p - MinPos) * range / span);
  return FirstRow;
}

void TSe_ScrollButton::ScrollDown() {
  // The last possible first row is the total less a page: 40 rows with a page of 10 stop at 30.
  // When the page holds all rows, nothing moves.
  if (FirstRow + 1 > TotalRows - PageRows) return;
  ++FirstRow;
  PlaceThumb();
}

void TSe_ScrollButton::ScrollUp() {
  if (FirstRow < 1) return;
  --FirstRow;
  PlaceThumb();
}

void TSe_ScrollButton::DoMouseWheelDown(int, Twb_Point, bool&) {
  // The row changes before the event fires, so a listener reads the new FirstRow.
  ScrollDown();
  Fire(OnWheelDown);
}

void TSe_ScrollButton::DoMouseWheelUp(int, Twb_Point, bool&) {
  ScrollUp();
  Fire(OnWheelUp);
}

void TSe_ScrollButton::Draw() {
  if (TotalRows < 0) TotalRows = 1;
  const Twb_Point o = Origin();
  const int bw = BaseWidth, bh = BaseHeight, w = Width, h = Height;
  if (Orientation == 0) {
    // The furthest start at which the thumb still ends on the track: 20 + 200 - 50 = 170.
    // SetMaxPos also pulls back a thumb standing beyond it.
    SetMaxPos(MinPos + TrackLength - w);
    // Without a bar picture, the middle is built from one-pixel slices of the cap picture.
    if (BarHPic == -1)
      for (int i = 0; i < w - bw; ++i)
        Ui_DrawPicRect(RectHPic, o.x + Left + bw / 2 + i, o.y + Top, Twb_Rect{bw / 2 - 1, 0, bw / 2, bh}, true, 31);
    else
      Ui_DrawPicRect(BarHPic, o.x + Left + bw / 2, o.y + Top, Twb_Rect{0, 0, w - bw, bh}, true, 31);
    Ui_DrawPicRect(RectHPic, o.x + Left, o.y + Top, Twb_Rect{0, 0, bw / 2, bh}, true, 31);
    Ui_DrawPicRect(RectHPic, o.x + Left + w - bw / 2 - 1, o.y + Top, Twb_Rect{bw - bw / 2, 0, bw, bh}, true, 31);
  } else if (Orientation == 1) {
    SetMaxPos(MinPos + TrackLength - h);
    if (BarVPic == -1)
      for (int i = 0; i < h - bh; ++i)
        Ui_DrawPicRect(RectVPic, o.x + Left, o.y + Top + bh / 2 + i, Twb_Rect{0, bh / 2 - 1, bw, bh / 2}, true, 31);
    else
      Ui_DrawPicRect(BarVPic, o.x + Left, o.y + Top + bh / 2, Twb_Rect{0, 0, bw, h - bh}, true, 31);
    Ui_DrawPicRect(RectVPic, o.x + Left, o.y + Top, Twb_Rect{0, 0, bw, bh / 2}, true, 31);
    Ui_DrawPicRect(RectVPic, o.x + Left, o.y + Top + h - bh / 2, Twb_Rect{0, bh - bh / 2, bw, bh}, true, 31);
  }
  // A thumb that fills its track has no room to move, and the base class ignores presses while
  // Enabled is false.
  Enabled = MinPos != MaxPos;
}

void TSe_ScrollButton::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  Twb_ScrollButton::Update(handler);
  const Twb_Point o = Origin();
  const int mx = handler.MouseX - o.x;
  const int my = handler.MouseY - o.y;
  const Twb_Rect track = Orientation == 0 ? Twb_Rect{MinPos, Top, MinPos + TrackLength, Top + Height}
                                          : Twb_Rect{Left, MinPos, Left + Width, MinPos + TrackLength};
  // The whole track counts as under the mouse, not just the thumb. Mouse and track are compared in
  // coordinates relative to Origin.
  Hover = track.Contains(mx, my) ? 1 : 0;
  if (Hover) handler.UnderMouse = this;
}

}  // namespace qel
