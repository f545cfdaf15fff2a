#pragma once
// The thumb of a scroll bar or slider: dragged along x (orientation 0) or y (orientation 1)
// between a minimum and a maximum position.
#include <cstdint>

#include "ui/gr_basic.h"

namespace qel {

class Twb_ScrollButton : public Twb_GrBasic {
 public:
  explicit Twb_ScrollButton(Twb_GrBasic* parent = nullptr);

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  void DoLeftButtonDown(int shift, int x, int y) override;
  void DoLeftButtonUp(int shift, int x, int y) override;
  void DoMouseMove(int shift, int x, int y) override;

  void SetBounds(int x, int y, int width, int height);
  void SetMinPos(int p);
  void SetMaxPos(int p);
  void MoveTo(int v);

  int MinPos = 0;
  int MaxPos = 0;
  int GrabOffset = 0;
  Twb_Notify OnMove;
  Twb_Notify OnRelease;
  std::uint8_t Dragging = 0;
  std::uint8_t Orientation = 0;
};

}  // namespace qel
