#include "gamebase/target_fx.h"

#include "render/map_view.h"
#include "world/fresh_manager.h"
#include "world/man_manager.h"
#include "world/npc_manager.h"

namespace qel {

int Fx_StartOnTarget(int targetKind, std::uint32_t target, std::int32_t effect, int, int type, int kindOption,
                     int variant) {
  if (!g_FreshManager) return -1;
  TObject* owner = nullptr;
  if (targetKind == 1 && g_ManManager) owner = g_ManManager->ManById(target);
  if (targetKind == 2 && g_NpcManager) owner = g_NpcManager->NpcByKey(target);
  if (!owner) return -1;
  // The kind option is the effect table's kind; the effect starts where its owner stands.
  const TFreshPoint at = MapObj_GetPosition(owner, 0, 0);
  return g_FreshManager->StartEffect(effect, owner, nullptr, static_cast<std::uint8_t>(kindOption),
                                     static_cast<std::uint8_t>(type), at.X, at.Y, 130, static_cast<std::uint8_t>(variant),
                                     0, 1);
}

void Act_TowardManOrPoint(int targetKind, std::uint32_t actor, std::uint32_t target, std::int32_t x, std::int32_t y) {
  const auto actorKey = static_cast<std::int32_t>(actor);
  if (targetKind == 1) {
    // The action's value says whether the aim was the character (1) or only the reported point (0).
    std::uint8_t found = 0;
    if (const Tcs_Man* t = g_ManManager ? g_ManManager->ManById(target) : nullptr) {
      x = t->X;
      y = t->Y;
      found = 1;
    }
    Act_RoleToPoint(actorKey, x, y, 0, true, found);
  } else if (targetKind == 2) {
    if (g_ManManager) g_ManManager->ManActsOnNpc(actor, target);
  }
}

}  // namespace qel
