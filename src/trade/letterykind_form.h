#pragma once
// The prize exchange menu, made on demand.
#include "ui/mobile_form.h"

namespace qel {

class Tk_Letterykindform : public Tk_MobileForm {};

// The open menu; null while none is open.
inline Tk_Letterykindform* g_Letterykindform = nullptr;

}  // namespace qel
