/*
 * Ends the timed skill marks of map characters and keeps the own character's haste, charge and
 * shield marks in step with the status icons. The tick compares a man's end times with the game
 * clock and clears what has run out; the own man's shield end goes on to the role, which clears
 * its fields, removes the icon and shows the prompt. The icon steps are skipped while no status
 * form exists. A separate pure function turns morality values into grades.
 */
#include <algorithm>

#include "ui/prompt_line.h"
#include "world/role_skill_marks.h"

#include "panels/my_status_form.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/role.h"

namespace qel {

namespace {
constexpr int kChargeIcon = 1134;

bool RoleSkillMarksPassed(std::uint32_t now, std::uint32_t end) {
  // An end of 0 means no time is running. The signed difference survives a clock wrap: now 5 and
  // end 0xFFFFFFF0 give 21, so the time has passed.
  return end != 0 && static_cast<std::int32_t>(now - end) > 0;
}
}  // namespace

void Tcs_Role::EndCharge() {
  SkillMarks.ChargeEnd = 0;
  if (g_MyStatusForm) g_MyStatusForm->RemoveEffectIcon(kChargeIcon);
}

void Tcs_Role::SyncHasteMark(bool hasted, std::int32_t speed) {
  TRoleSkillMarks& m = SkillMarks;
  if (hasted && !m.HasteMark) {
    m.HasteMark = 1;
    const int state = speed > 15 ? 4 : 1;
    // A pending request number of 3 or more is kept; only 0 rises to 1.
    m.MagicStates[static_cast<std::size_t>(state)] = std::max(m.MagicStates[static_cast<std::size_t>(state)], 1);
    if (g_MyStatusForm) g_MyStatusForm->AddEffectIcon(1100 + state);
  } else if (!hasted && m.HasteMark) {
    // The state chosen when haste began is not stored, so both possible states and icons go.
    m.MagicStates[1] = 0;
    m.MagicStates[4] = 0;
    if (g_MyStatusForm) {
      g_MyStatusForm->RemoveEffectIcon(1101);
      g_MyStatusForm->RemoveEffectIcon(1104);
    }
    m.HasteMark = 0;
  }
}

void Tcs_Role::EndShield() {
  // The own character's tick, the own man's tick and the server's word may all see the same end:
  // only the first one takes the icon away and says so.
  if (ShieldEnd == 0 && RideSkillInUse[kShieldSkill] == 0) return;
  ShieldEnd = 0;
  RideSkillInUse[kShieldSkill] = 0;
  if (Tcs_Man* own = g_ManManager ? g_ManManager->GetOwnMan() : nullptr) own->ShieldOn = 0;
  if (g_MyStatusForm) g_MyStatusForm->RemoveEffectIcon(TRoleSkillMarks::kShieldIcon);
  PromptLine_Show(TRoleSkillMarks::kShieldGone, 0);
}

void Man_SkillMarksTick(Tcs_Man& man, std::uint32_t now) {
  TManSkillMarks& m = man.SkillMarks;
  if (m.SkillAction && RoleSkillMarksPassed(now, m.SkillActionEnd)) {
    m.SkillAction = 0;
    m.SkillActionEnd = 0;
  }
  if (m.Charging && RoleSkillMarksPassed(now, m.ChargingEnd)) {
    m.Charging = 0;
    m.ChargingEnd = 0;
  }
  if (RoleSkillMarksPassed(now, man.ShieldEnd) && man.IsOwn() && g_Role) g_Role->EndShield();
}

std::uint8_t Man_MoralGrade(std::int16_t value, std::uint8_t grade) {
  int v = value;
  // The step toward 0 shifts the borders by one: 1000 gives quotient 0 and grade 4, 1001 gives 1
  // and grade 5.
  if (v > 0) --v;
  else if (v < 0) ++v;
  const int q = v / 1000;
  if (q == 0) return 4;
  if (q >= 1 && q <= 7) return 5;
  if (q >= 8 && q <= 15) return 6;
  if (q >= 16 && q <= 30) return 7;
  if (q <= -1 && q >= -7) return 3;
  if (q <= -8 && q >= -15) return 2;
  if (q <= -16 && q >= -30) return 1;
  return grade;
}

}  // namespace qel
