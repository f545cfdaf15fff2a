#pragma once
// The list of flying pictures: its per-frame step runs at the end of the window pass.
#include "common/object.h"

namespace qel {

class TB_FlyObjCtrl : public TObject {
 public:
  virtual void RunAll() {}
};

inline TB_FlyObjCtrl* g_FlyObjCtrl = nullptr;

}  // namespace qel
