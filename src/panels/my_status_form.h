#pragma once
// The personal status panel as the handlers reach it: the effect icons of the own character. The
// panel's own work makes the window and fills these; until then no icon is shown.
#include "common/object.h"

namespace qel {

class TSe_MyStatusForm : public TObject {
 public:
  virtual void AddEffectIcon(int icon) {}
  virtual void RemoveEffectIcon(int icon) {}
  // The own character died: the icons of the effects that end with it go.
  virtual void ClearEffectsOnDeath() {}
};

// Null until the game stage makes the panel.
inline TSe_MyStatusForm* g_MyStatusForm = nullptr;

}  // namespace qel
