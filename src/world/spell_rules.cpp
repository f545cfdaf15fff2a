#include "world/spell_rules.h"

#include <string>

#include "common/errors.h"
#include "world/role.h"

namespace qel {

namespace {
// From this range on a hostile spell reaches its target as a flight.
constexpr std::uint16_t kSpellFlightRange = 200;
}  // namespace

int Spell_Check(int spell) {
  if (spell < 1 || spell > kSpellCount) throw RangeError("spell " + std::to_string(spell) + " outside 1..196");
  return spell;
}

const TSpellRec& Spell_Row(int spell) {
  static const TSpellRec kNone{};
  const int n = Spell_Check(spell);
  return g_Role ? g_Role->Spells[static_cast<std::size_t>(n)] : kNone;
}

const TMoveRec& Move_Row(int move) {
  static const TMoveRec kNone{};
  if (move < 1 || move > kMoveTableSize) throw RangeError("move " + std::to_string(move) + " outside 1..57");
  return g_Role ? g_Role->Moves[static_cast<std::size_t>(move)] : kNone;
}

const TMoveRec& Stratagem_Row(int stratagem) {
  static const TMoveRec kNone{};
  if (stratagem < 1 || stratagem > kStratagemTableSize)
    throw RangeError("stratagem " + std::to_string(stratagem) + " outside 1..10");
  return g_Role ? g_Role->Stratagems[static_cast<std::size_t>(stratagem)] : kNone;
}

int Spell_Kind(int spell) {
  const int n = Spell_Check(spell);
  if (!g_Role) return 2;
  const TSpellRec& s = g_Role->Spells[static_cast<std::size_t>(n)];
  // On the caster: a spell on himself alone, or one cast at once around him.
  if (s.TargetKind == 4 || s.CastMode == 2) return 1;
  // A hostile spell on a picked target from afar flies to it.
  if (s.TargetKind == 1 && s.Range >= kSpellFlightRange) return 3;
  // Everything else (near hostile spells, curses, help) shows on the target.
  return 2;
}

bool Tcs_Role::IsHostileSpell(int spell) {
  struct Range {
    int from, to;
  };
  static constexpr Range kHostile[] = {{1, 21},   {25, 26},   {36, 36},   {39, 40},   {45, 45},   {48, 52},
                                       {54, 59},  {62, 63},   {65, 74},   {97, 121},  {129, 149}, {153, 173},
                                       {177, 196}};
  for (const Range& r : kHostile)
    if (spell >= r.from && spell <= r.to) return true;
  return false;
}

}  // namespace qel
