#pragma once
// The war-steed attribute reset as the modal prompt sees it: the restore value and busy flag the
// reset window sets before it asks, and the steed panel with its second page.
#include <cstdint>

#include "pets/sr_main_forms.h"

namespace qel {

struct TSteedRestoreState {
  std::uint8_t RestoreValue = 0;
  std::uint8_t Busy = 0;
};

inline TSteedRestoreState SteedRestoreState;


}  // namespace qel
