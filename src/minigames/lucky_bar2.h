#pragma once
// The second slot machine window.
#include "ui/form.h"

namespace qel {

class TB_ok_LUCKY_BAR2 : public Twb_Form {};

inline TB_ok_LUCKY_BAR2* g_LuckyBar2 = nullptr;

}  // namespace qel
