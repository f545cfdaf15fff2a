#pragma once
// The base of the small pop-up windows (item information, pickers) that the window manager shows
// as its current pop-up: drawn above every window and closed by any mouse press.
#include "ui/form.h"

namespace qel {

class Twb_PopForm : public Twb_Form {
 public:
  // Moves the window to (x, y) when both are non-zero, then makes it the pop-up.
  static void PopupAt(Twb_PopForm* window, int x, int y);
};

}  // namespace qel
