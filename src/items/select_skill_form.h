#pragma once
// The synthesis chooser: mode 1 gem synthesis, 2 the master synthesis, 3 and 4 from the militia
// menus.
#include "ui/mobile_form.h"

namespace qel {

class Tmo_SelectSkillForm : public Tk_MobileForm {
 public:
  void SetMode(int mode) { Mode = mode; }
  // Shows the choices the own character's craft skills allow.
  virtual void UpdateChoices() {}
  int Mode = 0;
};

// Made on first use; null before.
inline Tmo_SelectSkillForm* g_SelectSkillForm = nullptr;

}  // namespace qel
