/*
 * Makes one player follow another and turns him, or the steed he rides, toward the place where the
 * other stands.
 */
#include "world/act_toward.h"

#include "gamebase/movement_rules.h"
#include "pets/special_ride.h"
#include "render/map_view.h"
#include "render/role.h"
#include "render/role_arrays.h"
#include "world/man.h"
#include "world/man_manager.h"

namespace qel {

namespace {

CRole* SteedMover(const Tmo_SpecialRide& steed) {
  return g_ArraySR && steed.SpriteSlot >= 0 ? g_ArraySR->At(steed.SpriteSlot) : nullptr;
}

// Where a man stands for another to act on him: his steed's mover, or his steed, when he rides.
TPathPoint ManTargetPoint(const Tcs_Man& man) {
  // A rider's own coordinates are not used. The steed's mover gives the position, and the steed's
  // stored one serves only when there is no mover.
  if (!man.WarSteed) return {man.X, man.Y};
  if (CRole* m = SteedMover(*man.WarSteed)) return m->GetPos();
  return {man.WarSteed->X, man.WarSteed->Y};
}

}  // namespace

void Act_ManToMan(std::int32_t a, std::int32_t b, std::uint8_t value) {
  // The follow target is set before the checks, so it is passed on even when a player is not
  // found.
  Man_SetFollowTarget(1, a, b, 0, 0);
  if (!g_ManManager || a < 1 || b < 1) return;
  const Tcs_Man* actor = g_ManManager->GetMan(g_ManManager->FindManById(static_cast<std::uint32_t>(a)));
  const Tcs_Man* target = g_ManManager->GetMan(g_ManManager->FindManById(static_cast<std::uint32_t>(b)));
  if (!actor || !target) return;
  if (actor->WarSteed) {
    CRole* steed = SteedMover(*actor->WarSteed);
    if (!steed) return;
    const TPathPoint p = ManTargetPoint(*target);
    Act_MoverToPoint(steed, p.x, p.y, 0, true, value);
    return;
  }
  // An actor on foot goes on only if the target rides or is in state 3.
  if (!target->WarSteed && target->State != 3) return;
  const TPathPoint p = ManTargetPoint(*target);
  Act_RoleToPointQuiet(a, p.x, p.y, 0, true, 0);
}

}  // namespace qel
