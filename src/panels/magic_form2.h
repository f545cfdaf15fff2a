#pragma once
// The skills panel: the combat skills and the special commands, one of the side panels that share
// one place on the screen (window slot 18).
#include "ui/mobile_form.h"

namespace qel {

class Tk_magicForm2 : public Tk_MobileForm {
 public:
  Tk_magicForm2() { WindowSlot = 18; }
};

// The skills panel of the game stage; null outside it.
inline Tk_magicForm2* g_magicForm2 = nullptr;

}  // namespace qel
