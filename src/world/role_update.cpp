// The own character's per-frame update: the mover's state read back, timed states ended, pending
// attacks repeated, the held-button walk kept going and the automatic combat run.
#include "common/game_clock.h"
#include "events/event_manager.h"
#include "gamebase/assisted_practice.h"
#include "gamebase/geometry.h"
#include "gamebase/obj_data.h"
#include "net/msg_sender.h"
#include "panels/my_status_form.h"
#include "render/map_load.h"
#include "render/map_view.h"
#include "render/role.h"
#include "shell/scene_ctrl.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/prompt_line.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/npc_manager.h"
#include "world/role.h"
#include "world/role_skill_marks.h"
#include "world/sender_rules.h"

namespace qel {

namespace {

// "呼~我酒醒囉"
constexpr const char* kSoberAgain = "\xA9I~\xA7\xDA\xB0s\xBF\xF4\xC5o";

constexpr std::uint32_t kSpellLockMs = 5000;
constexpr std::uint32_t kSpellStatusMs = 120000;
constexpr std::uint32_t kSteedCommandMs = 7000;
constexpr std::uint32_t kStrikeQuietMs = 5000;
constexpr int kCriticalIcon = 1134;
// Indexed in step with DrunkUntil: a longer array there needs another icon here, or Update reads
// past the end.
constexpr int kDrunkIcons[2] = {401, 402};
constexpr int kHelpEmote = 157;
// The class byte of the riding weapons the repeated riding skill needs (-50 as a signed byte).
constexpr int kRidingWeaponClass = 206;

// "more than ms have passed since stamp"
bool Passed(std::uint32_t now, std::uint32_t stamp, std::uint32_t ms) { return now - stamp > ms; }

void RemoveIcon(int icon) {
  if (g_MyStatusForm) g_MyStatusForm->RemoveEffectIcon(icon);
}

// The repeated strike's target block: the kind bytes, then the 32-bit target low byte first.
std::string StrikeBlock(int kind, std::int32_t target) {
  // Unsigned, so the shifts bring in zeros for negative numbers too. Kind 1 with target 0x01020304
  // gives the bytes 2, 1, 4, 3, 2, 1.
  const auto t = static_cast<std::uint32_t>(target);
  return {static_cast<char>(2), static_cast<char>(kind), static_cast<char>(t & 0xFF), static_cast<char>(t >> 8 & 0xFF),
          static_cast<char>(t >> 16 & 0xFF), static_cast<char>(t >> 24 & 0xFF)};
}

}  // namespace

// Uses one clock reading for its own steps. The mover is read first, so the later steps work with
// this frame's position and direction. Expired states are cleared before the repeats in step 11,
// so an attack repeated there already sees the released locks.
void Tcs_Role::Update() {
  const std::uint32_t now = GameClock::Now();
  // 1. The mover's state.
  if (g_OwnMover) {
    const TPathPoint p = g_OwnMover->GetPos();
    PosX = p.x;
    PosY = p.y;
    Direction = g_OwnMover->Direction;
    MoverAction = g_OwnMover->Action;
  }
  // 2.
  if (ActionLock[1]) CheckAttackAnimEnd();
  // 3. The call for help goes out once its delay is over.
  if (HelpCallPending && Passed(now, HelpCallStamp, HelpCallDelay)) {
    // Cleared before sending, so the call goes out once and is lost, not retried, when there is no
    // sender.
    HelpCallPending = 0;
    if (g_MsgSender) g_MsgSender->SendEmote(kHelpEmote, 1, 0, sender::NearbyMen());
  }
  // 4. The player trade's step.
  if (Role_TradeTick) Role_TradeTick();
  // 5. War-steed upkeep.
  if (Riding == 3 && Steed.level != 0) {
    TSteedCommand& c = SteedCommand;
    // Without a target the three fight states are wiped each frame; with one, a command is reset
    // once 7000 ms have gone by since its stamp.
    if (!SteedTarget.Target) {
      for (std::uint8_t* state : {&c.NpcAttackState, &c.SteedAttackState, &c.ManAttackState})
        if (*state >= 1) *state = 0;
    } else if (c.CommandFlag && c.CommandStamp != 0 && now - c.CommandStamp >= kSteedCommandMs) {
      ResetSteedCommand();
    }
  }
  // 6. The spell lock.
  if (SpellLockStamp != 0 && now - SpellLockStamp >= kSpellLockMs) {
    ActionLock[2] = 0;
    // Zero marks "no lock running"; left set, the stamp would reopen ActionLock[2] on every later
    // frame, even if something else had closed it.
    SpellLockStamp = 0;
  }
  // 7. The repeated critical strike.
  if (AutoSkillDue == 0) {
    // Nothing is due: the strike ends once the quiet deadline has passed without a new due time.
    if (AutoSkillQuiet != 0 && AutoSkillQuiet < now) EndCriticalStrike();
  } else if (AutoSkillDue < now) {
    // The kind selects the list to search, 1 for men and 2 for NPCs. Another kind finds no target,
    // so both skills below end the strike.
    const bool manThere = AutoSkillKind == 1 && g_ManManager &&
                          g_ManManager->FindManById(static_cast<std::uint32_t>(AutoSkillTarget)) >= 0;
    const bool npcThere = AutoSkillKind == 2 && g_NpcManager &&
                          g_NpcManager->FindNpcByKey(static_cast<std::uint32_t>(AutoSkillTarget)) >= 0;
    if (ChosenRideSkill2 == 4) {
      // Skill 4 is checked again at each repeat because the player may have dismounted or changed
      // the weapon in slot 8 since the last one. Skill 99 needs just the target.
      const bool armed = Equipment[8].ItemId != 0 && Riding == 1 &&
                         ObjData_GetClass(Equipment[8].ItemId) == kRidingWeaponClass;
      if (armed && (manThere || npcThere)) {
        if (g_MsgSender) g_MsgSender->SendRideCmd(4, StrikeBlock(AutoSkillKind, AutoSkillTarget));
      } else {
        EndCriticalStrike();
      }
    } else if (ChosenRideSkill2 == 99) {
      if (manThere || npcThere) {
        if (g_MsgSender) g_MsgSender->SendRoleSpecial5(2, AutoSkillKind, AutoSkillTarget);
      } else {
        EndCriticalStrike();
      }
    }
    // One due time gives at most one request; a further strike needs AutoSkillDue set again.
    // Handled at 60000, the quiet deadline becomes 65000, and the first frame after that with
    // nothing due ends the strike.
    AutoSkillDue = 0;
    AutoSkillQuiet = now + kStrikeQuietMs;
  }
  // 8. The shield.
  if (ShieldEnd != 0 && ShieldEnd < now) EndShield();
  // 9. Drunkenness.
  for (std::size_t i = 0; i < DrunkUntil.size(); ++i) {
    // Zero means not drunk. The comparison keeps the state through the stamped millisecond itself
    // and ends it on the first later frame.
    if (DrunkUntil[i] == 0 || DrunkUntil[i] >= now) continue;
    DrunkUntil[i] = 0;
    RemoveIcon(kDrunkIcons[i]);
    PromptLine_Show(kSoberAgain);
  }
  // 10. Spell statuses.
  for (int i = 1; i <= 3; ++i) {
    if (StatusFlag[i] && StatusStamp[i] != 0 && now - StatusStamp[i] >= kSpellStatusMs) {
      StatusFlag[i] = 0;
      StatusStamp[i] = 0;
    }
  }
  // 11. One repeat, by priority, or the held-button walk.
  if (PendingAttack.Target) {
    // The branch is taken while a target is set, even if its interval has not run out, so a
    // pending attack holds back the ranged repeat, the steed and the walk.
    RepeatAttack();
  } else if (PendingTarget.Target) {
    RepeatRangedAttack();
  } else if (SteedTarget.Target && Riding == 3 && Steed.level != 0) {
    RepeatSteedCommand();
  } else if (g_SceneCtrl && g_SceneCtrl->MouseWalk && HoldWalk) {
    HoldWalkStep(0);
  }
  // 12. The automatic porter work.
  Role_AutoWorkTick(*this);
  // 13. The automatic combat.
  if (AssistedPracticeOn && State != kStateDead) AutoCombat_Step(*this);
  // 14. The war steed's gathering.
  if (Steed.SkillActive(9)) SteedAutoPickup();
}

void Tcs_Role::CheckAttackAnimEnd() {
  // Frames count from 0, so with 8 frames the lock opens at frame 7, the last one, before the
  // animation can start over.
  if (g_OwnMover && g_OwnMover->Frame + 1 == g_OwnMover->FrameCount) ActionLock[1] = 0;
}

void Tcs_Role::RepeatAttack() {
  const std::uint32_t now = GameClock::Now();
  // Passed subtracts unsigned values, so the interval stays right when the 32-bit clock wraps:
  // stamp 0xFFFFFFF0 and now 0x10 give 32 ms.
  if (!PendingAttack.Target || !Passed(now, PendingAttack.Stamp, PendingAttack.Interval)) return;
  Attack(PendingAttack.Target);
  PendingAttack.Stamp = now;
}

void Tcs_Role::RepeatRangedAttack() {
  const std::uint32_t now = GameClock::Now();
  if (!PendingTarget.Target || !Passed(now, PendingTarget.Stamp, PendingTarget.Interval)) return;
  RangedAttack(PendingTarget.Target);
  PendingTarget.Stamp = now;
}

void Tcs_Role::RepeatSteedCommand() {
  const std::uint32_t now = GameClock::Now();
  if (!SteedTarget.Target || !Passed(now, SteedTarget.Stamp, SteedTarget.Interval)) return;
  SteedCommandStep(1);
  SteedTarget.Stamp = now;
}

void Tcs_Role::StartHoldWalk() {
  HoldWalk = 1;
  // Both stamps start at the present, so the first timed turn or replan waits a full interval.
  HoldWalkReplanStamp = HoldWalkTurnStamp = GameClock::Now();
}

// A nonzero flag walks at once and leaves the stamps alone. Zero, which Update passes each frame,
// walks only when a turn or replan is due, which spares a new path every frame.
void Tcs_Role::HoldWalkStep(int flag) {
  const int cursor = g_Cursor ? g_Cursor->Shape : 0;
  if (cursor == 1 || cursor == 17 || !HoldWalk || !g_MenuHandler || !g_ManManager) return;
  if (g_EventManager && g_EventManager->gateLock == 1) return;
  const int mouseX = g_MenuHandler->MouseX, mouseY = g_MenuHandler->MouseY;
  // The mouse is in window coordinates. Adding the origin gives map coordinates for the strip test
  // and the direction: mouse (100, 50) with origin (300, 200) is (400, 250). WalkTo is given the
  // window position.
  const MapViewPoint o = MapView_Origin();
  // The map's excluded rectangle is the strip under the command panel.
  if (Map_InPanelStrip(mouseX + o.x, mouseY + o.y)) return;
  if (flag) {
    g_ManManager->WalkTo(mouseX, mouseY, false);
    return;
  }
  const std::uint32_t now = GameClock::Now();
  if (Passed(now, HoldWalkTurnStamp, HoldWalkTurnInterval)) {
    const int direction = Geo_Direction8({PosX, PosY}, {mouseX + o.x, mouseY + o.y});
    // Renewed even if the direction is unchanged, so the comparison runs once per interval. A turn
    // returns early and leaves the replan stamp as it was.
    HoldWalkTurnStamp = now;
    if (direction != Direction) {
      g_ManManager->WalkTo(mouseX, mouseY, false);
      return;
    }
  }
  if (Passed(now, HoldWalkReplanStamp, HoldWalkReplanInterval)) {
    g_ManManager->WalkTo(mouseX, mouseY, false);
    HoldWalkReplanStamp = now;
  }
}

// Clears the icon, the mark and the target together. AutoSkillDue is not touched; Update zeroes it
// itself after a due strike.
void Tcs_Role::EndCriticalStrike() {
  RemoveIcon(kCriticalIcon);
  SkillMarks.MagicStates[5] = 0;
  AutoSkillKind = 0;
  AutoSkillTarget = 0;
  AutoSkillQuiet = 0;
}

}  // namespace qel
