/*
 * Stores the answer even when no window can open, and stores it before opening the window.
 */
#include "shell/boost_charm_answer.h"

#include "events/fusion_charm_flags.h"
#include "items/gem_count_form.h"
#include "world/role.h"

namespace qel {

void BoostCharmAnswer(bool answer) {
  FusionCharmFlags.BoostAccepted = answer ? 1 : 0;
  if (g_GemCountForm && g_Role) g_GemCountForm->OpenForPlayer(1, g_Role->Name);
}

}  // namespace qel
