#include "nation/campaign_guards.h"

#include <array>

namespace qel {

namespace {

// Which of the thirty guards were reported since the last full list.
std::array<bool, 30> g_GuardMarks{};

}  // namespace

int Campaign_GuardIndex(std::uint32_t) { return -1; }

void Campaign_MarkGuard(int index, bool present) {
  if (index >= 0 && index < static_cast<int>(g_GuardMarks.size())) g_GuardMarks[static_cast<std::size_t>(index)] = present;
}

void Campaign_ResetCounters() { g_GuardMarks.fill(false); }

}  // namespace qel
