#pragma once
// Assisted practice: automatic steed potions and pick-up while the player trains. Switched by the
// game's hot keys (entering a map switches it off); read by the automatic supply and the
// ground-item drawing.
#include <cstdint>

namespace qel {

extern bool AssistedPracticeOn;
// Switches assisted practice and, with it, the automatic-play switch that has the own character's
// walks use the large path search.
void AssistedPractice_Set(bool on);

// Set by the first Ctrl key press, cleared by every key release in the game stage: holding Ctrl
// picks up the nearby items once (and keeps a new item farther off from drawing the character).
extern bool CtrlHeld;

// The last hit-point potion the steed supply used: flag 1 and the game clock of that use.
struct TSteedPotionNote {
  std::uint8_t Flag = 0;
  std::uint32_t Time = 0;
};
extern TSteedPotionNote SteedPotionNote;

// The steed's potions: hit points 28501..28505 and 28514..28518, magic points 28506..28510 and
// 28519..28523.
bool IsSteedHpPotion(std::uint16_t itemId);
bool IsSteedMpPotion(std::uint16_t itemId);

// While assisted practice is on and the own character has a war steed: kind 0 uses the first
// carried steed hit-point potion when the steed's hit points are below half their maximum, kind 1
// the first steed magic-point potion (its callers found the magic points lacking). True when a
// use was sent.
bool AutoSupply_UsePotion(int kind);

}  // namespace qel
