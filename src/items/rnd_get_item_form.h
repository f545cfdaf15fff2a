#pragma once
// The random item draw window.
#include "ui/mobile_form.h"

namespace qel {

class Trnd_get_itemForm : public Tk_MobileForm {};

// The open draw window; null while none is open.
inline Trnd_get_itemForm* g_rnd_get_itemForm = nullptr;

}  // namespace qel
