#pragma once
// A latching picture button: once pressed it shows its pressed frame and stays disabled until its
// window clears the latch and enables it again.
#include <cstdint>

#include "ui/button.h"

namespace qel {

class Twb_DoTagButton : public Twb_Button {
 public:
  using Twb_Button::Twb_Button;
  void Draw() override;
  void DoLeftButtonDown(int shift, int x, int y) override;

  std::uint8_t Latched = 0;
};

}  // namespace qel
