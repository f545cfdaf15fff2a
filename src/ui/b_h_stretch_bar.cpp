/*
 * Turns a number into a fill width and a drag back into a number. SetValue sizes the fill and puts
 * the handle at its end; a press on the handle sets Dragging, and Update then reads the value from
 * the handle's place until the release. Part positions are relative to the window, so the window's
 * left is taken off the mouse x first.
 */
#include "ui/b_h_stretch_bar.h"

#include <algorithm>

#include "ui/menu_handler.h"
#include "ui/round_even.h"
#include "ui/ui_draw.h"

namespace qel {

namespace {

void SetStretchBarPart(TB_Label* part, const std::string& picture, int x, int y, int width, int height) {
  part->PicId = picture.empty() ? -1 : Ui_FindPicId(picture);
  part->SetBounds(x, y, width, height);
}

}  // namespace

TB_H_StretchBar::TB_H_StretchBar(Twb_GrBasic* window) : Twb_GrBasic(window) {
  Enabled = true;
  PicId = -1;
  Handle = new TB_Label(window);
  Handle->OnLeftDown = [this](int, int x) {
    if (!Enabled) return;
    Dragging = 1;
    // Grab is where inside the handle the press fell: window at 100, handle at 102 and mouse at
    // 210 give 8, so the handle does not jump to the mouse.
    Grab = x - WindowLeft() - Handle->Left;
  };
  Handle->OnLeftUp = [this](int, int) {
    Dragging = 0;
    if (OnRelease) OnRelease(Value);
  };
  Handle->OnMouseMove = [](int, int) {};
  Fill = new TB_Label(window);
  LeftCap = new TB_Label(window);
  SetLeftCap("827Bottom1", 0, 0, 5, 16);
  SetFill("827RedBar1", 5, 0, 97, 16);
  SetHandle("827Handle1", 102, 0, 21, 16);
  Handle->HoverCursor = 34;
}

void TB_H_StretchBar::SetLeftCap(const std::string& picture, int x, int y, int width, int height) {
  SetStretchBarPart(LeftCap, picture, x, y, width, height);
}

void TB_H_StretchBar::SetFill(const std::string& picture, int x, int y, int width, int height) {
  SetStretchBarPart(Fill, picture, x, y, width, height);
  // The full track is stored apart because SetValue and Update later change the fill's own width.
  TrackLeft = x;
  TrackRight = x + width;
}

void TB_H_StretchBar::SetHandle(const std::string& picture, int x, int y, int width, int height) {
  SetStretchBarPart(Handle, picture, x, y, width, height);
}

void TB_H_StretchBar::SetBounds(int x, int y, int width, int height) {
  Left = x;
  Top = y;
  SetWidth(width);
  SetHeight(height);
  // Parts are shifted from where they stand, which turns bar-relative places into window ones, and
  // a second call shifts them again. The track is then reread from the fill, so this belongs
  // before a SetValue that shortens it.
  for (TB_Label* part : {LeftCap, Fill, Handle}) part->SetBounds(part->Left + x, part->Top + y, part->Width, part->Height);
  TrackLeft = Fill->Left;
  TrackRight = Fill->Left + Fill->Width;
}

void TB_H_StretchBar::SetRange(int minimum, int maximum) {
  Minimum = minimum;
  Maximum = maximum;
}

void TB_H_StretchBar::SetValue(int v) {
  Value = v;
  if (v < Minimum || v > Maximum) return;
  const int fill = Maximum - Minimum <= 0
                       ? 0
                       : Ui_RoundEven(static_cast<double>(TrackRight - TrackLeft) / (Maximum - Minimum) * (v - Minimum));
  // With the constructor's sizes and range 0 to 10, a value of 4 gives 97 / 10 * 4 = 38.8, so a
  // fill of 39 and the handle at 5 + 39 = 44.
  Fill->SetWidthUnlessAuto(fill);
  Handle->SetLeft(Fill->Left + Fill->Width);
  if (OnChange) OnChange(Value);
}

void TB_H_StretchBar::SetVisible(bool show) {
  Twb_GrBasic::SetVisible(show);
  Fill->SetVisible(show);
  LeftCap->SetVisible(show);
  Handle->SetVisible(show);
}

void TB_H_StretchBar::Update(Twb_MenuHandler& handler) {
  if (!Visible || !Dragging) return;
  // std::clamp needs an upper bound no lower than the lower one; std::max ensures that for a
  // negative track.
  Handle->SetLeft(std::clamp(handler.MouseX - WindowLeft() - Grab, TrackLeft, std::max(TrackLeft, TrackRight)));
  Fill->SetWidthUnlessAuto(Handle->Left - Fill->Left);
  // A track without length leaves the value at the minimum.
  const int span = TrackRight - TrackLeft;
  Value = span > 0 ? Minimum + Ui_RoundEven(static_cast<double>(Maximum - Minimum) / span * Fill->Width) : Minimum;
  if (OnChange) OnChange(Value);
  handler.UnderMouse = Handle;
}

}  // namespace qel
