/*
 * Latches and disables the button before firing OnClick, so the handler may undo both.
 */
#include "ui/do_tag_button.h"

namespace qel {

void Twb_DoTagButton::DoLeftButtonDown(int, int, int) {
  if (!Enabled) return;
  Latched = 1;
  Enabled = false;
  PlayClickSound();
  Fire(OnClick);
}

void Twb_DoTagButton::Draw() {
  State = Latched ? 1 : 0;
  DrawFrame();
}

}  // namespace qel
