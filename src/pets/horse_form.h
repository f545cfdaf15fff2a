#pragma once
// The horse-ranch window: fed mouse moves while visible.
#include "ui/form.h"

namespace qel {

class Tok_horse_Form : public Twb_Form {
 public:
  virtual void OnMouseMove(int shift, int x, int y) {}
};

inline Tok_horse_Form* g_HorseForm = nullptr;

}  // namespace qel
