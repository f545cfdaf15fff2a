#pragma once
// The board NPCs of the campaign cities (17 to 20 and 26): thirty NPCs, one per notice-board place,
// whose rows the event tables keep. The NPC lists report them as they appear and leave; each report
// sets the notice board's recruitment and battle notices for that place.
#include <cstdint>

namespace qel {

// The board place 0..29 of an NPC key while the own character is on a map of a campaign city; -1
// when the key is no board NPC or the map is not such a city's.
int Campaign_GuardIndex(std::uint32_t key);
// The guard check of the NPC lists: a board NPC's place opens the board's notices.
void Campaign_CheckGuard(std::uint32_t key);
// The map's NPC list arrives whole: no board NPC is known until the list names one.
void Campaign_ResetGuards();

}  // namespace qel
