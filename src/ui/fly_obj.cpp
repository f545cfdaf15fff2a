/*
 * Moves a picture along the points of Path by elapsed clock time and draws it. Draw calls Step
 * while Moving is set; Step advances X and Y using the quadrant and unit lengths worked out by
 * SetSegment, snaps to the segment's end point and selects the next segment. Path must be filled
 * before SetSegment, which reads its points.
 */
#include "ui/fly_obj.h"

#include <cmath>
#include <cstdlib>

#include "common/game_clock.h"
#include "ui/round_even.h"
#include "ui/ui_draw.h"

namespace qel {

void TB_FlyObj::SetRect(int x, int y, int width, int height) {
  X = x;
  Y = y;
  Width = static_cast<std::uint32_t>(width < 0 ? 0 : width);
  Height = static_cast<std::uint32_t>(height < 0 ? 0 : height);
}

void TB_FlyObj::SetMoving(bool moving) {
  Moving = moving ? 1 : 0;
  if (moving) StepStamp = GameClock::Now();
}

void TB_FlyObj::SetSegment(int n) {
  Segment = static_cast<std::uint8_t>(n);
  const int last = static_cast<int>(Path.size()) - 1;
  if (n > last || n < 0) return;
  Twb_Point start;
  if (n >= 1)
    start = Path[static_cast<std::size_t>(n - 1)];
  else if (Loop)
    start = Path[static_cast<std::size_t>(last)];
  else
    return;
  const Twb_Point& end = Path[static_cast<std::size_t>(n)];
  const int dx = end.x - start.x;
  const int dy = end.y - start.y;
  if (dx == 0 && dy == 0) Quadrant = 0;
  else if (dx >= 0 && dy <= 0) Quadrant = 1;
  else if (dx >= 0) Quadrant = 2;
  else if (dy >= 0) Quadrant = 3;
  else Quadrant = 4;
  // The unit lengths carry no sign, which Quadrant supplies: dx 300 and dy -400 give length 500,
  // shares 0.6 and 0.8, quadrant 1.
  const double length = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
  UnitX = length > 0 ? std::abs(dx) / length : 0;
  UnitY = length > 0 ? std::abs(dy) / length : 0;
}

void TB_FlyObj::Step() {
  const int last = static_cast<int>(Path.size()) - 1;
  if (Segment > last) return;
  const std::uint32_t now = GameClock::Now();
  // With a clock behind the stamp, the unsigned difference below would wrap into a huge step.
  if (now < StepStamp) return;
  // At speed 500, 16 ms give t = 8.
  const int t = Ui_RoundEven(static_cast<double>(now - StepStamp) * Speed / 1000);
  if (t == 0) return;  // slow speeds gather time until a whole unit step is due
  StepStamp = now;
  const int ax = Ui_RoundEven(t * UnitX);
  const int ay = Ui_RoundEven(t * UnitY);
  const Twb_Point target = Path[Segment];
  int nx = X, ny = Y;
  bool arrived = false;
  // Arrival needs both axes at or past the target, since rounding can bring one there earlier.
  switch (Quadrant) {
    case 0: arrived = true; break;
    case 1: nx = X + ax; ny = Y - ay; arrived = nx >= target.x && ny <= target.y; break;
    case 2: nx = X + ax; ny = Y + ay; arrived = nx >= target.x && ny >= target.y; break;
    case 3: nx = X - ax; ny = Y + ay; arrived = nx <= target.x && ny >= target.y; break;
    case 4: nx = X - ax; ny = Y - ay; arrived = nx <= target.x && ny <= target.y; break;
    default: return;
  }
  if (!arrived) {
    X = nx;
    Y = ny;
    return;
  }
  X = target.x;
  Y = target.y;
  if (Segment == last) {
    if (Loop) {
      SetSegment(0);
    } else {
      // The handler runs while Moving is still set; the stop and Finished follow it.
      if (OnArrive) OnArrive(ArriveValue);
      SetMoving(false);
      Finished = 1;
    }
  } else {
    SetSegment(Segment + 1);
  }
}

void TB_FlyObj::Draw() {
  if (!Visible) return;
  if (Moving) Step();
  Ui_DrawPicRect(PicId, X, Y, Twb_Rect{0, 0, static_cast<int>(Width), static_cast<int>(Height)}, true, 31);
}

}  // namespace qel
