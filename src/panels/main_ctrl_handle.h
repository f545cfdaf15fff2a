#pragma once
// The heads-up display manager: its per-frame layout step runs after the display's four parts
// have drawn.
#include "common/object.h"

namespace qel {

class TSe_MainCtrlHandle : public TObject {
 public:
  virtual void LayoutStep() {}
};

inline TSe_MainCtrlHandle* g_MainCtrlHandle = nullptr;

}  // namespace qel
