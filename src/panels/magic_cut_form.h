#pragma once
// The magic strip: a row of skill buttons.
#include <vector>

#include "ui/form.h"

namespace qel {

class Tk_MagicCutForm : public Twb_Form {
 public:
  // The strip's skill buttons in order (children of the strip).
  std::vector<Twb_GrBasic*> SkillButtons;
};

// Null outside the game stage.
inline Tk_MagicCutForm* g_MagicCutForm = nullptr;

}  // namespace qel
