#pragma once
// The emotion panel; it takes the wheel while the wheel point lies inside it.
#include "ui/form.h"

namespace qel {

class Tk_AffectForm : public Twb_Form {};

inline Tk_AffectForm* g_AffectForm = nullptr;

}  // namespace qel
