#include "panels/my_status_form.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/role.h"

namespace qel {

void Tcs_Role::EndCharge() {
  SkillMarks.ChargeEnd = 0;
  if (g_MyStatusForm) g_MyStatusForm->RemoveEffectIcon(1134);
}

void Tcs_Role::ClearPendingStates() {
  for (int g = 1; g <= TRoleSkillMarks::kMagicStates; ++g) {
    std::int32_t& mark = SkillMarks.MagicStates[static_cast<std::size_t>(g)];
    if (mark < 3) continue;
    mark = 0;
    if (g == 5) EndCharge();
  }
}

}  // namespace qel
