#pragma once
// The bag's item picture, the base of the third family's slot image: hover flag and stamp, the
// two state bytes of its item, and the wheel forwarded to the bag window.
#include <cstdint>

#include "ui/image.h"

namespace qel {

class Tk_ItemImage : public Twb_Image {
 public:
  using Twb_Image::Twb_Image;

  // When visible: Draw, then the image becomes the control under the mouse while the mouse lies in
  // its rectangle; outside it the back colour returns to 0.
  void Update(Twb_MenuHandler& handler) override;
  void DoMouseEnter() override;
  // Ends the hover and closes the window manager's pop-up.
  void DoMouseLeave() override;
  void DoMouseWheelDown(int shift, Twb_Point mouse, bool& handled) override;
  void DoMouseWheelUp(int shift, Twb_Point mouse, bool& handled) override;

  std::uint8_t Hover = 0;
  std::uint32_t HoverStamp = 0;
  std::uint8_t State1 = 0;
  std::uint8_t State2 = 0;
};

// The item-number display switch: while 1, slot images show the two state bytes of items that do
// not stack as coloured numbers. Toggled by the bag window.
inline std::uint8_t ItemNumberDisplay = 0;

}  // namespace qel
