#pragma once
// The fixed tables of the war action rules: ranges and costs.
#include <cstdint>

namespace qel {

// The reach in map pixels of an action (1..6 the stratagems, 7, 12 laying mines) for a troop
// kind; 0: no target is in reach.
int War_ActionRange(std::uint8_t troopKind, int action);
// The stratagem points of stratagem 1..13 (1 for any other number).
int War_StratagemCost(int stratagem);
// The stratagem points a special skill code needs.
int War_SkillCost(int code);
// The reach of a ship's torpedoes.
int War_TorpedoRange(std::uint8_t troopKind);

}  // namespace qel
