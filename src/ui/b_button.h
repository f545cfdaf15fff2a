#pragma once
// The button of the second widget family: five mouse events that get its Value, and a drag with
// the left or the right button that shows a copy of the button under the mouse and at the release
// either puts the button back or reports the drop. It always shows frame 0 of its picture.
#include <cstdint>
#include <functional>

#include "ui/button.h"

namespace qel {

class TB_Button : public Twb_Button {
 public:
  explicit TB_Button(Twb_GrBasic* parent = nullptr);

  void Update(Twb_MenuHandler& handler) override;
  void DrawHint() override;
  void DoLeftButtonDown(int shift, int x, int y) override;
  void DoLeftButtonUp(int shift, int x, int y) override;
  void DoRightButtonDown(int shift, int x, int y) override;
  void DoRightButtonUp(int shift, int x, int y) override;
  void DoMouseMove(int shift, int x, int y) override;

  int SavedX = 0;
  int SavedY = 0;
  std::uint16_t GrabX = 0;
  std::uint16_t GrabY = 0;
  std::function<void(int value)> OnLeftDown;
  std::function<void(int value, int x)> OnLeftUp;
  std::function<void(int value, int x)> OnMouseMove;
  // Hides the parameterless OnRightDown of Twb_Button.
  std::function<void(int value)> OnRightDown;
  std::function<void(int value, int x)> OnRightUp;
  std::function<void(TB_Button* button, TObject* target)> OnDrop;
  std::uint8_t RightDrag = 0;
  std::uint8_t Dragging = 0;
  std::uint8_t Draggable = 0;
  std::uint8_t DropMode = 0;

 private:
  void StartDrag(int x, int y);
  // The end of a drag: back to the saved place, or (drop mode) the drop report.
  void EndDrag(bool backFirst);
};

}  // namespace qel
