#pragma once
// The built-in combat abilities of the own character: the 196 spells, the 57 move slots and the 10
// stratagems. Constant data, built once and copied into Tcs_Role at every reset; nothing from files
// or the server writes them. The server decides what a use does; the client reads these tables for its own
// refusals (level, class, costs, range, targets) and for the effects it shows.
#include <array>
#include <cstdint>
#include <string>

namespace qel {

// One spell.
struct TSpellRec {
  std::string Name;  // Big5
  std::uint8_t Level = 0;
  std::uint16_t MpCost = 0;
  std::uint16_t SpCost = 0;
  std::uint8_t AllowClass3 = 0;
  std::uint8_t AllowClass4 = 0;
  std::uint8_t AllowClass5 = 0;
  std::uint8_t AllowClass6 = 0;
  std::uint32_t Strength = 0;  // rises with the rank in the family; no client rule reads it
  std::uint32_t Element = 0;   // 0 none, 1 earth, 2 water, 3 fire, 4 wind; no client rule reads it
  std::uint16_t ItemId = 0;    // 30500 + the spell's number: the item table names the spell
  std::uint8_t TargetKind = 0;  // 1 hostile, 2 helpful (players only), 3 curse, 4 the caster alone
  std::uint8_t CastMode = 0;    // 1 the player picks the target, 2 cast at once around the caster
  std::uint16_t Range = 0;
  std::uint16_t Radius = 0;
  std::uint8_t MaxTargets = 0;
  std::uint16_t CharmItemId = 0;  // the charm that turns the spell into its area form; 0 none
  std::uint16_t CharmRange = 0;
  std::uint16_t CharmRadius = 0;
  std::uint8_t CharmMaxTargets = 0;
  std::uint16_t DelayCopy = 0;
  std::uint16_t CharmDelayCopy = 0;
  std::uint32_t HitEffect = 0;  // shown on each target hit; also picks the hit's sound
  std::uint8_t HitSoundArg = 0;
  std::uint16_t CastEffect = 0;  // 41017 hostile, 41018 curse, 41021 strengthening, 41022 healing
  std::uint16_t CastDelay = 0;   // ms handed to the effect starter with CastEffect
  std::uint16_t CharmCastDelay = 0;
  std::uint8_t HitVariant = 0;
};

// One special move or stratagem.
struct TMoveRec {
  std::uint16_t Id = 0;
  std::uint8_t Level = 0;
  std::uint8_t WeaponClass = 0;  // the item class the wielded weapon must have
  std::uint16_t PowerBonus = 0;
  float PowerFactor = 0;
  std::uint8_t MaxTargets = 0;
  std::uint16_t MpCost = 0;
  std::uint16_t SpCost = 0;
  std::uint16_t Reserved = 0;
  std::uint16_t Radius = 0;  // around the user
  std::uint16_t IntervalValue = 0;
  std::uint32_t Effect = 0;
  std::string Name;  // Big5
  std::uint32_t SecondEffect = 0;  // on each target hit; stratagems only
  std::uint8_t ImpactFrame = 0;    // the frame of the effect at which the hit lands
};

constexpr int kSpellTableSize = 196;
constexpr int kMoveTableSize = 57;
constexpr int kStratagemTableSize = 10;
constexpr std::uint16_t kSpellItemBase = 30500;

// The number of the spell with this item id (the first, searched from 1), 0 when none.
int Spell_FindByItemId(std::int16_t itemId);

// Indexed by number; entry 0 is unused and stays empty.
using TSpellTable = std::array<TSpellRec, kSpellTableSize + 1>;
using TMoveTable = std::array<TMoveRec, kMoveTableSize + 1>;
using TStratagemTable = std::array<TMoveRec, kStratagemTableSize + 1>;

// The three tables as built from their rows, once for the program: what a role's tables hold after
// it is made and after every reset.
const TSpellTable& SpellTable_Built();
const TMoveTable& MoveTable_Built();
const TStratagemTable& StratagemTable_Built();

}  // namespace qel
