#pragma once
// A button whose click receives the button's Value; its pressed period and the key colour of its
// picture are adjustable.
#include <cstdint>
#include <functional>

#include "ui/button.h"

namespace qel {

class Tcs_AddButton : public Twb_Button {
 public:
  explicit Tcs_AddButton(Twb_GrBasic* parent = nullptr);

  void Draw() override;
  // Every press while enabled (also during the pressed period) fires OnClick with Value.
  void DoLeftButtonDown(int shift, int x, int y) override;

  // Hides the parameterless click of Twb_Button, which this button never fires.
  std::function<void(int value)> OnClick;
  std::uint16_t KeyColor = 0;
  std::uint16_t PressedPeriod = 300;
};

}  // namespace qel
