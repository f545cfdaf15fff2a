#pragma once
// The window that offers to leave the alliance-war ground.
#include "ui/mobile_form.h"

namespace qel {

class Tmo_LeaveOb;
// The open leave window; null while none exists.
inline Tmo_LeaveOb* g_LeaveOb = nullptr;

class Tmo_LeaveOb : public Tk_MobileForm {
 public:
  Tmo_LeaveOb() { g_LeaveOb = this; }
  ~Tmo_LeaveOb() override {
    if (g_LeaveOb == this) g_LeaveOb = nullptr;
  }
};

}  // namespace qel
