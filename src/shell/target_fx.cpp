/*
 * Turns a target kind and id into a live figure, kind 1 through the man manager and kind 2 through
 * the NPC manager, then starts an effect on it or sends an acting character toward it.
 */
#include "shell/target_fx.h"

#include "render/map_view.h"
#include "world/fresh_manager.h"
#include "world/man_manager.h"
#include "world/npc_manager.h"

namespace qel {

int Fx_StartOnTarget(int targetKind, std::uint32_t target, std::int32_t effect, int, int, int kindOption,
                     int variant) {
  if (!g_FreshManager) return -1;
  const TObject* owner = nullptr;
  if (targetKind == 1 && g_ManManager) owner = g_ManManager->ManById(target);
  if (targetKind == 2 && g_NpcManager) owner = g_NpcManager->NpcByKey(target);
  if (!owner) return -1;
  // The effect manager keeps the variant and the kind option with the effect.
  return g_FreshManager->StartEffect(owner, effect, variant, kindOption);
}

// For a player target the figure's own position replaces x and y, which still serve when the id is
// not found; an NPC target ignores them.
void Act_TowardTarget(int targetKind, std::uint32_t actor, std::uint32_t target, std::int32_t x, std::int32_t y) {
  const auto actorKey = static_cast<std::int32_t>(actor);
  if (targetKind == 1) {
    if (const Tcs_Man* t = g_ManManager ? g_ManManager->ManById(target) : nullptr) {
      x = t->X;
      y = t->Y;
    }
    Act_RoleToPoint(actorKey, x, y, 0, true, 1);
  } else if (targetKind == 2) {
    Act_RoleToNpc(actorKey, static_cast<std::int32_t>(target), 0, true, 1);
  }
}

}  // namespace qel
