#pragma once
// The festival work-spot display.
#include "ui/form.h"

namespace qel {

class Tcs_WorkObj;

class TB_WorkObjStsForm : public Twb_Form {
 public:
  // nullptr clears the display.
  virtual void SelectWorkObj(Tcs_WorkObj* site) { Selected = site; }
  Tcs_WorkObj* Selected = nullptr;
  // 1 while a work-spot activity runs: the own character may not walk.
  std::uint8_t BusyFlag = 0;
};

inline TB_WorkObjStsForm* g_WorkObjStsForm = nullptr;

}  // namespace qel
