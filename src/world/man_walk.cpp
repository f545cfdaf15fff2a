// Own walking: the path the client plans on the walk grid, reported to the server point by point
// (a move for every point the own mover sets out for, a walk step for every point it reaches), and
// what the end of a walk resumes.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/errors.h"
#include "events/event_manager.h"
#include "gamebase/obj_data.h"
#include "gamebase/shell_globals.h"
#include "maps/maze_client.h"
#include "minigames/work_obj_sts_form.h"
#include "net/msg_sender.h"
#include "render/map_view.h"
#include "render/role.h"
#include "render/role_arrays.h"
#include "render/walk_grid.h"
#include "shell/map_ctrl.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/prompt_line.h"
#include "world/festival_maps.h"
#include "world/gate_way_manager.h"
#include "world/ground_item.h"
#include "world/man_manager.h"
#include "world/man_own.h"
#include "world/role.h"
#include "world/sender_rules.h"
#include "world/suite.h"
#include "world/team.h"
#include "world/world_texts.h"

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

// 選擇目標非隊伍成員, 無法跟隨自己; 選擇失敗
constexpr const char* kNotTeamMember = "\xBF\xEF\xBE\xDC\xA5\xD8\xBC\xD0\xAB\x44\xB6\xA4\xA5\xEE\xA6\xA8\xAD\xFB";
constexpr const char* kCannotFollowSelf = "\xB5L\xAAk\xB8\xF2\xC0H\xA6\xDB\xA4v";
// 請選擇跟隨對象
constexpr const char* kPickLeader = "\xBD\xD0\xBF\xEF\xBE\xDC\xB8\xF2\xC0H\xB9\xEF\xB6H";
constexpr const char* kPickFailed = "\xBF\xEF\xBE\xDC\xA5\xA2\xB1\xD1";
// 隊長速度過快,取消跟隨; 距離目標太遠取消跟隨
constexpr const char* kLeaderTooFast = "\xB6\xA4\xAA\xF8\xB3t\xAB\xD7\xB9L\xA7\xD6,\xA8\xFA\xAE\xF8\xB8\xF2\xC0H";
constexpr const char* kLeaderTooFar = "\xB6Z\xC2\xF7\xA5\xD8\xBC\xD0\xA4\xD3\xBB\xB7\xA8\xFA\xAE\xF8\xB8\xF2\xC0H";


// The pickup pending at the end of a walk: sent when the item lies within 80 pixels (of its point
// + (10, 10)) and the checks pass. The pending pickup is dropped in every case; false when a check
// refused it.
bool PickUpPendingItem(TPathPoint own) {
  Tcs_GroundItemManager* g = g_GroundItemManager;
  if (!g || g->PendingId == 0 || !g_Role) return true;
  const double dx = own.x - (g->PendingX + 10.0), dy = own.y - (g->PendingY + 10.0);
  bool sent = true;
  if (std::sqrt(dx * dx + dy * dy) < 80.0) {
    sent = GroundItem_LoadAndBagAllow(g->PendingId, g->PendingByte1, g->PendingByte2);
    if (sent && g_MsgSender) {
      TItemRec5 item{g->PendingId, g->PendingByte1, g->PendingByte2, g->PendingByte3};
      sender::PickUpItem(*g_MsgSender, item, g->PendingX, g->PendingY);
    }
  }
  g->PendingId = 0;
  if (!sent) g->PendingByte2 = 0;
  return sent;
}

}  // namespace

bool Tcs_ManManager::WalkGateClosed() {
  if (g_EventManager && g_EventManager->gateLock == 1) return true;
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
  // Walking off ends the fight with the hunted NPC: the next attack on it is a new one.
  if (g_Role) g_Role->AutoHuntKey = -1;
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
      // The own mover goes straight to the point and the companions take their places beside it.
      own->WalkTo(CurStep.X, CurStep.Y, 1);
    }
    if (g_MsgSender) g_MsgSender->SendMoveTo(CurStep.X, CurStep.Y, mode);
    ++WalkIndex;
    return;
  }
  if (WalkCount != WalkIndex) return;
  // The last point is reached.
  if (g_Role) g_Role->FinishClickOnArrival();
  if (g_ManOwn && g_ManOwn->ApproachFlag) {
    if (g_MsgSender) g_MsgSender->SendOwnAction(1, 1);
    g_ManOwn->ActivityMode = 1;
    g_ManOwn->SetRunningFlag(true);
  }
  if (!PickUpPendingItem(OwnPos())) return;
  if (g_Role && World_IsFestivalMap(g_Role->MapNo) && g_WorkObjStsForm)
    g_WorkObjStsForm->SelectWorkObj(g_WorkObjStsForm->PendingObject);
}

void Tcs_ManManager::StepReached(std::int32_t x, std::int32_t y) {
  if (WalkGateClosed()) return;
  if (!g_Role || g_Role->ActionLock[4] == 0) {
    if (g_MazeMap && g_MazeClient && g_Role) {
      // A maze portal under the reached point takes the character to its arrival point.
      const int map = g_Role->MapNo;
      for (int n = 1; n <= g_MazeClient->PortalCount; ++n) {
        TMazePortalRect r;
        g_MazeClient->GetPortal(n, r);
        if (x < r.Left || x >= r.Right || y < r.Top || y >= r.Bottom) continue;
        TMazePortal arrival;
        g_MazeClient->GetPortalPoint(n, arrival);
        SendWalkStep(arrival.X, arrival.Y);
        if (g_MsgSender) g_MsgSender->SendMazeCell(map % 100 / 10 + 1, map % 10 + 1, n);
      }
    }
    SendWalkStep(x, y);
  }
  NextStep(1);
}

