#pragma once
// The war schedule tree: scrolled by the wheel while under the mouse.
#include "ui/form.h"

namespace qel {

class Ti_TreeViewForm : public Twb_Form {
 public:
  // 1 up, 2 down.
  virtual void ScrollBy(int direction) {}
};

}  // namespace qel
