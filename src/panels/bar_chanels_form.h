#pragma once
// The chat bar's channel picker.
#include "ui/form.h"

namespace qel {

class TB_BarChanelsForm : public Twb_Form {
 public:
  virtual void Close() { SetVisible(false); }
};

inline TB_BarChanelsForm* g_BarChanelsForm = nullptr;

}  // namespace qel
