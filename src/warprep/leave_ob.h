#pragma once
// The window that offers to leave the alliance-war ground: a watcher leaves at once, a fighter is
// warned that he cannot fight again.
#include "warprep/alliance_war_forms.h"

namespace qel {

class Tmo_LeaveOb;
// The open leave window; null while none exists.
inline Tmo_LeaveOb* g_LeaveOb = nullptr;

class Tmo_LeaveOb : public Tmo_AllianceForm {
 public:
  Tmo_LeaveOb();
  // The leave request; the window closes and the arranged-battle overlay goes.
  void LeaveClick();
  void Close();

  Twb_FixedLabel* Text = nullptr;
  Twb_Button* YesButton = nullptr;
  Twb_Button* NoButton = nullptr;
};

}  // namespace qel
