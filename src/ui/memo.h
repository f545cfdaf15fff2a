#pragma once
// The multi-line text box: keys reach it through the hot-key pass, characters through KeyPress.
#include <cstdint>

#include "ui/gr_basic.h"

namespace qel {

class Ti_Memo : public Twb_GrBasic {
 public:
  using Twb_GrBasic::Twb_GrBasic;
  virtual void KeyPress(std::uint8_t ch) {}
};

}  // namespace qel
