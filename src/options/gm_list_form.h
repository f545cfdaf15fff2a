#pragma once
// The list of game masters online.
#include "ui/form.h"

namespace qel {

class TB_GMListForm : public Twb_Form {
 public:
  // Builds the list and opens the window.
  virtual void Open() { SetVisible(true); }
};

// Null while the list window does not exist.
inline TB_GMListForm* g_GMListForm = nullptr;

}  // namespace qel
