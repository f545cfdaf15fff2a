#pragma once
// The automatic item use window. While it is shown, item icons show the live counts and
// durabilities of the bag; the items subsystem grows it into the window itself.
#include "ui/mobile_form.h"

namespace qel {

class RAV_AutoItemForm : public Tk_MobileForm {};

// The automatic item use window of the game stage; nullptr outside it.
inline RAV_AutoItemForm* g_AutoItemForm = nullptr;

}  // namespace qel
