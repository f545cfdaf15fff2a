#pragma once
// Effects and actions aimed at a target that may or may not be on the map: target kind 1 is a
// character by number, kind 2 an NPC by key.
#include <cstdint>

namespace qel {

// Starts an effect on the character or NPC when it is on the map (the effect manager's slot, or
// -1 when nothing started). The mode is not used.
int Fx_StartOnTarget(int targetKind, std::uint32_t target, std::int32_t effect, int mode, int type, int kindOption,
                     int variant);
// The actor turns toward the target and plays its action: kind 1 toward the target character's
// position when it is on the map (action value 1), else toward (x, y) (value 0); kind 2 toward
// the NPC with the man manager's strike on an NPC, played once.
void Act_TowardManOrPoint(int targetKind, std::uint32_t actor, std::uint32_t target, std::int32_t x, std::int32_t y);
// No skill action on a target is kept beside these two: the skill-effect handler turns the actor
// with Act_TowardManOrPoint and shows the effects through the men's and NPCs' own operations, and
// no step of it hands a skill action to a man or NPC by kind.

}  // namespace qel
