#pragma once
// The three-reel slot machine window, made on demand and freed on close.
#include "ui/form.h"

namespace qel {

class TB_ok_LUCKY_BAR : public Twb_Form {};

// The open machine; null while none is open.
inline TB_ok_LUCKY_BAR* g_LuckyBar = nullptr;

}  // namespace qel
