#pragma once
// The small effect starters on map objects that the character table's reports use: each does
// nothing for an effect id not above 0; the effect follows its owner at 130 ms a frame.
#include <cstdint>

namespace qel {

class TObject;

// Kind 0 on any owner with a sound id and phase and a draw mode; the slot, -1 when none started.
int Fresh_StartSoundOnObject(TObject* object, std::int32_t effect, std::uint8_t variant, std::uint8_t type,
                             std::int32_t soundId, std::uint8_t phase, std::uint8_t drawMode);
// A projectile (kind 1, type 2) from the owner to the target, with its sound.
int Fresh_StartProjectileWithSound(TObject* owner, std::int32_t effect, TObject* target,
                                   std::uint8_t variant, std::uint8_t phase, std::int32_t soundId,
                                   std::uint8_t drawMode);
// Kind 0 on a follower with a sound, a type and a draw mode.
void Fresh_StartOnObject(TObject* object, std::int32_t effect, std::int32_t soundId, std::uint8_t phase,
                         std::uint8_t variant, std::uint8_t type, std::uint8_t drawMode);
// Kind 0 without a sound of its own, draw mode 1; the slot, -1 when none started.
int Fresh_StartPlain(TObject* object, std::int32_t effect, std::uint8_t variant, std::uint8_t type);

// The effect codes of an item's class: the first (hit) and second (aura) code; an unlisted class
// leaves both unchanged.
void Effect_ForWeaponClass(std::uint16_t itemId, std::int32_t& first, std::int32_t& second);
// The projectile a weapon of the item's class throws; an unlisted class leaves it unchanged.
void Effect_ForHitClass(std::uint16_t itemId, std::int32_t& effect);
// The thrown item's flight: 70425 for the code 51905, 70426 for any other.
std::int32_t Effect_ForThrownItem(std::uint16_t code);

}  // namespace qel
