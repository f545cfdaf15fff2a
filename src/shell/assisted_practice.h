#pragma once
// Assisted practice: automatic potions and pick-up while the player trains. Switched by the game's
// hot keys; read by the automatic supply and the ground-item drawing.
namespace qel {

extern bool AssistedPracticeOn;

// Uses the first carried hit-point potion when the own hit points are below half their maximum,
// otherwise a magic-point potion when the magic points are below half theirs.
void AutoSupply_UsePotion(int mode);

}  // namespace qel
