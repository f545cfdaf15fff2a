/*
 * Matches NPC keys against the event tables' notice NPCs and keeps the notice board's NPC state in
 * step.
 */
#include "nation/campaign_guards.h"

#include "events/event_rows.h"
#include "nation/militia_commands.h"
#include "world/role.h"

namespace qel {

// Map 1703 belongs to city 17. Key 0 is refused and table entries of 0 or less are skipped, so
// empty entries never match.
int Campaign_GuardIndex(std::uint32_t key) {
  if (!g_Role || g_Role->MapNo <= 100 || key == 0) return -1;
  const int city = g_Role->MapNo / 100;
  if (!((city >= 17 && city <= 20) || city == 26)) return -1;
  const auto& npcs = Evt_Tables().noticeNpcs;
  for (std::size_t i = 0; i < npcs.size(); ++i)
    if (npcs[i] > 0 && static_cast<std::uint32_t>(npcs[i]) == key) return static_cast<int>(i);
  return -1;
}

void Campaign_CheckGuard(std::uint32_t key) {
  if (const int place = Campaign_GuardIndex(key); place >= 0) Bulletin_SetNpcState(place, 1);
}

void Campaign_ResetGuards() {
  BoardNpcIndex = 0;
  BoardNpcMode = 0;
}

}  // namespace qel
