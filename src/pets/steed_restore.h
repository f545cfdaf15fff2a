#pragma once
// The war-steed attribute reset as the modal prompt sees it: the restore value and busy flag the
// reset window sets before it asks, and the steed panel with its second page.
#include <cstdint>

#include "ui/mobile_form.h"

namespace qel {

struct TSteedRestoreState {
  std::uint8_t RestoreValue = 0;
  std::uint8_t Busy = 0;
};

inline TSteedRestoreState SteedRestoreState;

// The steed panel; its second page is a window of its own.
class Tmo_SRMainForm01 : public Tk_MobileForm {
 public:
  Tk_MobileForm* SecondPage = nullptr;
  Tk_MobileForm* ThirdPage = nullptr;
};

// The steed panel of the game stage; null while it does not exist.
inline Tmo_SRMainForm01* g_SRMainForm01 = nullptr;

}  // namespace qel