void Tcs_ManManager::ContinueOwnAction() {
  if (Tcs_Role* role = g_Role) {
    if (role->PendingAttack.Target) role->ResumePendingAttack();
    else if (role->PendingTarget.Target) role->ResumePendingTarget();
    else if (role->PendingRideSkill.Target) role->ResumePendingRideSkill();
    else if (role->PendingContact.Target) role->ResumePendingContact();
    // The steed's command byte is its target-steed mark, as the steed command step's callers read it.
    else if (role->SteedTarget.Target && role->SteedCommand.SteedTargetMark != 0) role->SteedCommandStep(2);
    else if (role->HoldWalk) role->HoldWalkStep(1);
  }
  WalkCount = 0;
  if (g_GroundItemManager && g_GroundItemManager->ItemWalk) {
    g_GroundItemManager->ItemWalk = 0;
    if (g_Role) g_Role->PickUpNearbyItems(2);
  }
}

int Tcs_ManManager::FollowSpeedBonus(std::int64_t d2, std::int32_t base) {
  const auto distance = static_cast<std::int64_t>(std::sqrt(static_cast<double>(d2)));
  const std::int64_t k = (distance - base) / 10;
  static constexpr int kBonus[6] = {0, 1, 3, 5, 6, 7};
  int bonus = k <= 0 ? 0 : kBonus[std::min<std::int64_t>(k, 5)];
  const std::uint32_t fps = Shell().FrameRate;
  if (bonus > 3 && fps >= 10) bonus = 3;
  if (bonus > 5 && fps >= 6) bonus = 5;
  return bonus;
}

void Tcs_ManManager::UpdateManPosition(std::uint32_t number, std::int32_t x, std::int32_t y) {
  Tcs_Role* role = g_Role;
  if (!role || number == role->CharNo) return;
  if (Tcs_Man* man = GetMan(FindManById(number))) {
    if (CRole* m = man->Mover(); m && m->QueueIndex <= 0 && (std::abs(man->X - x) > 50 || std::abs(man->Y - y) > 50)) {
      man->SetMoverAction(0);
      man->X = x;
      man->Y = y;
      man->ClearMoverQueue();
      man->PlaceMover(x, y);
    }
    man->AppearX = x;
    man->AppearY = y;
    if (static_cast<std::int64_t>(number) == role->FollowedMan && man->RideKind == 0 && man->Speed > role->Speed + 2) {
      role->FollowedMan = -1;
      PromptLine_Show(kLeaderTooFast);
    }
  }
  if (static_cast<std::int64_t>(number) != role->FollowedMan) return;
  const std::int64_t dx = std::int64_t{x} - role->PosX, dy = std::int64_t{y} - role->PosY;
  const std::int64_t d2 = dx * dx + dy * dy;
  if (d2 >= 640000) {
    role->FollowedMan = -1;
    PromptLine_Show(kLeaderTooFar);
  }
  if (!g_OwnMover) return;
  g_OwnMover->SetSpeed(role->Speed + (d2 >= 62500 && d2 < 640000 ? FollowSpeedBonus(d2, 250) : 0));
  // The own general keeps pace with the own character.
  if (Tcs_Man* own = GetOwnMan(); own && own->General)
    if (CRole* general = own->General->Mover()) general->SetSpeed(g_OwnMover->Speed);
}

void Tcs_ManManager::BeginFollowPick() {
  if (!g_Cursor) return;
  g_Cursor->SetShape(25);
  g_Cursor->BeginTargeting([](TObject*) {
    if (g_ManManager) g_ManManager->PickFollowTarget();
  });
  PromptLine_Show(kPickLeader);
}

void Tcs_ManManager::PickFollowTarget() {
  Tcs_Role* role = g_Role;
  if (!role || role->RideShareRole == 2) return;
  TObject* picked = g_MenuHandler ? g_MenuHandler->UnderMouse : nullptr;
  if (auto* man = dynamic_cast<Tcs_Man*>(picked)) {
    const auto number = static_cast<std::int32_t>(man->CharId);
    // The own figure is a member of its own team too, but nobody follows himself.
    if (man->CharId == role->CharNo) PromptLine_Show(kCannotFollowSelf);
    else if (!g_Team || g_Team->IndexOfMember(number) < 0) PromptLine_Show(kNotTeamMember);
    else role->FollowedMan = number;
  } else if (auto* member = dynamic_cast<Tse_TeamMember*>(picked)) {
    if (static_cast<std::uint32_t>(member->Number) == role->CharNo) PromptLine_Show(kCannotFollowSelf);
    else role->FollowedMan = member->Number;
  } else {
    PromptLine_Show(kPickFailed);
  }
}

void Tcs_ManManager::HaltMan(std::uint32_t number) {
  if (Tcs_Man* man = GetMan(FindManById(number))) man->EndWalkStep();
  if (g_Role && number == g_Role->CharNo) WalkCount = 0;
}

void Tcs_ManManager::FollowedLeaderLeaves(std::int32_t x, std::int32_t y) {
  if (OwnWalking()) {
    const TPathPoint pos = OwnPos();
    SendWalkStep(pos.x, pos.y);
  }
  // A character that may not move now says why and stays; the leader goes all the same.
  if (g_Role && !g_Role->CanMove()) return;
  const MapViewPoint origin = MapView_Origin();
  WalkTo(x - origin.x, y - origin.y, true);
}

void Tcs_ManManager::MoverRemoved(std::uint32_t number) {
  if (g_ArrayRole) g_ArrayRole->Remove(static_cast<std::int32_t>(number));
}

}  // namespace qel
