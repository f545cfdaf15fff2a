#pragma once
// The window of the second widget family: a picture background, an optional drag of its own that
// keeps 50 pixels of the window on the screen, and six mouse events that get the shift state and
// the mouse x (button and move events) or the mouse point (wheel events).
#include <cstdint>
#include <functional>

#include "ui/form.h"

namespace qel {

class TB_Form : public Twb_Form {
 public:
  using MouseEvent = std::function<void(int shift, int x)>;
  using WheelEvent = std::function<void(int shift, Twb_Point mouse)>;

  // The window step; windows built on TB_Form call it only while they are visible.
  void Update(Twb_MenuHandler& handler) override;
  void DoLeftButtonDown(int shift, int x, int y) override;
  void DoLeftButtonUp(int shift, int x, int y) override;
  void DoRightButtonDown(int shift, int x, int y) override;
  void DoMouseMove(int shift, int x, int y) override;
  void DoMouseWheelDown(int shift, Twb_Point mouse, bool& handled) override;
  void DoMouseWheelUp(int shift, Twb_Point mouse, bool& handled) override;

  int PressX = 0;
  int PressY = 0;
  int WindowX = 0;
  int WindowY = 0;
  std::uint8_t Movable = 0;
  std::uint8_t Dragging = 0;
  MouseEvent OnRightDown;
  MouseEvent OnMouseDown;
  MouseEvent OnMouseUp;
  MouseEvent OnMouseMove;
  WheelEvent OnWheelDown;
  WheelEvent OnWheelUp;
};

}  // namespace qel
