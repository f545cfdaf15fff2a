/*
 * Draws a bar whose fill rises from the bottom, and drives a segment meter from the game clock.
 * The bar turns a value into a pixel length when it is set and just paints that length afterwards.
 * The meter derives its lit count from the time elapsed, so skipped frames do not slow it.
 */
#include "minigames/energy_bar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/game_clock.h"
#include "ui/image.h"
#include "ui/menu_handler.h"
#include "ui/round_even.h"
#include "ui/ui_draw.h"

namespace qel {

TB_EnergyBar::TB_EnergyBar(Twb_GrBasic* parent) : Twb_GrBasic(parent) {
  PicId = -1;
  Left = 0;
  SetVisible(true);
}

void TB_EnergyBar::SetPicBounds(int picture, int left, int top, int width, int height) {
  PicId = picture;
  Left = left;
  Top = top;
  SetWidth(width);
  SetHeight(height);
}

void TB_EnergyBar::SetFill(int picture, int fillX, int fillY, int fillWidth, int fillHeight) {
  FillPicture = picture;
  FillX = fillX;
  FillY = fillY;
  FillWidth = fillWidth;
  FillHeight = fillHeight;
  HasFill = 1;
}

void TB_EnergyBar::SetRange(std::int32_t minimum, std::int32_t maximum) {
  Minimum = minimum;
  Maximum = maximum;
}

// Call after SetRange and SetFill, which do not recompute the length. With range 0 to 10 and fill
// height 40, value 5 gives 20 rows; an empty range gives 0. Working in double keeps the
// subtraction from overflowing.
void TB_EnergyBar::SetValue(std::int32_t v) {
  Value = std::min(Maximum, v);
  const double span = std::abs(static_cast<double>(Maximum) - Minimum);
  const double length = span > 0 ? std::abs(static_cast<double>(v) - Minimum) / span * FillHeight : 0;
  FillLength = static_cast<std::uint16_t>(std::clamp(Ui_RoundEven(length), 0, 0xFFFF));
}

void TB_EnergyBar::Draw() {
  const Twb_Point o = Origin();
  Ui_DrawPicRect(PicId, o.x + Left, o.y + Top, {0, 0, Width, Height}, true, 31);
  // The top edge moves up as the length grows: height 40 with length 10 starts 30 rows below
  // FillY.
  if (HasFill)
    Ui_DrawPicRect(FillPicture, o.x + Left + FillX, o.y + Top + FillY + FillHeight - FillLength, {0, 0, FillWidth, FillLength}, true, 31);
}

void TB_EnergyBar::Update(Twb_MenuHandler&) {
  if (Visible) Draw();
}

TB_EnergyBarAnm::TB_EnergyBarAnm(Twb_GrBasic* parent) : Twb_GrBasic(parent) {
  Width = 40;
  Height = 44;
  SetVisible(true);
  for (int k = 0; k < kSegments; ++k) {
    // Segments belong to the parent, not to this meter, so their visibility has to be switched
    // separately.
    auto* segment = new Twb_Image(parent);
    segment->SetVisible(false);
    Segments[static_cast<std::size_t>(k)] = segment;
  }
}

// Also assigns the pictures, so it must run before the segments can show anything. Positions are
// relative to the parent.
void TB_EnergyBarAnm::SetPosition(int x, int y) {
  Left = x;
  Top = y;
  static constexpr int kRects[kSegments][4] = {{1, 31, 5, 12},  {7, 31, 5, 12},  {13, 31, 5, 12}, {19, 30, 7, 13}, {23, 28, 12, 14},
                                               {26, 25, 13, 11}, {26, 18, 13, 7}, {26, 13, 13, 5}, {26, 7, 13, 5},  {26, 1, 13, 5}};
  for (int k = 0; k < kSegments; ++k) {
    Twb_Image* s = Segments[static_cast<std::size_t>(k)];
    char name[16];
    std::snprintf(name, sizeof name, "b_List02-%02d", k + 1);
    s->SetPictureId(Ui_FindPicId(name));
    s->SetBounds(x + kRects[k][0], y + kRects[k][1], kRects[k][2], kRects[k][3]);
  }
}

void TB_EnergyBarAnm::ShowSegments(int n) {
  Shown = static_cast<std::uint8_t>(std::clamp(n, 0, kSegments));
  for (int k = 0; k < kSegments; ++k) Segments[static_cast<std::size_t>(k)]->SetVisible(k < n);
}

void TB_EnergyBarAnm::Restart() {
  for (Twb_Image* s : Segments) s->SetVisible(false);
  StartTime = GameClock::Now();
  Running = 1;
  Shown = 0;
}

void TB_EnergyBarAnm::SetShown(bool on) {
  SetVisible(on);
  for (Twb_Image* s : Segments) s->SetVisible(on);
}

void TB_EnergyBarAnm::Update(Twb_MenuHandler&) {
  const std::uint32_t now = GameClock::Now();
  // Leaving when the clock has not passed StartTime keeps the unsigned subtraction from wrapping.
  if (!Visible || !Running || now <= StartTime) return;
  // At 50 ms a step, steps 0 to 10 light that many segments and 11 to 19 light 20 minus the step:
  // 650 ms is step 13, so 7 are lit. Step 20 clears the meter and restarts the cycle.
  const auto k = static_cast<std::uint8_t>((now - StartTime) / Step);
  if (k <= 10) {
    if (k != Shown) ShowSegments(k);
  } else if (k <= 19) {
    if (20 - k != Shown) ShowSegments(20 - k);
  } else {
    ShowSegments(0);
    StartTime = now;
  }
}

}  // namespace qel
