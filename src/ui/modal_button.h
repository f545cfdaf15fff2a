#pragma once
// The command buttons of the first widget family: Twb_ModalButton fires its click at the press and
// hides its window 300 ms later; Tcs_AddButton hands its Value to the click and has its own
// pressed period and picture key colour.
#include <cstdint>
#include <functional>

#include "ui/button.h"

namespace qel {

class Twb_ModalButton : public Twb_Button {
 public:
  using Twb_Button::Twb_Button;
  // The pressed frame ends after 300 ms and then queues the window for hiding; the frame and the
  // caption (style 0) are drawn also without a picture.
  void Draw() override;
};

// The caption of a command button in small text, style 0, at its caption position.
void Ui_DrawButtonCaption(const Twb_Button& button);

}  // namespace qel
