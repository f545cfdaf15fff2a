#pragma once
// The picture control; a draggable image follows the mouse while the right button is held and
// reports the control it is dropped on.
#include <cstdint>
#include <functional>

#include "ui/gr_basic.h"

namespace qel {

class Twb_Image : public Twb_GrBasic {
 public:
  explicit Twb_Image(Twb_GrBasic* parent = nullptr);

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  void DoDblClick() override;
  void DoLeftButtonDown(int, int, int) override {}
  void DoLeftButtonUp(int, int, int) override {}
  void DoRightButtonDown(int shift, int x, int y) override;
  void DoRightButtonUp(int shift, int x, int y) override;

  void SetBlank(bool blank) { Blank = blank ? 1 : 0; }
  void SetBounds(int x, int y, int width, int height);
  void SetFontSize(int sizeClass);

  int CharWidth = 8;
  int LineHeight = 15;
  std::uint8_t SizeClass = 0;
  std::uint8_t Blank = 0;
  std::uint8_t Draggable = 0;
  std::uint8_t Dragging = 0;
  Twb_Notify OnRightDown;
  std::function<void(Twb_Image* image, TObject* target)> OnDrop;

 private:
  // Clears the window manager's dragged-icon reference when it is this image.
  void ForgetDrag();
};

}  // namespace qel
