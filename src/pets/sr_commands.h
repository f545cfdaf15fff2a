#pragma once
// The costs and cooldowns of the steed's skills, and the shortcut hints of the steed's codes.
#include <cstdint>
#include <string>

namespace qel {

// The stamina a common skill (1..32) costs at a level; skill 21 costs nothing.
int SRCommon_SpCost(int n, int level);
// The magic points a battle skill (1..60) costs at a level (0 for the skills without a cost).
int SRBattle_MpCost(int n, int level);
// The cooldown group of a battle skill (1..4, 0 none) and the cooldown of a steed kind in ms.
int SRBattle_CooldownGroup(int n);
std::uint32_t SRBattle_Cooldown(int kind);
// The hint of a steed shortcut code (801-837, 841-899, 340, 371, 372) from the own steed's skill
// levels; empty for any other code.
std::string SRCommand_HintText(int code);

}  // namespace qel
