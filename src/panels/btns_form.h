#pragma once
// The HUD button panel at the bottom edge (chat, mail, relations, rumours, layout switch); the
// panel's own work fills in its buttons and the day line. Until then it is an empty strip that
// keeps its docked flag.
#include "ui/se_mobile_form.h"

namespace qel {

class TSe_BtnsForm : public TSe_MobileForm {
 public:
  TSe_BtnsForm() {
    Width = 240;
    Height = 27;
  }
  void SetDocked(bool docked) { Docked = docked; }
  bool Docked = true;
};

inline TSe_BtnsForm* g_BtnsForm = nullptr;

}  // namespace qel
