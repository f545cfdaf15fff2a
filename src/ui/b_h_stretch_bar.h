#pragma once
// The horizontal slider of the second widget family: a left cap, a red fill whose width shows the
// value (the control's Value) and a handle at the fill's end. The parts are children of the
// window; the bar itself draws nothing.
#include <cstdint>
#include <functional>
#include <string>

#include "ui/b_label.h"
#include "ui/gr_basic.h"

namespace qel {

class TB_H_StretchBar : public Twb_GrBasic {
 public:
  explicit TB_H_StretchBar(Twb_GrBasic* window);

  void Draw() override {}
  // While the handle is dragged: the handle follows the mouse within the track, the fill and the
  // value follow, OnChange fires every frame.
  void Update(Twb_MenuHandler& handler) override;

  // A picture name ("" for none) and a rectangle relative to the bar.
  void SetLeftCap(const std::string& picture, int x, int y, int width, int height);
  void SetFill(const std::string& picture, int x, int y, int width, int height);
  void SetHandle(const std::string& picture, int x, int y, int width, int height);
  void SetBounds(int x, int y, int width, int height);
  void SetRange(int minimum, int maximum);
  // Stores the value; inside the range it also sizes the fill, places the handle and fires
  // OnChange.
  void SetValue(int v);
  // Shows or hides the bar with its fill, left cap and handle.
  void SetVisible(bool show);

  int TrackLeft = 0;
  int TrackRight = 0;
  int Minimum = 0;
  int Maximum = 10;
  TB_Label* LeftCap = nullptr;
  TB_Label* Handle = nullptr;
  int Grab = 0;
  std::function<void(int value)> OnRelease;
  std::uint8_t Dragging = 0;
  TB_Label* Fill = nullptr;
  std::function<void(int value)> OnChange;

 private:
  int WindowLeft() const { return Parent ? Parent->Left : 0; }
};

}  // namespace qel
