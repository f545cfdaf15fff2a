// Riding: the own character's mount and dismount requests, the own steed's record, and the stop and
// reset of the war steed's command.
#include "net/msg_sender.h"
#include "render/keo_mem8bit.h"
#include "render/map_view.h"
#include "render/role.h"
#include "render/walk_grid.h"
#include "ui/cursor.h"
#include "ui/prompt_line.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/role.h"
#include "world/suite.h"

namespace qel {

namespace {

// 比賽中無法下戰騎 / 水面上無法下戰騎
constexpr const char* kContestNoDismount = "\xA4\xF1\xC1\xC9\xA4\xA4\xB5L\xAAk\xA4U\xBE\xD4\xC3M";
constexpr const char* kWaterNoDismount = "\xA4\xF4\xAD\xB1\xA4W\xB5L\xAAk\xA4U\xBE\xD4\xC3M";
constexpr std::uint8_t kWater = 4;

}  // namespace

// Only asks the server to mount; Riding is not changed here.
void Tcs_Role::Mount() {
  if (g_MsgSender) g_MsgSender->SendMount(CurrentPet);
  // The sprite frames wade with the slanted water line of a rider from now on.
  RideRequestFlag = 1;
}

void Tcs_Role::SteedMount() {
  if (g_MsgSender) g_MsgSender->SendWarMountMount();
  RideRequestFlag = 1;
}

namespace {

// Walks as a click 60 pixels below the point would.
void WalkBelow(std::int32_t x, std::int32_t y) {
  if (!g_ManManager) return;
  // WalkTo takes a point in the view, so the map origin is subtracted: a point at 1000, 800 with
  // the origin at 700, 500 becomes a click at 300, 360.
  const MapViewPoint o = MapView_Origin();
  g_ManManager->WalkTo(x - o.x, y + 60 - o.y, false);
}

}  // namespace

void Tcs_Role::WalkToRidePet() {
  const Tcs_Man* own = g_ManManager ? g_ManManager->GetOwnMan() : nullptr;
  if (!own || !own->Pet) return;
  // Set only once a pet is known to exist and before the walk starts, so that the arrival finds
  // the wish to ride.
  RidePetOnArrival = 1;
  WalkBelow(own->Pet->X, own->Pet->Y);
}

void Tcs_Role::WalkToRideSteed() {
  const Tcs_Man* own = g_ManManager ? g_ManManager->GetOwnMan() : nullptr;
  std::int32_t x = 0, y = 0;
  // The call also fills x and y with the steed's point; without a steed neither the mark nor the
  // walk is started.
  if (!own || !SteedObject_OfMan(*own, x, y)) return;
  RideSteedOnArrival = 1;
  WalkBelow(x, y);
}

void Tcs_Role::ReadSteedRecord(std::string& payload) {
  // The reader fills the existing record, so the lists are emptied first and no level, active mark
  // or cooldown of an earlier steed can linger in them.
  Steed.skillLevels.fill(0);
  Steed.skillActive.fill(0);
  Steed.battleLevels.fill(0);
  Steed.battleActive.fill(0);
  Steed.cooldownStamps.fill(0);
  SRData_Read(payload, Steed);
}

void Tcs_Role::ClearSteed() {
  SteedBytes[1] = 0;
  SteedCommand.SteedFollowsTarget = 0;
  Steed = Tmo_SRData{};
}

// Riding 3 is the war steed and has its own dismount message; other nonzero values use the plain
// one. Riding itself is left as it is, since this only sends the request.
void Tcs_Role::Dismount() {
  if (State == kStateDead) return;
  // On maps 5109 to 5113 the request ends here, before RideRequestFlag is touched.
  if (MapNo >= 5109 && MapNo <= 5113) {
    PromptLine_Show(kContestNoDismount, 0);
    return;
  }
  if (Riding == 3) {
    // Grid cells are 16 pixels wide, so PosX 100 lies in cell 6. A missing grid or a position
    // outside it counts as not water, and the dismount is sent.
    const int cx = PosX / 16, cy = PosY / 16;
    const bool water = g_WalkGrid && cx >= 0 && cy >= 0 && cx < WalkGrid::kCells && cy < WalkGrid::kCells &&
                       g_WalkGrid->Cell(cx, cy) == kWater;
    if (water) {
      PromptLine_Show(kWaterNoDismount, 0);
    } else if (g_MsgSender) {
      g_MsgSender->SendWarMountDismount();
    }
  } else if (Riding != 0 && g_MsgSender) {
    g_MsgSender->SendDismount();
  }
  RideRequestFlag = 0;
}

void Tcs_Role::OnDoubleClick() {
  // Works only with the plain cursor, shape 0 or no cursor at all, so a double click during
  // targeting does not open the page. The opener is a hook that may be unset.
  if (Riding == 3 && (!g_Cursor || g_Cursor->Shape == 0) && Role_OpenSteedPage) Role_OpenSteedPage(1);
}

void Tcs_Role::StopSteedCommand() {
  const TSteedCommand& c = SteedCommand;
  // State 1 is a request still open and is withdrawn with its own message; state 2 is a running
  // attack and is stopped with mode 3. A target mark of 1 fits neither test: the steed was only on
  // its way, so the local reset below is enough.
  if (c.NpcAttackState == 1 || c.SteedAttackState == 1 || c.ManAttackState == 1) {
    if (g_MsgSender) g_MsgSender->SendNpcSkill13();
  } else if (c.NpcAttackState == 2 || c.SteedAttackState == 2 || c.ManAttackState == 2 || c.SteedTargetMark == 2 ||
             c.ManTargetMark == 2 || c.NpcTargetMark == 2) {
    if (g_MsgSender) g_MsgSender->SendWarMountAttack(3, 0, 0, 0);
  }
  ResetSteedCommand();
}

// True while a target, an attack state, a mark or a pending skill is left. The stamps do not
// count.
bool Tcs_Role::SteedCommandActive() const {
  const TSteedCommand& c = SteedCommand;
  return SteedTarget.Target != nullptr || c.CommandFlag != 0 || c.NpcAttackState != 0 || c.SteedAttackState != 0 ||
         c.ManAttackState != 0 || c.SteedTargetMark != 0 || c.ManTargetMark != 0 || c.NpcTargetMark != 0 ||
         c.PendingSteedSkill != 0;
}

// Clears each value SteedCommandActive looks at, so that it returns false afterwards. CommandKind
// and CommandValue keep their last values. Nothing is sent; StopSteedCommand tells the server
// first.
void Tcs_Role::ResetSteedCommand() {
  if (g_OwnMover) g_OwnMover->SetAction(0);
  SteedTarget.Target = nullptr;
  TSteedCommand& c = SteedCommand;
  c.NpcAttackState = c.SteedAttackState = c.ManAttackState = 0;
  c.SteedTargetMark = c.ManTargetMark = c.NpcTargetMark = 0;
  c.PendingSteedSkill = 0;
  c.CommandFlag = 0;
  c.CommandStamp = 0;
}

}  // namespace qel
