// Own walking: the path the client plans on the walk grid, reported to the server point by point
// (a move for every point the own mover sets out for, a walk step for every point it reaches), and
// what the end of a walk resumes.
#include <cmath>

#include "common/errors.h"
#include "events/event_manager.h"
#include "minigames/work_obj_sts_form.h"
#include "net/msg_sender.h"
#include "render/map_view.h"
#include "render/role.h"
#include "render/role_arrays.h"
#include "render/walk_grid.h"
#include "ui/cursor.h"
#include "world/gate_way_manager.h"
#include "world/man_manager.h"
#include "world/role.h"

namespace qel {

namespace {

constexpr std::uint8_t kActionWalk = 1;

bool CellBlocked(std::int32_t x, std::int32_t y) { return g_WalkGrid && g_WalkGrid->IsBlockedAt(x, y); }

void SendWalkStep(std::int32_t x, std::int32_t y) {
  if (g_MsgSender) g_MsgSender->SendWalkStep(x, y, true);
}

// The own mover's current position; the record's when there is no mover.
TPathPoint OwnPos() {
  if (g_OwnMover) return g_OwnMover->GetPos();
  return g_Role ? TPathPoint{g_Role->PosX, g_Role->PosY} : TPathPoint{};
}

bool OwnWalking() { return g_OwnMover ? g_OwnMover->Action == kActionWalk : g_Role && g_Role->MoverAction == kActionWalk; }

}  // namespace

bool Tcs_ManManager::WalkGateClosed() {
  if (g_EventManager && g_EventManager->Hold == 1) return true;
  if (g_Cursor && g_Cursor->Shape == 1) return true;
  if (g_GateWayManager && !g_GateWayManager->Armed) return true;
  return g_WorkObjStsForm && g_WorkObjStsForm->BusyFlag != 0;
}

void Tcs_ManManager::Reset() {
  WalkPath = {};
  WalkCount = WalkIndex = 0;
  CurStep = {};
  PendingReport = 0;
  PendingReportX = PendingReportY = 0;
}

void Tcs_ManManager::ClearWalkPath() {
  WalkPath = {};
  WalkCount = WalkIndex = 0;
}

void Tcs_ManManager::SetPendingReport(std::int32_t x, std::int32_t y) {
  PendingReport = 1;
  PendingReportX = x;
  PendingReportY = y;
}

namespace {

// Searches a path of at most 100 points from the own mover to the point into the walk path; the
// point count, or -1 when there is none.
std::int32_t PlanOwnPath(std::array<Tcs_ManManager::TWalkPoint, Tcs_ManManager::kWalkPoints>& path, TPathPoint goal) {
  if (!g_OwnMover) return -1;
  std::vector<TPathPoint> points(Tcs_ManManager::kWalkPoints);
  std::int32_t stack = 0;
  int count = 0;
  try {
    count = g_OwnMover->PlanPath(goal, points, Tcs_ManManager::kWalkPoints - 1, stack);
  } catch (const RangeError&) {
    count = Tcs_ManManager::kWalkPoints;  // a longer path is walked as far as its first 100 points
  }
  if (count < 0) return -1;
  for (int i = 0; i < count; ++i)
    path[static_cast<std::size_t>(i)] = {points[static_cast<std::size_t>(i)].x, points[static_cast<std::size_t>(i)].y};
  return count;
}

// The own mover stuck on a blocked cell moves to a free cell nearby, without a message.
void UnstickOwnMover() {
  const TPathPoint pos = OwnPos();
  if (!g_OwnMover || !CellBlocked(pos.x, pos.y)) return;
  std::int32_t x = pos.x, y = pos.y;
  Grid_SnapToFreeCell(x, y, true, false, false, false);
  if (TPathPoint{x, y} != pos) g_OwnMover->SetPos({x, y}, g_Role ? g_Role->Direction : g_OwnMover->Direction, 0);
}

TPathPoint SnapToCell(std::int32_t x, std::int32_t y) { return {x / 16 * 16 + 8, y / 16 * 16 + 8}; }

}  // namespace

void Tcs_ManManager::WalkTo(std::int32_t screenX, std::int32_t screenY, bool keepExact) {
  if (WalkGateClosed()) return;
  if (PendingReport) {
    SendWalkStep(PendingReportX, PendingReportY);
    PendingReport = 0;
  }
  const MapViewPoint origin = MapView_Origin();
  const std::int32_t tx = origin.x + screenX, ty = origin.y + screenY;
  WalkCount = PlanOwnPath(WalkPath, SnapToCell(tx, ty));
  if (WalkCount < 2) {
    UnstickOwnMover();
    return;
  }
  if (keepExact) WalkPath[static_cast<std::size_t>(WalkCount - 1)] = {tx, ty};
  int mode = 1;
  if (OwnWalking()) {
    const TPathPoint pos = OwnPos();
    SendWalkStep(pos.x, pos.y);
    mode = 2;
  }
  WalkIndex = 1;
  NextStep(mode);
}

void Tcs_ManManager::WalkToMapPoint(std::int32_t x, std::int32_t y) {
  if (WalkGateClosed()) return;
  WalkCount = PlanOwnPath(WalkPath, SnapToCell(x, y));
  if (WalkCount < 2) {
    UnstickOwnMover();
    return;
  }
  const int mode = OwnWalking() ? 2 : 1;
  const TPathPoint pos = OwnPos();
  SendWalkStep(pos.x, pos.y);
  WalkIndex = 1;
  NextStep(mode);
}

void Tcs_ManManager::ApproachPoint(std::int32_t x, std::int32_t y) {
  int mode = 1;
  if (WalkCount >= 2) {
    const TPathPoint pos = OwnPos();
    SendWalkStep(pos.x, pos.y);
    mode = 2;
  }
  WalkCount = PlanOwnPath(WalkPath, SnapToCell(x, y));
  if (WalkCount < 2) return;
  WalkIndex = 1;
  NextStep(mode);
}

void Tcs_ManManager::NextStep(int mode) {
  if (WalkCount > WalkIndex) {
    CurStep = WalkPath[static_cast<std::size_t>(WalkIndex)];
    if (Tcs_Man* own = GetOwnMan()) {
      if (g_Role && g_Role->WorkMode != 0) g_Role->WorkMode = 0;
      if (own->IsWorking) {
        Work_Stop(own->WorkKind);
        own->SetWorking(false);
      }
      if (g_OwnMover) g_OwnMover->WalkStraightTo({CurStep.X, CurStep.Y});
    }
    if (g_MsgSender) g_MsgSender->SendMoveTo(CurStep.X, CurStep.Y, mode);
    ++WalkIndex;
  }
}

void Tcs_ManManager::StepReached(std::int32_t x, std::int32_t y) {
  if (WalkGateClosed()) return;
  if (!g_Role || g_Role->ActionLock[4] == 0) SendWalkStep(x, y);
  NextStep(1);
}

void Tcs_ManManager::ContinueOwnAction() {
  if (g_Role && g_Role->PendingAttack.Target) g_Role->ResumePendingAttack();
  WalkCount = 0;
}

void Tcs_ManManager::HaltMan(std::uint32_t number) {
  if (Tcs_Man* man = GetMan(FindManById(number))) {
    man->SetMoverAction(0);
    if (man->IsOwn()) {
      if (g_OwnMover) g_OwnMover->SetAction(0);
      SendWalkStep(man->X, man->Y);
    }
  }
  if (g_Role && number == g_Role->CharNo) WalkCount = 0;
}

void Tcs_ManManager::FollowedLeaderLeaves(std::int32_t x, std::int32_t y) {
  if (OwnWalking()) {
    const TPathPoint pos = OwnPos();
    SendWalkStep(pos.x, pos.y);
  }
  const MapViewPoint origin = MapView_Origin();
  WalkTo(x - origin.x, y - origin.y, true);
}

void Tcs_ManManager::MoverRemoved(std::uint32_t number) {
  if (g_ArrayRole) g_ArrayRole->Remove(static_cast<std::int32_t>(number));
}

}  // namespace qel
