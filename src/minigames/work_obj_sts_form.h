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
};

inline TB_WorkObjStsForm* g_WorkObjStsForm = nullptr;

}  // namespace qel
