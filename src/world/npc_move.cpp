// How NPCs move: idle wandering about their home, the chase of a target the server names along a
// searched path with the requests that report arrival and contact, the server's attack reports
// that turn NPCs and characters toward each other, and placing and walking NPCs by key.
#include <cstdlib>
#include <string>
#include <vector>

#include "common/checked.h"
#include "common/errors.h"
#include "common/game_clock.h"
#include "common/game_random.h"
#include "events/event_manager.h"
#include "gamebase/geometry.h"
#include "gamebase/movement_rules.h"
#include "net/msg_sender.h"
#include "panels/stalk_form2.h"
#include "pets/special_ride.h"
#include "render/map_view.h"
#include "render/role_arrays.h"
#include "render/walk_grid.h"
#include "shell/scene_ctrl.h"
#include "world/man_manager.h"
#include "world/npc_manager.h"
#include "world/npc_readers.h"
#include "world/role.h"
#include "world/suite.h"

namespace qel {

namespace {

// "正在攻擊你"
constexpr std::string_view kAttacksYou = "\xA5\xBF\xA6" "b\xA7\xF0\xC0\xBB\xA7" "A";
// The chat notice kind of an NPC's attack on the own character.
constexpr int kNpcAttackNotice = 14;
// The points of an NPC's walk it keeps; a longer path is cut after them and searched again on the
// next chase step.
constexpr int kNpcPathPoints = 30;
// Time between chase steps.
constexpr std::uint16_t kChaseInterval = 500;
// Arrival beyond this distance from home is reported to the server.
constexpr std::int64_t kHomeReach = 400;
// The own walk is reported before an engagement when the last report lies this far (squared) away.
constexpr std::int64_t kStaleWalkReport = 6000;
// NPCs farther than this from the own character do no idle work.
constexpr std::int32_t kIdleReachX = 1200;
constexpr std::int32_t kIdleReachY = 900;
// A wander pause is 1..10 of these; the speech chance opens this long before the next wander.
constexpr std::uint32_t kWanderPauseUnit = 1500;
constexpr std::int64_t kSpeechLead = 3000;

bool ClockPassed(std::uint32_t stamp, std::int64_t interval) {
  return static_cast<std::int64_t>(GameClock::Now() - stamp) > interval;
}

std::uint16_t Wire16(std::int32_t v) { return checked_cast<std::uint16_t>(v); }

bool OwnIsWalking() {
  if (g_OwnMover) return g_OwnMover->Action == 1;
  return g_Role && g_Role->MoverAction == 1;
}

// The owner's number of a chase target: a man's own number, the own character's, a war steed's
// rider's; 0 for anything else.
std::uint32_t ChaseOwnerNumber(const TObject* target) {
  if (!target) return 0;
  if (g_Role && target == g_Role) return g_Role->CharNo;
  if (const auto* man = dynamic_cast<const Tcs_Man*>(target)) return man->CharId;
  if (const auto* steed = dynamic_cast<const Tmo_SpecialRide*>(target)) return steed->Owner ? steed->Owner->CharId : 0;
  return 0;
}

bool NpcMoveIsOwnMan(const Tcs_Man* man) { return man && g_Role && man->CharId == g_Role->CharNo; }

}  // namespace

void Npc_SnapForScene(std::int32_t& x, std::int32_t& y) {
  if (g_WalkGrid && g_SceneCtrl && g_SceneCtrl->CanAttackNpcs()) Grid_SnapToFreeCell(x, y, true, false, true, false);
}

// ---- Tcs_Npc ----

void Tcs_Npc::SetTarget(TObject* target, std::uint8_t kind, std::uint32_t number) {
  ChaseTarget = target;
  TargetKind = kind;
  TargetNumber = number;
  ClearAction();
  ActionState = 2;
  ChaseStamp = GameClock::Now();
  ChaseInterval = kChaseInterval;
  ChaseState = 1;
  ChaseStep();
  ApplyNormalSpeed();
  if (CNpc* m = Mover()) m->SetSpeed(Speed);
}

void Tcs_Npc::ClearTarget() {
  ChaseTarget = nullptr;
  TargetKind = 0;
  TargetNumber = 0;
  ActionState = 0;
  ChaseState = 0;
  ApplyMoveMode();
  ApplyNormalSpeed();
  if (CNpc* m = Mover()) m->SetSpeed(Speed > 3 ? Speed - 3 : 1);  // never below 1, as at registration
}

void Tcs_Npc::StartWander() {
  Wandering = 1;
  WanderStamp = GameClock::Now();
  ActionState = 1;
}

void Tcs_Npc::StopAction() {
  if (ChaseTarget) {
    ChaseState = 1;
    ChaseStep();
    return;
  }
  if (CNpc* m = Mover()) m->SetAction(0);
  ApplyMoveMode();
}

void Tcs_Npc::PlaceAt(std::int32_t x, std::int32_t y) {
  CNpc* m = Mover();
  if (!m) return;
  Npc_SnapForScene(x, y);
  m->PlaceAtKeepFacing(Wire16(x), Wire16(y));
  const TPathPoint p = m->GetPos();
  X = p.x;
  Y = p.y;
}

void Tcs_Npc::WalkStraightTo(std::int32_t x, std::int32_t y) {
  if (CNpc* m = Mover()) m->WalkStraightTo({Wire16(x), Wire16(y)});
}

std::int32_t Tcs_Npc::AttackRange() const {
  if (Kind == 3) return NpcTable_GetAttackRange(static_cast<std::int32_t>(TypeId), 3);
  if (Kind == 1 || Kind == 2) return NpcTable_GetAttackRange(static_cast<std::int32_t>(Key), 1);
  return 0;
}

bool Tcs_Npc::InAttackRange(std::int32_t x, std::int32_t y) const {
  if (!Mover()) return false;
  return Geo_InRadius({X, Y}, {x, y}, AttackRange());
}

void Tcs_Npc::ChaseStep() {
  TObject* target = ChaseTarget;
  Tcs_MsgSender* sender = g_MsgSender;
  const auto goHome = [&] {
    ApplyMoveMode();
    if (sender) sender->SendNpcPoint(Key, Home.X, Home.Y);
  };
  if (!target) {
    goHome();
    return;
  }
  if (g_Role && target == g_Role) {
    const Tcs_Role& own = *g_Role;
    if (own.State == CRole::kPostureDead) {
      ChaseTarget = nullptr;
      goHome();
      return;
    }
    if (InAttackRange(own.PosX, own.PosY) && Grid_AreaFree(X / 16, Y / 16, 1, true, false, false, false)) {
      if (!IsFightable()) return;
      if (const CNpc* m = Mover(); m && m->Action == 2) {
        ChaseState = 2;
        return;
      }
      if (ChaseState == 2) return;
      if (sender) {
        const std::int64_t dx = own.ConfirmedPos.X - X, dy = own.ConfirmedPos.Y - Y;
        if (OwnIsWalking() && dx * dx + dy * dy >= kStaleWalkReport) sender->SendWalkStep(own.PosX, own.PosY, true);
        sender->SendNpcAction(2, Key, X, Y);
        sender->SendNpcStrike(Key);
      }
      ChaseState = 2;
      return;
    }
    PlanWalk(own.PosX, own.PosY);
    ChaseState = 1;
    return;
  }
  if (auto* man = dynamic_cast<Tcs_Man*>(target)) {
    if (!man->IsAlive()) {
      ChaseTarget = nullptr;
      ApplyMoveMode();
      return;
    }
    if (InAttackRange(man->X, man->Y)) {
      if (IsFightable() && ChaseState != 2) ChaseState = 2;
      return;
    }
    PlanWalk(man->X, man->Y);
    ChaseState = 1;
    return;
  }
  // A general or a war steed: struck only when it belongs to the own character, and then reported.
  std::int32_t tx = 0, ty = 0;
  const Tcs_Man* owner = nullptr;
  auto* suite = dynamic_cast<Tcs_Suite*>(target);
  auto* steed = suite ? nullptr : dynamic_cast<Tmo_SpecialRide*>(target);
  if (suite) {
    if (suite->Kind != 7) {
      ChaseTarget = nullptr;
      ApplyMoveMode();
      return;
    }
    tx = suite->X;
    ty = suite->Y;
    owner = suite->Owner;
  } else if (steed) {
    tx = steed->X;
    ty = steed->Y;
    owner = steed->Owner;
  } else {
    return;
  }
  if (!InAttackRange(tx, ty)) {
    PlanWalk(tx, ty);
    ChaseState = 1;
    return;
  }
  if (!NpcMoveIsOwnMan(owner)) return;
  if (const CNpc* m = Mover(); m && m->Action == 2) {
    ChaseState = 2;
    return;
  }
  if (ChaseState == 2 || !IsFightable()) return;
  Act_NpcToPoint(static_cast<std::int32_t>(Key), tx, ty, 0, true, 1);
  if (sender) {
    sender->SendNpcAction(2, Key, X, Y);
    if (suite) sender->SendNpcStrikeFollower(Key, suite->Code, tx, ty);
    else if (g_Role) sender->SendObjectPoint(Key, g_Role->CharNo, tx, ty);
  }
  ChaseState = 2;
}

void Tcs_Npc::PlanWalk(std::int32_t x, std::int32_t y) {
  x = x / 16 * 16 + 8;
  y = y / 16 * 16 + 8;
  CNpc* m = Mover();
  if (!m) return;
  std::vector<TPathPoint> path(kNpcPathPoints);
  std::int32_t stack = 0;
  try {
    PathCount = m->PlanPath({x, y}, path, kNpcPathPoints - 1, stack);
  } catch (const RangeError&) {
    // The search wrote the points that fit before it stopped: the walk takes them.
    PathCount = kNpcPathPoints;
  }
  for (int i = 0; i < PathCount; ++i)
    PathPoints[static_cast<std::size_t>(i)] = {path[static_cast<std::size_t>(i)].x, path[static_cast<std::size_t>(i)].y};
  // A short path with a clear line (a search ending in the start cell finds no path of two points)
  // the NPC stands at the own character and says so instead of walking.
  if (ChaseTarget && ChaseState != 2 && PathCount <= 2 && g_Role && ChaseTarget == g_Role) {
    if (!Geo_LineSamples({X, Y}, {g_Role->PosX, g_Role->PosY})) {
      if (g_MsgSender) g_MsgSender->SendNpcContact(Key);
      PathIndex = 1;
      return;
    }
  }
  if (PathCount == -1) {
    // A failed search may come from stale marks of characters: every character mover marks its cell anew.
    if (g_OwnMover) g_OwnMover->MarkPathCell();
    if (g_ArrayRole)
      for (int i = 0; i < CArrayRole::kSlots; ++i)
        if (CRole* r = g_ArrayRole->At(i)) r->MarkPathCell();
  }
  if (PathCount > 1) {
    PathIndex = 1;
    NextWaypoint();
  }
}

void Tcs_Npc::NextWaypoint() {
  if (!Mover() || PathIndex < 0 || PathIndex >= PathCount || PathIndex >= kNpcPathPoints) return;
  Waypoint = PathPoints[static_cast<std::size_t>(PathIndex)];
  WalkStraightTo(Waypoint.X, Waypoint.Y);
  ++PathIndex;
}

void Tcs_Npc::ArriveAt(std::int32_t x, std::int32_t y) {
  if (Wandering) return;
  const std::int64_t dx = x - Home.X, dy = y - Home.Y;
  if (dx * dx + dy * dy >= kHomeReach * kHomeReach && g_MsgSender) g_MsgSender->SendNpcPoint(Key, x, y);
  NextWaypoint();
  ChaseStep();
}

void Tcs_Npc::WanderStep() {
  if (!g_Role) return;
  if (std::abs(X - g_Role->PosX) > kIdleReachX || std::abs(Y - g_Role->PosY) > kIdleReachY) return;
  if (!Wandering) {
    TickSpeech();
    return;
  }
  if (ClockPassed(WanderStamp, WanderPause)) {
    if (CNpc* m = Mover()) {
      const std::uint32_t radius = Kind >= 1 && Kind <= 3 ? NpcTable_GetWanderRadius(TableNumber(), Kind) : 0;
      const auto aside = [radius](std::int32_t centre) {
        const auto d = static_cast<std::int32_t>(radius > 0 ? GameRandom::Below(radius) : 0);
        const std::int32_t v = GameRandom::Below(2) == 0 ? centre + d : centre - d;
        return v / 16 * 16 + 7;
      };
      const std::int32_t x = aside(Home.X), y = aside(Home.Y);
      const bool inArea = g_EventManager && g_EventManager->FindAreaAt(g_Role->MapNo, x, y) >= 0;
      if (x >= 0 && y >= 0 && !inArea) m->WalkTo({x, y}, true);
    }
    WanderStamp = GameClock::Now();
    WanderPause = static_cast<std::uint16_t>((GameRandom::Below(10) + 1) * kWanderPauseUnit);
    SpeechPending = 1;
  } else if (ClockPassed(WanderStamp, static_cast<std::int64_t>(WanderPause) - kSpeechLead) && SpeechPending &&
             GameRandom::Below(2) == 0) {
    StartSpeech();
    SpeechPending = 0;
  }
}

// ---- Tcs_NpcManager ----

void Tcs_NpcManager::StopNpc(std::uint32_t key) {
  if (Tcs_Npc* n = NpcByKey(key)) n->StopAction();
}

void Tcs_NpcManager::PlaceNpc(std::uint32_t key, std::int32_t x, std::int32_t y) {
  if (Tcs_Npc* n = NpcByKey(key)) n->PlaceAt(x, y);
}

void Tcs_NpcManager::WalkNpcTo(std::uint32_t key, std::int32_t x, std::int32_t y) {
  if (Tcs_Npc* n = NpcByKey(key)) n->WalkStraightTo(x, y);
}

void Tcs_NpcManager::NpcArrived(std::uint32_t key, std::int32_t x, std::int32_t y) {
  if (Tcs_Npc* n = NpcByKey(key)) n->ArriveAt(x, y);
}

void Tcs_NpcManager::ResyncNpc(std::uint32_t key) { (void)NpcByKey(key); }

void Tcs_NpcManager::NpcAttacks(std::uint32_t key, std::uint32_t target, std::int32_t targetX, std::int32_t targetY,
                                std::int32_t npcX, std::int32_t npcY) {
  Tcs_Npc* npc = NpcByKey(key);
  if (!npc) return;
  const std::string name = npc->GetName();
  npc->ClearAction();
  if (g_Role && target == g_Role->CharNo) {
    if (npcX != 0 && npcY != 0 && !g_Role->InReach(npc->X, npc->Y)) npc->PlaceAt(npcX, npcY);
    npc->ChaseState = 2;
    if (!name.empty() && !g_Role->CancelWarnings && g_STalkForm2)
      g_STalkForm2->AddNoticeLine(kNpcAttackNotice, name + std::string(kAttacksYou), true);
  } else {
    if (npcX != 0 && npcY != 0) npc->PlaceAt(npcX, npcY);
    if (Tcs_Man* man = g_ManManager ? g_ManManager->ManById(target) : nullptr) {
      man->X = targetX;
      man->Y = targetY;
      man->ClearMoverQueue();
      man->PlaceMover(targetX, targetY);
      if (man->MoverAction == 2) Act_RoleToNpc(checked_cast<std::int32_t>(target), static_cast<std::int32_t>(key), 0, true, 1);
    }
  }
  Act_NpcToRole(static_cast<std::int32_t>(key), static_cast<std::int32_t>(target), 0, true, 1);
}

namespace {

// The NPC's strike at the general (or war steed) of the man in a character slot: placed when its
// point lies in the victim's reach, then turned to the face point in its strike.
void StrikeAtCompanion(Tcs_Npc* npc, int slot, bool steed, std::int32_t npcX, std::int32_t npcY, std::int32_t faceX,
                       std::int32_t faceY) {
  const Tcs_Man* man = g_ManManager ? g_ManManager->GetMan(slot) : nullptr;
  if (!npc || !man) return;
  const bool inReach = steed ? man->WarSteed && man->WarSteed->InAttackRange(npcX, npcY)
                             : man->General && man->General->InRange(npcX, npcY);
  npc->ClearAction();
  if (inReach) npc->PlaceAt(npcX, npcY);
  if (CNpc* m = npc->Mover()) {
    m->ChgDir(faceX, faceY);
    m->SetAction(2);
    m->LoopFlag = 1;  // the strike is not ended by its last frame
  }
}

}  // namespace

void Tcs_NpcManager::NpcAttacksSuite(int slot, std::uint32_t key, std::int32_t npcX, std::int32_t npcY,
                                     std::int32_t faceX, std::int32_t faceY) {
  StrikeAtCompanion(NpcByKey(key), slot, false, npcX, npcY, faceX, faceY);
}

void Tcs_NpcManager::NpcAttacksSteed(int slot, std::uint32_t key, std::int32_t npcX, std::int32_t npcY,
                                     std::int32_t faceX, std::int32_t faceY) {
  StrikeAtCompanion(NpcByKey(key), slot, true, npcX, npcY, faceX, faceY);
}

void Tcs_NpcManager::NpcAttacksNpc(std::uint32_t key, std::uint32_t targetKey) {
  if (!NpcByKey(key)) return;
  Act_NpcToNpc(static_cast<std::int32_t>(key), static_cast<std::int32_t>(targetKey), 0, true, 1);
}

void Tcs_NpcManager::NpcActsOnObject(std::uint32_t key, TObject* victim, std::int32_t x, std::int32_t y) {
  Tcs_Npc* npc = NpcByKey(key);
  if (!npc) return;
  if (victim) npc->ChaseState = 2;
  if (CNpc* m = npc->Mover(); m && (x != 0 || y != 0)) m->ChgDir(x, y);
}

void Tcs_NpcManager::CheckRiderTargets(std::uint32_t number) {
  for (int i = 0; i < HighWater; ++i)
    if (const Tcs_Npc* n = GetNpc(i); n && n->TargetKind >= 20 && n->TargetNumber == number)
      Npc_CheckRideAccess(static_cast<std::uint16_t>(n->Key), static_cast<std::int32_t>(number));
}

void Tcs_NpcManager::ForgetObject(const TObject* object) {
  const std::uint32_t own = g_Role ? g_Role->CharNo : 0;
  for (int i = 0; i < HighWater; ++i) {
    Tcs_Npc* n = GetNpc(i);
    if (!n) continue;
    if (n->TargetKind > 20 && n->ChaseTarget && g_Role && ChaseOwnerNumber(n->ChaseTarget) == own) {
      const bool steedGoes = n->TargetKind == 22 && dynamic_cast<const Tmo_SpecialRide*>(object);
      const bool ownGoes = n->TargetKind == 21 && dynamic_cast<const Tcs_Role*>(object);
      // The own character that goes away is never chased again: only its successor is.
      if ((steedGoes || ownGoes) && object != g_Role) n->SetTarget(g_Role, 21, own);
      // A chase target that goes away is dropped in every case.
      if (n->ChaseTarget != object) continue;
    }
    if (n->ChaseTarget != object) continue;
    n->ChaseTarget = nullptr;
    if (n->ActionState == 2) n->ClearTarget();
  }
}

}  // namespace qel
