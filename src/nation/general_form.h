#pragma once
// The recruited general's window.
#include "ui/mobile_form.h"

namespace qel {

class Ti_GeneralForm : public Tk_MobileForm {
 public:
  // Shows the window and asks the server for the generals list.
  virtual void Open();
  virtual void Close() { SetVisible(false); }
};

// Null outside the game stage.
inline Ti_GeneralForm* g_GeneralForm = nullptr;

}  // namespace qel
