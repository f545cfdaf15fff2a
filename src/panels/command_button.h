#pragma once
// The command panel's and the shortcut bar's buttons: icons that can be dragged; the window
// manager ends such a drag when the focus moves.
#include <cstdint>

#include "ui/button.h"

namespace qel {

class Tk_CommandButton : public Twb_Button {
 public:
  using Twb_Button::Twb_Button;
  std::uint8_t Dragging = 0;
};

class Tk_DoShortButton : public Twb_Button {
 public:
  using Twb_Button::Twb_Button;
  std::uint8_t Dragging = 0;
};

}  // namespace qel
