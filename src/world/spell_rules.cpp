#include "world/spell_rules.h"

#include <string>

#include "common/errors.h"
#include "world/role.h"

namespace qel {

int Spell_Check(int spell) {
  if (spell < 1 || spell > kSpellCount) throw RangeError("spell " + std::to_string(spell) + " outside 1..196");
  return spell;
}

int Spell_Kind(int spell) {
  Spell_Check(spell);
  return 0;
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
