#pragma once
// The horizontal scroll bar of the second widget family: a rail picture, a step button at each
// end and a draggable ball over an integer range; the value is the control's Value.
#include <functional>
#include <string>

#include "ui/b_label.h"
#include "ui/button.h"
#include "ui/gr_basic.h"

namespace qel {

class TB_ScrollBar : public Twb_GrBasic {
 public:
  // The parts are made children of the window.
  explicit TB_ScrollBar(Twb_GrBasic* window);

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  // A press on the rail steps by the large step towards the press.
  void DoLeftButtonDown(int shift, int x, int y) override;

  void SetPictures(const std::string& rail, const std::string& leftButton, const std::string& ball,
                   const std::string& rightButton);
  void SetBounds(int x, int y, int width, int height);
  void PlaceParts();
  void SetRange(int minimum, int maximum);
  // Clamped to the range; places the ball and fires OnChange.
  void SetValue(int v);

  // The ball's lowest x and the length of its track.
  int BallLow() const { return LeftButton->Left + LeftButton->Width; }
  int TrackLength() const { return RightButton->Left - Ball->Width - BallLow(); }

  int Grab = 0;
  std::uint8_t Dragging = 0;
  TB_Label* Ball = nullptr;
  Twb_Button* LeftButton = nullptr;
  Twb_Button* RightButton = nullptr;
  int Minimum = 0;
  int Maximum = 10;
  std::function<void(int value)> OnChange;
  int SmallStep = 1;
  int LargeStep = 2;

 private:
  int WindowLeft() const { return Parent ? Parent->Left : 0; }
};

}  // namespace qel
