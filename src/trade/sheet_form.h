#pragma once
// The letter sheet: letters to players, groups and the game masters (mode 4).
#include "ui/mobile_form.h"

namespace qel {

class Ti_SheetForm : public Tk_MobileForm {
 public:
  virtual void SetMode(int mode) { Mode = mode; }
  virtual void ShowSheet() { SetVisible(true); }
  int Mode = 0;
};

// Null while the sheet does not exist.
inline Ti_SheetForm* g_SheetForm = nullptr;

}  // namespace qel
