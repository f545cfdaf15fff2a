#pragma once
// The movable window with banner-palette colours and its own hint box hanging from its top edge;
// the base of the status, chat, team and battle windows.
#include <cstdint>

#include "ui/mobile_form.h"

namespace qel {

class TSe_MobileForm : public Tk_MobileForm {
 public:
  TSe_MobileForm();
  void DrawHint() override;

  std::uint16_t HintOuterColor = 0;
  std::uint16_t HintInnerColor = 0;
  // A collapsible HUD window shown as its narrow strip.
  std::uint8_t Collapsed = 0;
};

}  // namespace qel
