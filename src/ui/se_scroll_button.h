#pragma once
// The proportional scroll thumb of lists and memos: its length shows the visible share of the
// rows, it is drawn from end caps and a stretched middle, scrolls one row on the wheel and
// converts between its position and the first visible row.
#include <cstdint>

#include "ui/scroll_button.h"

namespace qel {

class TSe_ScrollButton : public Twb_ScrollButton {
 public:
  explicit TSe_ScrollButton(Twb_GrBasic* parent = nullptr);

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  void DoMouseWheelDown(int shift, Twb_Point mouse, bool& handled) override;
  void DoMouseWheelUp(int shift, Twb_Point mouse, bool& handled) override;

  // Sets x and y and the cap pictures' size (not the control's width and height).
  void SetBounds(int x, int y, int baseWidth, int baseHeight);
  // The thumb's length becomes the visible share of the track; with no rows it spans the track.
  void SetRange(int pageRows, int totalRows);
  void ScrollDown();
  void ScrollUp();
  // Places the thumb for the first visible row and answers the new position (the minimum when
  // there is nothing to scroll).
  int PlaceThumb();
  // The first visible row at the thumb's position (0 when there is nothing to scroll).
  int RowFromThumb();

  int BaseWidth = 0;
  int BaseHeight = 0;
  int TotalRows = 0;
  int PageRows = 0;
  int FirstRow = 0;
  int TrackLength = 0;
  std::uint8_t Hover = 0;
  Twb_Notify OnWheelDown;
  Twb_Notify OnWheelUp;
  int BarHPic = -1;
  int BarVPic = -1;
  int RectHPic = -1;
  int RectVPic = -1;

 private:
  int& Coord() { return Orientation == 0 ? Left : Top; }
};

}  // namespace qel
