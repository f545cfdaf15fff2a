#pragma once
// The drop-down box: a press on one keeps the phone-message window's list open.
#include "ui/gr_basic.h"

namespace qel {

class Tk_ComboBox : public Twb_GrBasic {
 public:
  using Twb_GrBasic::Twb_GrBasic;
};

}  // namespace qel
