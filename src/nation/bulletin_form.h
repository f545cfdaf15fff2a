#pragma once
// The notice board window.
#include "ui/form.h"

namespace qel {

class Ti_BulletinForm : public Twb_Form {
 public:
  virtual void Open() { SetVisible(true); }
};

inline Ti_BulletinForm* g_BulletinForm = nullptr;

}  // namespace qel
