/*
 * Reads and resets the option bytes of the automatic work; a switch is on only at exactly 2, so a
 * zero byte counts as off.
 */
#include "gamebase/auto_work_options.h"

#include <array>
#include <cstdint>

#include "gamebase/game_sets.h"

namespace qel {

namespace {
constexpr std::uint8_t kOn = 2;
constexpr std::array<std::uint8_t, kAutoWorkSwitchCount> kSwitchDefaults = {2, 2, 1, 2, 2};
constexpr std::uint8_t kToMarket = 1;
}  // namespace

bool AutoWork_SwitchOn(AutoWorkSwitch which) {
  return g_GameSets && g_GameSets->Byte(kAutoWorkSwitches + static_cast<std::size_t>(which)) == kOn;
}

void AutoWork_SetDefaults(Tcs_GameSets& sets) {
  // Defaults are stored by index, so the array must keep the order of AutoWorkSwitch.
  for (std::size_t i = 0; i < kSwitchDefaults.size(); ++i) sets.SetByte(kAutoWorkSwitches + i, kSwitchDefaults[i]);
  for (std::size_t i = 0; i < SetsLayout::kPorterChoices.Length(); ++i) sets.SetByte(Tcs_GameSets::kPorterChoices + i, kToMarket);
}

}  // namespace qel
