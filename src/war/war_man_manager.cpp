#include "war/war_man_manager.h"

#include "common/checked.h"

namespace qel {

Tcs_WarManManager* g_WarManManager = nullptr;

TWarManSlot& Tcs_WarManManager::Slot(int n) { return slots_[checked_index(n - 1, slots_.size())]; }

const TWarManSlot& Tcs_WarManManager::Slot(int n) const { return slots_[checked_index(n - 1, slots_.size())]; }

}  // namespace qel
