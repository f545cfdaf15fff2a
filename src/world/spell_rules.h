#pragma once
// What the fight reports ask of the spells: the number range and how a spell's effect shows. Which
// spells count as attacks is Tcs_Role::IsHostileSpell.
#include <cstdint>

#include "world/spell_table.h"
#include "world/staff_numbers.h"

namespace qel {

// The range of spell numbers; a number outside it is a RangeError.
constexpr int kSpellCount = 196;
// Checks a spell number (1..196) from a message.
int Spell_Check(int spell);
// How the effect of a spell shows, from its row: 1 on the caster (a spell on himself alone, or one
// cast around him), 3 flying from caster to target (a hostile spell on a picked target at a range
// of 200 or more), 2 on the target (every other spell).
int Spell_Kind(int spell);
// The checked spell's row of the own spell table: its hit effect, the effect's sound phase and
// draw mode. An empty row (no effect) before the own character is there.
const TSpellRec& Spell_Row(int spell);
// The rows of a move (1..57) and of a stratagem (1..10) of the own tables; a number outside its
// range is a RangeError, an empty row stands in before the own character is there.
const TMoveRec& Move_Row(int move);
const TMoveRec& Stratagem_Row(int stratagem);

}  // namespace qel
