/*
 * Ties an integer in a range to the x of a ball on a rail. The end buttons and rail presses go
 * through SetValue, which clamps, places the ball and reports; a drag runs the other way, with
 * Update moving the ball and computing the value from it. Both directions use BallLow and
 * TrackLength, which are read from the parts' current places.
 */
#include "ui/b_scroll_bar.h"

#include <algorithm>

#include "ui/menu_handler.h"
#include "ui/round_even.h"
#include "ui/ui_draw.h"

namespace qel {

TB_ScrollBar::TB_ScrollBar(Twb_GrBasic* window) : Twb_GrBasic(window) {
  Enabled = true;
  LeftButton = new Twb_Button(window);
  LeftButton->OnClick = [this] { SetValue(Value - SmallStep); };
  Ball = new TB_Label(window);
  Ball->OnLeftDown = [this](int, int x) {
    Dragging = 1;
    Grab = x - WindowLeft() - Ball->Left;
  };
  Ball->OnLeftUp = [this](int, int) { Dragging = 0; };
  RightButton = new Twb_Button(window);
  RightButton->OnClick = [this] { SetValue(Value + SmallStep); };
  SetPictures("Rail_H_187", "417barlft", "312ball01", "417barrgt");
}

void TB_ScrollBar::SetPictures(const std::string& rail, const std::string& leftButton, const std::string& ball,
                               const std::string& rightButton) {
  PicId = Ui_FindPicId(rail);
  LeftButton->PicId = Ui_FindPicId(leftButton);
  Ball->PicId = Ui_FindPicId(ball);
  RightButton->PicId = Ui_FindPicId(rightButton);
}

void TB_ScrollBar::SetBounds(int x, int y, int width, int height) {
  Left = x;
  Top = y;
  SetWidth(width);
  SetHeight(height);
  PlaceParts();
}

void TB_ScrollBar::PlaceParts() {
  // The offsets are fixed and do not follow Width. They put the ball's lowest x at Left + 13 and
  // leave a track of 174 - 10 - 13 = 151 pixels.
  LeftButton->SetBounds(Left + 3, Top + 4, 10, 10);
  Ball->SetBounds(Left + 13, Top + 4, 10, 10);
  RightButton->SetBounds(Left + 174, Top + 4, 10, 10);
}

void TB_ScrollBar::SetRange(int minimum, int maximum) {
  Minimum = minimum;
  Maximum = maximum;
  // The value restarts at the minimum, and OnChange runs before LargeStep is renewed. The step is
  // a whole-number fifth: a span of 100 gives 20, a span below 5 gives 0.
  SetValue(minimum);
  LargeStep = (maximum - minimum) / 5;
}

void TB_ScrollBar::SetValue(int v) {
  Value = v < Minimum ? Minimum : (v > Maximum ? Maximum : v);
  // The second test keeps an empty range from dividing by zero below. For range 0 to 10, a value
  // of 4 gives 4 * 151 / 10 = 60.4, so the ball stands 60 pixels in.
  if (Value == Minimum || Maximum == Minimum)
    Ball->SetLeft(BallLow());
  else
    Ball->SetLeft(BallLow() + Ui_RoundEven(static_cast<double>(Value - Minimum) * TrackLength() / (Maximum - Minimum)));
  if (OnChange) OnChange(Value);
}

void TB_ScrollBar::DoLeftButtonDown(int, int x, int) {
  // The ball's left edge is the dividing line; a press exactly on it steps down.
  SetValue(x > WindowLeft() + Ball->Left ? Value + LargeStep : Value - LargeStep);
}

void TB_ScrollBar::Draw() {
  const Twb_Point p = ScreenPos();
  Ui_DrawPicRect(PicId, p.x, p.y, Twb_Rect{0, 0, Width, Height}, true, 31);
}

void TB_ScrollBar::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  Draw();
  if (MouseInside(handler)) {
    handler.UnderMouse = this;
    if (ShowHint) DrawHint();
  }
  LeftButton->Update(handler);
  RightButton->Update(handler);
  Ball->Update(handler);
  if (!Dragging) return;
  const int low = BallLow();
  const int track = TrackLength();
  Ball->SetLeft(std::clamp(handler.MouseX - WindowLeft() - Grab, low, std::max(low, low + track)));
  // A track without length leaves the value at the minimum.
  Value = track > 0 ? Minimum + Ui_RoundEven(static_cast<double>(Ball->Left - low) * (Maximum - Minimum) / track) : Minimum;
  // The value is set without SetValue, so the ball keeps the mouse's pixel, and the report comes
  // on each update of the drag, even when the value is unchanged.
  if (OnChange) OnChange(Value);
}

}  // namespace qel
