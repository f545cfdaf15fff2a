#pragma once
// The list picker of nearby targets: the NPCs that can be triggered and the characters that can
// be revived.
#include "ui/form.h"

namespace qel {

class Ti_CoachForm : public Twb_Form {
 public:
  // "無其它可以觸發的npc" when there is none.
  virtual void ShowTalkTargets() {}
  // "附近無對象能復活" when there is none.
  virtual void ShowReviveTargets() {}
};

// Null while the picker does not exist.
inline Ti_CoachForm* g_CoachForm = nullptr;

}  // namespace qel
