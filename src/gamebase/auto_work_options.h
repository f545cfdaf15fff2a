#pragma once
// The automatic work's options in the per-character settings: five switches (2 on, 1 off) and,
// per gathering row, where each of the first ten materials goes (0 keep, 1 market, 2 bank).
#include "gamebase/settings_layout.h"
#include <cstddef>

namespace qel {

class Tcs_GameSets;

// The switches, in the order of the options menu.
enum class AutoWorkSwitch : int { kHutRest = 0, kSellMaterials = 1, kDepositMaterials = 2, kBuyTool = 3, kSellTool = 4 };
inline constexpr int kAutoWorkSwitchCount = 5;
inline constexpr SetsPos kAutoWorkSwitches = SetsLayout::kAutoWorkSwitches;  // five bytes in the settings block

// True when the switch holds 2 (false without settings).
bool AutoWork_SwitchOn(AutoWorkSwitch which);
// Writes the defaults: the switches on except depositing, every material to the market.
void AutoWork_SetDefaults(Tcs_GameSets& sets);

}  // namespace qel
