#pragma once
// The system menu panel: the system commands on two pages, one of the side panels.
#include "ui/mobile_form.h"

namespace qel {

class Tk_SystemForm2 : public Tk_MobileForm {};

// The system panel of the game stage; null outside it.
inline Tk_SystemForm2* g_SystemForm2 = nullptr;

}  // namespace qel
