#pragma once
// The city interior scene's manager.
#include "common/object.h"

namespace qel {

class TInteriorManager : public TObject {
 public:
  virtual void OnRightPress(int shift, int x, int y) {}
};

inline TInteriorManager* g_InteriorManager = nullptr;

}  // namespace qel
