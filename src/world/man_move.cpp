// Walk orders of a man from the server: the mover goes toward the point and the companions take
// their places beside it.
#include "common/checked.h"
#include "pets/special_ride.h"
#include "render/role.h"
#include "render/role_arrays.h"
#include "shell/obj_data.h"
#include "world/man.h"
#include "world/role.h"
#include "world/suite.h"

namespace qel {

namespace {

constexpr std::uint8_t kWalkRestart = 2;

}  // namespace

void Tcs_Man::WalkTo(std::int32_t x, std::int32_t y, std::uint8_t mode) {
  const TPathPoint p{checked_cast<std::uint16_t>(x), checked_cast<std::uint16_t>(y)};
  if (IsOwn()) {
    if (g_OwnMover) g_OwnMover->WalkStraightTo(p);
  } else if (IsNew) {
    if (g_ArrayRole) g_ArrayRole->WalkTo(checked_cast<std::int32_t>(CharId), p);
    IsNew = 0;
  } else if (CRole* m = Mover()) {
    if (mode == kWalkRestart) m->ClearStepQueue();
    m->QueueStep(p);
  }
  const std::uint8_t direction = GetDirection();
  if (Pet && !Pet->Leaving) Pet->PetFollowOwner(x, y, direction);
  if (WarSteed) WarSteed->FollowOwner(x, y, direction);
  if (Follower) Follower->FollowOwner(x, y, direction);
  if (General && !General->StaysPut) General->FollowOwner(x, y, direction);
}

std::int32_t Man_AuraEffect(std::uint16_t item) { return item >= 51510 && item <= 51515 ? 41017 + item - 51510 : 0; }

void Tcs_Man::ChangeEquipment(std::uint8_t change, std::uint16_t itemId) {
  if (change != 1 && change != 2) return;
  const auto value = static_cast<std::int16_t>(change == 1 ? itemId : 0);
  switch (ObjData_GetUseKind(itemId)) {
    case 1: EquipItemA = value; break;
    case 2: EquipItemB = value; break;
    case 8: WeaponItem = value; break;
    default: break;
  }
}

void Tcs_Man::StopMoving() {
  if (CRole* m = Mover(); m && (m->Action == 2 || m->Action == 3)) SetMoverAction(0);
  if (IsOwn()) g_Role->CurrentTarget = nullptr;
  if (Follower) Follower->StopAction();
}

}  // namespace qel
