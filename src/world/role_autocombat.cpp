// The own character's automatic combat: it searches the nearest NPC it may fight along the path
// search, attacks one near enough or walks to one farther away (or sends the war steed), keeps the
// server told of its position, and gives a target up when nothing changes for too long.
#include "common/game_clock.h"
#include "gamebase/assisted_practice.h"
#include "net/last_reported_target.h"
#include "net/msg_sender.h"
#include "render/role.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/npc_manager.h"
#include "world/role.h"

namespace qel {

namespace {

constexpr std::uint32_t kStandingSearchMs = 700;
constexpr std::uint32_t kSearchMs = 4000;
constexpr std::uint32_t kSearchBudgetMs = 500;
constexpr int kCandidateSteps = 15;
constexpr int kGoodSteps = 50;
constexpr int kNearSteps = 19;
constexpr std::int64_t kReportDistance2 = 360000;
constexpr std::uint32_t kStuckFightingMs = 20000;
constexpr std::uint32_t kStuckWalkingMs = 10000;

struct TCandidate {
  int slot = -1;
  int steps = 0;
};

// One pass of the search: up to three candidates, the shortest path wins.
TCandidate SearchPass(Tcs_NpcManager& npcs, const Tcs_Role& role) {
  const GeoPoint start{role.PosX, role.PosY};
  const int mode = AutoCombatState == 2 ? 2 : 1;
  TCandidate found[3];
  for (int i = 0; i < 3; ++i) {
    // States 0 and 1 look further only while the candidates so far are missing or far.
    if (mode == 1 && i > 0 && found[i - 1].slot >= 0 && found[i - 1].steps <= kCandidateSteps) break;
    TNpcPath path;
    std::uint16_t key = 0;
    const int from = mode == 2 && i == 0 ? AutoCombatCandidate : -1;
    found[i].slot = npcs.PlanPathToNearest(mode, path, from, key, start);
    found[i].steps = path.Steps;
  }
  TCandidate choice;
  for (const TCandidate& c : found) {
    if (c.slot < 0) continue;
    if (choice.slot < 0 || c.steps < choice.steps) choice = c;
  }
  return choice;
}

}  // namespace

void AutoCombat_Reset() {
  AssistedPractice_Set(false);
  AutoCombatState = 0;
  AutoCombatEngaged = false;
  AutoCombatCandidate = -1;
}

void AutoCombat_Step(Tcs_Role& role) {
  Tcs_NpcManager* npcs = g_NpcManager;
  if (!npcs) return;
  const std::uint32_t now = GameClock::Now();
  const bool standing = role.MoverAction == 0;
  const bool steedTarget = role.SteedTarget.Target != nullptr;
  const bool pending = role.PendingAttack.Target != nullptr;
  const int state = AutoCombatState;
  // 1. When a search begins.
  const bool inTargetCell = role.PosX / 16 == AutoCombatTargetX / 16 && role.PosY / 16 == AutoCombatTargetY / 16;
  const bool search = (standing && now - AutoCombatSearchStamp > kStandingSearchMs && state <= 1) ||
                      ((state == 0 || state == 2) && now - AutoCombatSearchStamp > kSearchMs) ||
                      (state == 2 && inTargetCell && !steedTarget && !pending);
  if (search) {
    AutoCombatSearchStamp = now;
    // 2. Whether it goes on.
    const bool goOn = (!steedTarget && !pending && state <= 1) || ((steedTarget || pending) && standing && state <= 1) ||
                      state == 2 || !AutoCombatEngaged;
    if (goOn) {
      // 3. The passes.
      if (state == 2) npcs->ClearUnreachable();
      TCandidate choice;
      const int passes = state == 2 ? 1 : 3;
      for (int pass = 0; pass < passes; ++pass) {
        choice = SearchPass(*npcs, role);
        if ((choice.slot >= 0 && choice.steps < kGoodSteps) || GameClock::Now() - AutoCombatSearchStamp >= kSearchBudgetMs)
          break;
      }
      // 4. With a choice: the steed goes, or the own character attacks or walks.
      Tcs_Npc* npc = npcs->GetNpc(choice.slot);
      const Tcs_Man* own = g_ManManager ? g_ManManager->GetOwnMan() : nullptr;
      if (npc && (!steedTarget || !AutoCombatEngaged) && role.Steed.level != 0 && own && own->RideKind == 3) {
        role.SteedTarget.Target = npc;
        AutoCombatEngaged = true;
        return;
      }
      if (npc && (!pending || standing || !AutoCombatEngaged)) {
        if (npc->Key != AutoCombatTargetKey || choice.slot != AutoCombatCandidate) {
          // A new target starts its own wait: the stuck check measures from here.
          AutoCombatTargetHp = npc->Hp;
          AutoCombatHpStamp = AutoCombatMoveStamp = now;
        }
        AutoCombatTargetX = npc->X;
        AutoCombatTargetY = npc->Y;
        AutoCombatSteps = choice.steps;
        AutoCombatCandidate = choice.slot;
        AutoCombatTargetKey = static_cast<std::uint16_t>(npc->Key);
        npcs->ClearUnreachable();
        if (choice.steps > kNearSteps) {
          AutoCombatState = 2;
          if (role.CanMove() && g_ManManager) g_ManManager->WalkToMapPoint(npc->X, npc->Y);
        } else {
          if (g_OwnMover && (g_OwnMover->Action == 2 || g_OwnMover->Action == 3)) g_OwnMover->SetAction(0);
          role.ChosenRideSkill2 = 0;
          role.AutoHuntKey = -1;
          role.PendingAttack.Target = npc;
          AutoCombatEngaged = true;
          AutoCombatState = 1;
        }
      }
    }
  }
  // 5. Far from the last point sent, the server is told the own position again.
  if ((AutoCombatState == 0 || AutoCombatState == 2) && LastReportedTargetX != -1 && g_MsgSender) {
    const std::int64_t dx = std::int64_t{role.PosX} - LastReportedTargetX;
    const std::int64_t dy = std::int64_t{role.PosY} - LastReportedTargetY;
    if (dx * dx + dy * dy > kReportDistance2) {
      g_MsgSender->SendWalkStep(role.PosX, role.PosY, true);
      g_MsgSender->SendMoveTo(role.PosX, role.PosY, 2);
    }
  }
  // 6. A target that does not change for too long is given up.
  const TRolePoint here{role.PosX, role.PosY};
  if (!(here == AutoCombatStillPos)) {
    AutoCombatMoveStamp = AutoCombatHpStamp = now;
    AutoCombatStillPos = here;
    return;
  }
  bool giveUp = false;
  if (AutoCombatState == 1) {
    if (const Tcs_Npc* target = npcs->NpcByKey(AutoCombatTargetKey); target && target->Hp != AutoCombatTargetHp) {
      AutoCombatTargetHp = target->Hp;
      AutoCombatHpStamp = now;
    }
    giveUp = now - AutoCombatHpStamp > kStuckFightingMs && now - AutoCombatMoveStamp > kStuckFightingMs;
  } else if (AutoCombatState == 2) {
    giveUp = now - AutoCombatMoveStamp > kStuckWalkingMs;
  }
  if (giveUp) {
    AutoCombatState = 0;
    AutoCombatGivenUp = {AutoCombatCandidate, AutoCombatTargetKey};
  }
}

}  // namespace qel
