/*
 * Looks up prize entries by their 1-based number, bounds checked.
 */
#include "trade/prize_table.h"

#include "common/checked.h"

namespace qel {

const TPrizeEntry& TPrizeTable::Entry(int n) const { return Entries[checked_index(n - 1, Entries.size())]; }

}  // namespace qel
