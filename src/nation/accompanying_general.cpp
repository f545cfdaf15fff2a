/*
 * Works out the skill bonus of the accompanying general from its record, giving 0 when none is
 * present.
 */
#include "nation/accompanying_general.h"

#include "nation/general_form.h"

namespace qel {

int General_SkillBonusOf(const TGeneralNpcRec& record, int kind, int skill) {
  if (record.Id() == 0 || (kind != 1 && kind != 2)) return 0;
  int level = 0;
  for (int i = 0; i < kGeneralSkillCount; ++i) {
    const std::size_t at = kGeneralSkillEntries + 2 * static_cast<std::size_t>(i);
    if (record.U8(at) == skill) {
      level = record.U8(at + 1);
      break;
    }
  }
  const int factor = kind == 1 ? record.Rating1() : record.Rating2();
  // Level 3 with a rating of 25 gives 4 * 25 / 10 = 10. A skill not in the record counts as level
  // 0 and still gives 25 / 10 = 2.
  return (level + 1) * factor / 10;
}

bool General_IsPresent() {
  return g_GeneralForm && g_GeneralForm->HasGeneralRecord && g_GeneralForm->GeneralRecord.Id() != 0;
}

int General_SkillBonus(int kind, int skill) {
  if (!General_IsPresent()) return 0;
  return General_SkillBonusOf(g_GeneralForm->GeneralRecord, kind, skill);
}

}  // namespace qel
