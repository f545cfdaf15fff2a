#pragma once
// The militia command tables and the rules over them: each page of the function menu, addressed
// as (kind 2..7, button 1..15, page 1..12), has its name, its action cost and its availability to
// the own character by rank, grade, place and the militia's facilities. Also the facility
// capacity table with the upgrade texts, the notice board's NPC state and the taking of a
// matching item out of the own bag.
#include <array>
#include <cstdint>
#include <string>

#include "nation/militia_rights.h"

namespace qel {

// The rank masks of the pages, [kind 2..7][button 1..15][page 1..12] (index 0 unused); a rank may
// use a page when its bit (7 - Militia_RankPermissionBit) is set.
using TPageRankMask = std::array<std::array<std::array<std::uint16_t, 13>, 16>, 8>;
extern const TPageRankMask PageRankMask;
// The action points of each page, [kind 1..6][button 1..15][page 1..12].
using TPageActionCost = std::array<std::array<std::array<std::uint8_t, 13>, 16>, 7>;
extern const TPageActionCost PageActionCost;

// The facility effects: 14 rows of the facility number, the unit flag (1 = tens of thousands,
// "萬"; 0 = plain counts, "個") and the values for levels 1..20.
extern const std::array<std::array<std::int32_t, 22>, 14> FacilityCapacities;

// Whether the own character may use the page now. A head with a grade is treated as (and
// becomes) rank 0.
bool Militia_CommandAllowed(int kind, int button, int page);
// The page's name; empty for any address without one.
std::string Militia_CommandName(int kind, int button, int page);
// The page's action cost; 0 outside the table.
int Militia_CommandCost(int kind, int button, int page);
// The upgrade description of facility 1..10: detailed for the upgrade window (each effect from the
// current level to the next, and the function the next level adds), else the completion notice.
std::string Facility_UpgradeText(int facility, bool detailed);

// The notice board's NPC: its place 0..29 among the board NPCs, and its mode 0..3.
inline std::int32_t BoardNpcIndex = 0;
inline std::uint16_t BoardNpcMode = 0;
void Bulletin_SetNpcState(int place, int kind);

// Takes the first usable matching item out of the own bag: of a stackable item the quantity
// byte1 * 256 + byte2 (at most what the slot holds), else one piece of a slot that also carries
// the three bytes.
void Inv_TakeMatchingItem(std::uint16_t id, std::uint8_t byte1, std::uint8_t byte2, std::uint8_t kind);

}  // namespace qel
