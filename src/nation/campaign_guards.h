#pragma once
// The guard NPCs of the campaign cities (17 to 20 and 26): the NPC lists report them as they
// appear and leave. The campaign's own windows own the guard list and its counters; until they
// hold one, no key is a guard.
#include <cstdint>

namespace qel {

// The guard list's place of an NPC key on the current map; -1 when the key is no guard there.
int Campaign_GuardIndex(std::uint32_t key);
// Marks a guard present or gone.
void Campaign_MarkGuard(int index, bool present);
// The full NPC list starts the counting anew.
void Campaign_ResetCounters();
// The guard check of the NPC lists: a guard key is marked.
inline void Campaign_CheckGuard(std::uint32_t key) {
  if (const int i = Campaign_GuardIndex(key); i >= 0) Campaign_MarkGuard(i, true);
}

}  // namespace qel
