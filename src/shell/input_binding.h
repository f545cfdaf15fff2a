#pragma once
// Carries the input adapter's events to the game through the stage controller's input method
// pointers (which the window manager points at itself); while there is no stage controller they
// go nowhere. The quit request ends the game through the stage controller.
#include "platform/input.h"

namespace qel {

class Tcs_StageCtrl;
class Twb_MenuHandler;

// Points the stage controller's input method pointers at the window manager's routing.
void BindInput(Tcs_StageCtrl& stage, Twb_MenuHandler& handler);

class Twb_InputBinding : public InputSink {
 public:
  void OnKeyDown(std::uint16_t& key, int shift) override;
  void OnKeyUp(std::uint16_t& key, int shift) override;
  void OnKeyChar(std::uint8_t ch) override;
  void OnMouseDown(int button, int shift, int x, int y) override;
  void OnMouseUp(int button, int shift, int x, int y) override;
  void OnMouseMove(int shift, int x, int y) override;
  void OnClick() override;
  void OnDblClick() override;
  void OnMouseWheel(int shift, int delta, int x, int y) override;
  void OnMouseWheelDown(int shift, int x, int y) override;
  void OnMouseWheelUp(int shift, int x, int y) override;
  void OnQuit() override;
};

}  // namespace qel
