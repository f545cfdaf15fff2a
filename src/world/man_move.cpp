// Walk orders of a man from the server: the mover goes toward the point and the companions take
// their places beside it.
#include "common/checked.h"
#include "gamebase/obj_data.h"
#include "pets/special_ride.h"
#include "net/msg_sender.h"
#include "render/map_view.h"
#include "render/role.h"
#include "render/role_arrays.h"
#include "world/man.h"
#include "world/role.h"
#include "world/suite.h"

namespace qel {

namespace {

constexpr std::uint8_t kWalkRestart = 2;

}  // namespace

void Tcs_Man::WalkTo(std::int32_t x, std::int32_t y, std::uint8_t mode) {
  // Built before anything moves, as both coordinates must fit 16 bits; the companions below get
  // the values as they came.
  const TPathPoint p{checked_cast<std::uint16_t>(x), checked_cast<std::uint16_t>(y)};
  if (IsOwn()) {
    if (g_OwnMover) g_OwnMover->WalkStraightTo(p);
  } else if (IsNew) {
    // A man still marked IsNew gets this one order through the role array by his number. Later
    // orders join his mover's queue, where mode 2 first drops the steps still waiting and any
    // other mode appends.
    if (g_ArrayRole) g_ArrayRole->WalkTo(checked_cast<std::int32_t>(CharId), p);
    IsNew = 0;
  } else if (CRole* m = Mover()) {
    if (mode == kWalkRestart) m->ClearStepQueue();
    m->QueueStep(p);
  }
  const std::uint8_t direction = GetDirection();
  // A wandering pet and a challenging general stay out of the walk; the war steed and the follower
  // come along whenever they exist.
  if (Pet && !Pet->IsWandering) Pet->PetFollowOwner(x, y, direction);
  if (WarSteed) WarSteed->FollowOwner(x, y, direction);
  if (Follower) Follower->FollowOwner(x, y, direction);
  if (General && !General->IsChallenger) General->FollowOwner(x, y, direction);
}

// Items 51510 to 51515 map one to one onto 41017 to 41022; any other item gives 0.
std::int32_t Man_AuraEffect(std::uint16_t item) { return item >= 51510 && item <= 51515 ? 41017 + item - 51510 : 0; }

void Tcs_Man::ChangeEquipment(std::uint8_t change, std::uint16_t itemId) {
  if (change != 1 && change != 2) return;
  // Ids above 32767 turn negative in the signed value, 51510 into -14026, and WornPic casts them
  // back. Change 2 stores 0, but the item id is still needed to find the field.
  const auto value = static_cast<std::int16_t>(change == 1 ? itemId : 0);
  switch (ObjData_GetUseKind(itemId)) {
    case 1: EquipItemA = value; break;
    case 2: EquipItemB = value; break;
    case 8: WeaponItem = value; break;
    default: break;
  }
  SyncMoverLook();
}

namespace {

// The picture a worn item shows: its on-foot look on foot, its riding look on a horse, none on a
// war steed.
std::int32_t WornPic(std::uint8_t rideKind, std::int16_t item) {
  const auto id = static_cast<std::uint16_t>(item);
  if (rideKind == 0) return ObjData_GetLookOnFoot(id);
  if (rideKind == 1) return ObjData_GetLookRiding(id);
  return 0;
}

}  // namespace

// The steed goes before the horse: SteedCode 23 gives 1003, while SteedCode 0 with HorseCode 205
// gives 1005. PlayActionCues takes the last two digits back out as its mount number.
std::int32_t Tcs_Man::GetMountPic() const { return SteedCode != 0 ? 1000 + SteedCode % 10 : 1000 + HorseCode % 100; }

// Must run again after a change to the fields it copies. PlayActionCues reads LookClass and
// entries 0 and 3 of LookCodes, so a new order or scale here changes the sounds too.
void Tcs_Man::SyncMoverLook() {
  CRole* m = Mover();
  if (!m) return;
  m->RideState = RideKind;
  m->LookClass = LookCode;
  m->LookCodes[0] = WornPic(RideKind, WeaponItem);
  m->LookCodes[1] = WornPic(RideKind, EquipItemA);
  m->LookCodes[2] = WornPic(RideKind, EquipItemB);
  m->LookCodes[3] = GetMountPic();
  m->LookCodes[4] = 1010 + SteedGear;
  m->Banner = static_cast<std::int16_t>(MilitiaNo);
  m->SetSpeed(Speed);
  // The own man's facing is kept in g_Role, and the mask holds it to 0..7, so 9 becomes 1.
  const std::uint8_t facing = (IsOwn() ? g_Role->Direction : Direction) & 7;
  m->Direction = m->DrawnDirection = facing;
  m->ExtraLayer = PetFlag;
  m->LookExtra = CostumeLook;
  m->LookByte = SteedKind;
}

void Tcs_Man::EndWalkStep() {
  SetMoverAction(0);
  if (IsOwn() && g_MsgSender) g_MsgSender->SendWalkStep(X, Y, true);
}

void Tcs_Man::GeneralAttack(std::int32_t target, std::int16_t generalX, std::int16_t generalY, std::int16_t targetX,
                            std::int16_t targetY) {
  const bool ownTarget = g_Role && static_cast<std::uint32_t>(target) == g_Role->CharNo;
  // The reported place is applied when neither the attacker nor the target is the own character;
  // otherwise the general walks from where he stands.
  if (!IsOwn() && !ownTarget && General) General->PlaceAt(generalX, generalY);
  if (!General) return;
  Act_FollowerToPoint(checked_cast<std::int32_t>(CharId), targetX, targetY, 0, true, 1);
  General->Action = 2;
  General->Engagement = 2;
}

void Tcs_Man::CreateFollower(std::int32_t code, std::int32_t figure, const std::string& name) {
  // The old follower is deleted before the name is read, so name must not refer to a string that
  // follower holds.
  FreeFollower();
  Follower = new Tcs_Suite(code, Tcs_Suite::kCompanion, figure, 10, {X, Y}, Direction, name, this, 0, 0);
}

void Tcs_Man::FreeFollower() {
  delete Follower;
  // Cleared so that a second call deletes null, which does nothing.
  Follower = nullptr;
}

void Tcs_Man::SetRideShare(std::uint8_t role, std::int32_t partner) {
  RideShareRole = role;
  RideSharePartner = partner;
  if (CRole* m = Mover()) m->SetFollowTarget(role, partner);
}

void Tcs_Man::StopMoving() {
  // Just actions 2 and 3 are broken off; a mover in another action keeps it.
  if (CRole* m = Mover(); m && (m->Action == 2 || m->Action == 3)) SetMoverAction(0);
  if (IsOwn()) g_Role->CurrentTarget = nullptr;
  if (!Follower) return;
  // The follower stands whatever it was doing, then forgets its action.
  if (CRole* f = Follower->Mover()) f->SetAction(0);
  Follower->StopAction();
}

}  // namespace qel
