#pragma once
// The general who accompanies the own character, as the general window keeps its record: whether
// one is there, and the bonus it lends to one of the character's skills.
#include "gamebase/npc_tables.h"

namespace qel {

// The places in the general's record of the nine skill entries (skill number, level); the bonus's
// two factors are the record's two ratings.
inline constexpr std::size_t kGeneralSkillEntries = 67;
inline constexpr int kGeneralSkillCount = 9;

// True when a general accompanies the own character (the kept record names one).
bool General_IsPresent();
// ((level + 1) x factor) div 10 with the general's level of the skill (first entry of it, 0 when
// the general lacks it) and factor 1 (kind 1) or factor 2 (kind 2); 0 for another kind and
// without a general.
int General_SkillBonus(int kind, int skill);
// The same over a given record (0 for a record without a general).
int General_SkillBonusOf(const TGeneralNpcRec& record, int kind, int skill);

}  // namespace qel
