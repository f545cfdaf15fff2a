#pragma once
// A flying picture: flies along a path of screen points at a set speed (pixels per second), once
// or in a loop, moving on every draw while it is moving.
#include <cstdint>
#include <functional>
#include <vector>

#include "common/object.h"
#include "ui/gr_basic.h"

namespace qel {

class TB_FlyObj : public TObject {
 public:
  // The segment from its start point to path[n]: for n >= 1 the start is path[n - 1]; for n = 0
  // it is the last point in loop mode (without the loop flag nothing more happens).
  void SetSegment(int n);
  // Stores the flag; when set, the step stamp is taken from the clock.
  void SetMoving(bool moving);
  void SetRect(int x, int y, int width, int height);
  // Moves by the whole unit steps the time since the stamp allows; at the segment's end goes on
  // with the next one, around again in loop mode, or finishes and reports the arrival.
  void Step();
  // When visible: the step while moving, then the picture at (x, y).
  void Draw();

  std::uint8_t Quadrant = 0;  // 0 none, 1 right/up, 2 right/down, 3 left/down, 4 left/up
  double UnitY = 0;
  double UnitX = 0;
  std::uint8_t Segment = 0;
  std::uint8_t Moving = 0;
  std::uint32_t StepStamp = 0;
  int X = 0;
  int Y = 0;
  std::uint32_t Width = 0;
  std::uint32_t Height = 0;
  std::uint32_t ArriveValue = 0;
  std::vector<Twb_Point> Path;
  std::uint16_t Speed = 500;
  std::uint8_t Visible = 1;
  std::function<void(std::uint32_t value)> OnArrive;
  int PicId = -1;
  std::uint8_t Finished = 0;
  std::uint8_t Loop = 0;
};

}  // namespace qel
