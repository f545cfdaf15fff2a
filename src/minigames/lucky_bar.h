#pragma once
// The three-reel slot machine window, made on demand and freed on close.
#include "ui/form.h"

namespace qel {

class TB_ok_LUCKY_BAR : public Twb_Form {
 public:
  // Opens the machine (its game fills this in; until then nothing opens).
  static void OpenNew();
};

// The open machine; null while none is open.
inline TB_ok_LUCKY_BAR* g_LuckyBar = nullptr;

}  // namespace qel
