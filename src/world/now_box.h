#pragma once
// A treasure box on the map.
#include "common/object.h"

namespace qel {

class TB_NowBox : public TObject {
 public:
  virtual void OnLeftPress(int shift, int x, int y) {}
  virtual void OnHover(int shift, int x, int y) {}
};

}  // namespace qel
