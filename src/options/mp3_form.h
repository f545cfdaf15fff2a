#pragma once
// The music player window.
#include "ui/form.h"

namespace qel {

class TB_Mp3Form : public Twb_Form {
 public:
  // Shows or hides the music player, creating it (and registering it with the window manager) on
  // first use.
  static void Toggle();
};

// Null until first used; freed with the game stage.
inline TB_Mp3Form* g_Mp3Form = nullptr;

}  // namespace qel
