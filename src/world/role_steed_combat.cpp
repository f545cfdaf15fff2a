// The ridden war steed's fights: the steed cursor's attacks, the steed skills on a target, the
// command step that resumes them once the target is within the steed's reach, and the server's
// report of a mounted steed attack.
#include "common/game_clock.h"
#include "gamebase/geometry.h"
#include "gamebase/movement_rules.h"
#include "net/msg_fields.h"
#include "net/msg_sender.h"
#include "render/role.h"
#include "render/walk_grid.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/prompt_line.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/npc.h"
#include "world/npc_manager.h"
#include "world/role.h"
#include "world/staff_numbers.h"
#include "world/world_texts.h"

namespace qel {

namespace {

// 距離太遠無法使用術法 / 乖乖不可以咬主人喔 / 不可攻擊其他玩家
constexpr const char* kTooFarForSkill = "\xB6Z\xC2\xF7\xA4\xD3\xBB\xB7\xB5L\xAAk\xA8\xCF\xA5\xCE\xB3N\xAAk";
constexpr const char* kDontBiteOwner = "\xA8\xC4\xA8\xC4\xA4\xA3\xA5i\xA5H\xABr\xA5" "D\xA4H\xB3\xE1";
constexpr const char* kNoOtherPlayer = "\xA4\xA3\xA5i\xA7\xF0\xC0\xBB\xA8\xE4\xA5L\xAA\xB1\xAE" "a";

constexpr int kRoleSteedCombatSteedCursor = 99;
constexpr int kSteedSkillCursor = 97;
constexpr std::uint8_t kRoleSteedCombatRideSteed = 3;
constexpr std::int64_t kSteedReach = 110;
constexpr int kTargetMan = 1, kTargetNpc = 2;

// What a steed command aims at: a player, an NPC or another player's steed (by its owner).
struct SteedAim {
  enum Kind { kNone, kMan, kNpc, kSteed } kind = kNone;
  Tcs_Man* man = nullptr;  // the player, or the steed's owner
  Tcs_Npc* npc = nullptr;
  std::int32_t x = 0, y = 0;
};

// Sorts a clicked object into one of the kinds. The callers rely on its promise: kNpc comes with a
// valid npc, kMan and kSteed with a valid man, so they use the pointer without a test.
SteedAim AimOf(TObject* target) {
  SteedAim a;
  if (auto* man = dynamic_cast<Tcs_Man*>(target)) {
    a = {SteedAim::kMan, man, nullptr, man->X, man->Y};
  } else if (auto* npc = dynamic_cast<Tcs_Npc*>(target)) {
    a = {SteedAim::kNpc, nullptr, npc, npc->X, npc->Y};
  } else if (SteedObject_Point(target, a.x, a.y)) {
    // For a steed, x and y are the steed's own point while man is its owner, because messages name
    // a steed by the owner's id.
    a.kind = SteedAim::kSteed;
    a.man = SteedObject_Owner(target);
    if (!a.man) a.kind = SteedAim::kNone;
  }
  return a;
}

Tcs_Man* RoleSteedCombatOwnMan() { return g_ManManager ? g_ManManager->GetOwnMan() : nullptr; }
bool RidesSteed(const Tcs_Man* man) { return man && man->RideKind == kRoleSteedCombatRideSteed; }
std::int32_t IdOf(const Tcs_Man& man) { return static_cast<std::int32_t>(man.CharId); }
std::int32_t KeyOf(const Tcs_Npc& npc) { return static_cast<std::int32_t>(npc.Key); }
int CursorShape() { return g_Cursor ? g_Cursor->Shape : 0; }

void Approach(std::int32_t x, std::int32_t y) {
  if (g_ManManager) g_ManManager->ApproachPoint(x, y);
}

}  // namespace

// The reach is a circle around the own character without its border: 66 and 88 apart give 12100,
// equal to 110 squared, and count as too far.
bool Tcs_Role::InSteedRange(std::int32_t x, std::int32_t y) const {
  const std::int64_t dx = x - PosX, dy = y - PosY;
  return dx * dx + dy * dy < kSteedReach * kSteedReach;
}

// Remembers a target that is still to be reached. The mark of 1 says that the steed is on its way;
// SteedCommandStep later works from the stored target and finds its point anew.
void Tcs_Role::SetSteedTarget(TObject* target, std::int32_t x, std::int32_t y) {
  SteedTarget.Target = target;
  SteedTarget.X = x;
  SteedTarget.Y = y;
  SteedTarget.Stamp = GameClock::Now();
  switch (AimOf(target).kind) {
    case SteedAim::kMan: SteedCommand.ManTargetMark = 1; break;
    case SteedAim::kNpc: SteedCommand.NpcTargetMark = 1; break;
    case SteedAim::kSteed: SteedCommand.SteedTargetMark = 1; break;
    default: break;
  }
}

// A click with the steed cursor. In reach, the attack is sent at once and its state set to 2; out
// of reach, the target is stored and the character walks up, leaving the attack to
// SteedCommandStep. Staff characters do not attack, and a click on nothing is a walk to the mouse.
void Tcs_Role::SteedAttack(TObject* target) {
  if (IsStaffId(CharNo)) return;
  if (!target) {
    if (CanMove()) {
      if (g_ManManager && g_MenuHandler) g_ManManager->WalkTo(g_MenuHandler->MouseX, g_MenuHandler->MouseY, false);
      WorkMode = 0;
    }
    return;
  }
  if (CursorShape() != kRoleSteedCombatSteedCursor) return;
  TSteedCommand& c = SteedCommand;
  const std::uint32_t now = GameClock::Now();
  const SteedAim a = AimOf(target);
  switch (a.kind) {
    case SteedAim::kMan: {
      if (!CanSteedAttack(target)) return;
      Role_SetActionTarget(2, kTargetMan, IdOf(*a.man));
      if (InSteedRange(a.x, a.y)) {
        // Both sides must be on war steeds. A state of 2 means that an attack is already running,
        // so further clicks send nothing until ApplySteedAction sets the state back to 0.
        if (!RidesSteed(RoleSteedCombatOwnMan()) || !RidesSteed(a.man) || c.ManAttackState == 2) return;
        c.CommandKind = 1;
        SteedTarget.Target = target;
        // The server gets the own position before the attack that is measured from it.
        if (g_MsgSender) g_MsgSender->SendWalkStep(PosX, PosY, true);
        Role_SetActionTarget(1, kTargetMan, IdOf(*a.man));
        if (g_MsgSender) g_MsgSender->SendWarMountAttack(2, PosX, PosY, a.man->CharId);
        c.CommandFlag = 1;
        c.CommandStamp = c.CommandStamp2 = now;
        c.CommandValue = 2;
        c.ManAttackState = 2;
      } else if (CanMove()) {
        c.CommandKind = 1;
        // CommandKind 1 stands for a plain attack here; SteedSkillOn sets 2 for a skill.
        SetSteedTarget(target, a.x, a.y);
        Approach(a.x, a.y);
      }
      return;
    }
    case SteedAim::kNpc: {
      if (!a.npc->IsFightable()) {
        PromptLine_Show(kNpcNotFightableText);
        return;
      }
      Role_SetActionTarget(2, kTargetNpc, KeyOf(*a.npc));
      if (InSteedRange(a.x, a.y)) {
        // Standing where NPCs may not stand, the NPC is taken to stand on the own spot.
        if (!Grid_AreaFree(PosX / 16, PosY / 16, 1, false, false, false, true)) {
          // The NPC itself is moved, while a.x and a.y keep the old point. The message below reads
          // the NPC's fields and therefore carries the new spot.
          a.npc->X = PosX;
          a.npc->Y = PosY;
        }
        if (c.NpcAttackState == 2) return;
        // The NPC's point goes out before the attack on its key.
        if (g_MsgSender) g_MsgSender->SendNpcAction(2, a.npc->Key, a.npc->X, a.npc->Y);
        c.CommandKind = 1;
        SteedTarget.Target = target;
        Role_SetActionTarget(1, kTargetNpc, KeyOf(*a.npc));
        if (g_OwnMover) g_OwnMover->SetAction(0);
        if (g_MsgSender) g_MsgSender->SendWarMountAttack(1, PosX, PosY, a.npc->Key);
        c.CommandFlag = 1;
        c.CommandStamp = now;
        c.CommandValue = 2;
        c.NpcAttackState = 2;
      } else if (CanMove()) {
        c.CommandKind = 1;
        SetSteedTarget(target, a.x, a.y);
        Approach(a.x, a.y);
        c.NpcTargetMark = 1;
      }
      return;
    }
    case SteedAim::kSteed:
      if (!CanSteedAttack(target)) return;
      Role_SetActionTarget(2, kTargetMan, IdOf(*a.man));
      // Another player's steed is challenged without a test of the reach and without walking up.
      // One request may be open at a time, and the own steed is refused by its owner's id.
      if (c.SteedAttackState != 0 || a.man->CharId == CharNo) return;
      c.CommandKind = 1;
      if (g_MsgSender) g_MsgSender->SendNpcSkill12(PosX, PosY, a.man->CharId);
      // State 1 means asked but not yet fighting; StopSteedCommand answers it with a different
      // message than state 2.
      c.SteedAttackState = 1;
      return;
    default:
      SteedTarget.Target = nullptr;
  }
}

void Tcs_Role::SteedSkill(int skill) {
  if (SteedTarget.Target && skill != 0) {
    // With a target already held, the skill goes out at once, without a cursor and without a test
    // of the reach.
    const SteedAim a = AimOf(SteedTarget.Target);
    if (!g_MsgSender || a.kind == SteedAim::kNone) return;
    if (a.kind == SteedAim::kNpc) {
      // The two coordinates are not neighbours in this call: PosX stands before the target and
      // PosY comes last. The value between them tells the kind of id, 1 for an NPC key and 2 for a
      // character id, which for a steed is its owner's.
      g_MsgSender->SendWarMountSkillOn(skill, PosX, a.npc->Key, 1, PosY);
    } else {
      g_MsgSender->SendWarMountSkillOn(skill, PosX, a.man->CharId, 2, PosY);
    }
    return;
  }
  // A skill of 0 opens the targeting with the pending skill as it is.
  if (skill != 0) SteedCommand.PendingSteedSkill = static_cast<std::uint8_t>(skill);
  if (!g_Cursor) return;
  g_Cursor->SetShape(kSteedSkillCursor);
  g_Cursor->BeginTargeting([this](TObject* t) { PickSteedSkillTarget(t); });
}

void Tcs_Role::OnSteedCursorClick() {
  TObject* under = g_MenuHandler ? g_MenuHandler->UnderMouse : nullptr;
  if (CursorShape() != kRoleSteedCombatSteedCursor || !under) return;
  const Tcs_Man* own = g_ManManager ? g_ManManager->GetOwnMan() : nullptr;
  // The own character exists both as this role and as a man on the map, so both objects have to be
  // refused.
  if (under == this || under == own) return PromptLine_Show(kDontBiteOwner);
  SendSteedAgainst(under);
}

// Takes the pick of the skill cursor. Oneself and players on foot are refused with a prompt and
// the skill stays pending, so another target may be tried; a click on nothing usable drops it.
void Tcs_Role::PickSteedSkillTarget(TObject* target) {
  if (CursorShape() != kSteedSkillCursor) return;
  const SteedAim a = AimOf(target);
  // The own character is picked as itself or as its own figure.
  if (target == this || (a.kind == SteedAim::kMan && a.man->CharId == CharNo)) {
    PromptLine_Show(kDontBiteOwner);
  } else if (a.kind == SteedAim::kMan && !RidesSteed(a.man)) {
    PromptLine_Show(kNoOtherPlayer);
  } else if (a.kind != SteedAim::kNone) {
    SteedSkillOn(target);
  } else {
    SteedCommand.PendingSteedSkill = 0;
  }
}

// Uses the pending skill on a picked target. NPCs and players out of reach are stored and
// approached, and since PendingSteedSkill stays set, SteedCommandStep can send the skill on
// arrival. A steed is asked for at once, whatever the distance.
void Tcs_Role::SteedSkillOn(TObject* target) {
  const SteedAim a = AimOf(target);
  if (a.kind == SteedAim::kNone || (a.kind == SteedAim::kMan && IsStaffId(a.man->CharId))) return;
  // The own rider and the steed's record must both be there; a level of 0 means that there is no
  // steed.
  if (!RidesSteed(RoleSteedCombatOwnMan()) || Steed.level == 0) return;
  TSteedCommand& c = SteedCommand;
  const int k = c.PendingSteedSkill;
  switch (a.kind) {
    case SteedAim::kNpc:
      if (!a.npc->IsFightable()) {
        PromptLine_Show(kNpcNotFightableText);
        return;
      }
      if (InSteedRange(a.x, a.y)) {
        // As with a plain attack, the NPC's point is reported before the skill that names its key.
        if (g_MsgSender) g_MsgSender->SendNpcAction(2, a.npc->Key, a.x, a.y);
        Role_SetActionTarget(1, kTargetNpc, KeyOf(*a.npc));
        if (g_MsgSender) g_MsgSender->SendWarMountSkillOn(k, PosX, a.npc->Key, 1, PosY);
      } else {
        SetSteedTarget(target, a.x, a.y);
        Approach(a.x, a.y);
      }
      c.CommandKind = 2;
      return;
    case SteedAim::kSteed:
      if (!CanSteedAttack(target)) return;
      SteedTarget.Target = target;
      if (g_MsgSender) g_MsgSender->SendWarMountSkillOn(k, PosX, a.man->CharId, 2, PosY);
      c.CommandKind = 2;
      // Marks an open request, as the plain challenge of a steed in SteedAttack does.
      c.SteedAttackState = 1;
      return;
    case SteedAim::kMan:
      if (!CanSteedAttack(target)) return;
      c.CommandKind = 2;
      if (!InSteedRange(a.x, a.y)) {
        // CommandKind was set above, before the reach is tested, so it also holds during the walk.
        SetSteedTarget(target, a.x, a.y);
        Approach(a.x, a.y);
        return;
      }
      Role_SetActionTarget(1, kTargetMan, IdOf(*a.man));
      if (g_MsgSender) g_MsgSender->SendWarMountSkillOn(k, PosX, a.man->CharId, 2, PosY);
      return;
    default:
      return;
  }
}

// Carries on the stored command. A pending skill goes before the plain attack, and at most one of
// them is sent per call. Mode 2 is used where an answer is expected at once; other modes are
// repeats that can wait for the steed to arrive.
void Tcs_Role::SteedCommandStep(int mode) {
  if (!SteedTarget.Target) return;
  TSteedCommand& c = SteedCommand;
  const SteedAim a = AimOf(SteedTarget.Target);
  const std::uint32_t now = GameClock::Now();
  const bool inReach = InSteedRange(a.x, a.y);
  // A skill out of reach: the answered form gives up with a notice, the repeat waits.
  const auto skillOutOfReach = [&] {
    // Returning false lets a repeat fall through to the reach test below it, which ends the call
    // and keeps the skill pending for the next one.
    if (mode != 2) return false;
    PromptLine_Show(kTooFarForSkill);
    ResetSteedCommand();
    return true;
  };
  // Shared by players and steeds. The state comes in by reference, so the same steps set
  // ManAttackState for a player and SteedAttackState for a steed.
  const auto fightMan = [&](Tcs_Man& man, std::uint8_t& state) {
    if (c.PendingSteedSkill != 0) {
      if (inReach) {
        StopAndReport();
        Role_SetActionTarget(1, kTargetMan, IdOf(man));
        if (g_MsgSender) g_MsgSender->SendWarMountSkillOn(c.PendingSteedSkill, PosX, man.CharId, 2, PosY);
        // Cleared once sent, so the next call goes on with the plain attack instead of repeating
        // the skill.
        c.PendingSteedSkill = 0;
        return;
      }
      if (skillOutOfReach()) return;
    }
    // A state of 2 means an attack is waiting for the server's report. This test keeps repeated
    // steps from sending a second one.
    if (!inReach || state == 2) return;
    StopAndReport();
    Role_SetActionTarget(1, kTargetMan, IdOf(man));
    if (g_MsgSender) g_MsgSender->SendWarMountAttack(2, PosX, PosY, man.CharId);
    c.CommandFlag = 1;
    c.CommandStamp = c.CommandStamp2 = now;
    c.CommandValue = 2;
    state = 2;
  };
  switch (a.kind) {
    case SteedAim::kMan:
      // Either rider may have dismounted since the command was given, so both are tested again at
      // each step.
      if (RidesSteed(RoleSteedCombatOwnMan()) && RidesSteed(a.man)) fightMan(*a.man, c.ManAttackState);
      return;
    case SteedAim::kSteed:
      fightMan(*a.man, c.SteedAttackState);
      return;
    case SteedAim::kNpc: {
      Tcs_Npc& npc = *a.npc;
      // The same order as in fightMan: the pending skill first, then the plain attack, with the
      // NPC's point sent ahead of both.
      if (c.PendingSteedSkill != 0) {
        if (inReach) {
          if (g_MsgSender) g_MsgSender->SendNpcAction(2, npc.Key, a.x, a.y);
          Role_SetActionTarget(1, kTargetNpc, KeyOf(npc));
          if (g_MsgSender) g_MsgSender->SendWarMountSkillOn(c.PendingSteedSkill, PosX, npc.Key, 1, PosY);
          c.PendingSteedSkill = 0;
          return;
        }
        if (skillOutOfReach()) return;
      }
      if (!inReach || c.NpcAttackState == 2) return;
      if (g_MsgSender) g_MsgSender->SendNpcAction(2, npc.Key, a.x, a.y);
      Role_SetActionTarget(1, kTargetNpc, KeyOf(npc));
      // The mover is stopped before the attack is sent, so the character does not walk on past the
      // NPC.
      if (g_OwnMover) g_OwnMover->SetAction(0);
      if (g_MsgSender) g_MsgSender->SendWarMountAttack(1, PosX, PosY, npc.Key);
      c.CommandFlag = 1;
      c.CommandStamp = now;
      c.CommandValue = 2;
      c.NpcAttackState = 2;
      return;
    }
    default:
      return;
  }
}

// Orders the steed against a target. In reach the command step runs at once as the answered form;
// otherwise the kind's mark is set to 1 and the character walks to a point beside the target.
void Tcs_Role::CommandSteed(TObject* target, std::int32_t x, std::int32_t y) {
  if (!target) return;
  SteedTarget.Target = target;
  SteedAim a = AimOf(target);
  // For a steed the caller's point replaces the one found from the object.
  if (a.kind == SteedAim::kSteed) a.x = x, a.y = y;
  if (a.kind == SteedAim::kNone) return;
  if (InSteedRange(a.x, a.y)) {
    SteedCommandStep(2);
    return;
  }
  TSteedCommand& c = SteedCommand;
  (a.kind == SteedAim::kMan ? c.ManTargetMark : a.kind == SteedAim::kNpc ? c.NpcTargetMark : c.SteedTargetMark) = 1;
  // The point beside the target on the own side, by the direction from the own character to it.
  static constexpr std::int32_t kBeside[8][2] = {{0, 70},  {-50, 50},  {-70, 0}, {-50, -50},
                                                 {0, -70}, {50, -50}, {70, 0},  {50, 50}};
  // The mask keeps the index within the eight rows. Direction 0 adds 0, 70, so a target at 500,
  // 300 is approached at 500, 370. The offsets are at most about 71 long, well below the reach of
  // 110, so arriving there puts a standing target in reach.
  const int d = Geo_Direction8({PosX, PosY}, {a.x, a.y}) & 7;
  Approach(a.x + kBeside[d][0], a.y + kBeside[d][1]);
}

// Reads the report of one steed hit, kind 1 against an NPC and other kinds against a player or
// steed. Turning and placing are done for whichever attacker is named; cooldowns, states and the
// next step concern the own character only.
void Tcs_Role::ApplySteedAction(std::string& payload, int kind) {
  const auto attacker = static_cast<std::uint32_t>(Msg_ReadLong(payload));
  // These two words are not used, but they have to be read because the fields behind them are
  // taken from the payload in order.
  Msg_ReadWord(payload);
  Msg_ReadWord(payload);
  Tcs_Man* attackerMan = g_ManManager ? g_ManManager->ManById(attacker) : nullptr;
  if (kind == 1) {
    const std::uint16_t key = Msg_ReadWord(payload);
    // Both reads stand in one declaration and run from left to right, so x is taken before y.
    const std::int32_t x = Msg_ReadWord(payload), y = Msg_ReadWord(payload);
    const int code = Msg_ReadByte(payload);
    // An attacker without a war steed object is turned toward the reported point here.
    if (attackerMan && !attackerMan->WarSteed && attackerMan->Mover()) attackerMan->Mover()->ChgDir(x, y);
    if (Tcs_Npc* npc = g_NpcManager ? g_NpcManager->GetNpc(g_NpcManager->FindNpcByKey(key)) : nullptr) npc->PlaceAt(x, y);
    if (attacker != CharNo) return;
    // Group 0 means that the code has no cooldown; any other group starts counting from now.
    if (const int group = SRData_CooldownGroup(code)) Steed.CooldownStamp(group) = GameClock::Now();
    SteedCommand.NpcAttackState = 0;
  } else {
    const auto target = static_cast<std::uint32_t>(Msg_ReadLong(payload));
    const std::int32_t x = Msg_ReadWord(payload), y = Msg_ReadWord(payload);
    const int code = Msg_ReadByte(payload);
    Tcs_Man* targetMan = g_ManManager ? g_ManManager->ManById(target) : nullptr;
    if (attackerMan && targetMan && !attackerMan->WarSteed) {
      // The target's own point is the fallback; if it has a steed, the call below replaces it with
      // the steed's point.
      std::int32_t px = targetMan->X, py = targetMan->Y;
      SteedObject_OfMan(*targetMan, px, py);
      // The own character is turned through g_OwnMover, other men through the mover they carry.
      CRole* mover = attacker == CharNo ? g_OwnMover : attackerMan->Mover();
      if (mover) mover->ChgDir(px, py);
    }
    // The own steed is not moved by the report, only that of another target.
    if (targetMan && target != CharNo) SteedObject_StandAt(*targetMan, x, y);
    if (attacker != CharNo) return;
    if (const int group = SRData_CooldownGroup(code)) Steed.CooldownStamp(group) = GameClock::Now();
    // The report does not say which of the two it answers, so both states are freed.
    SteedCommand.SteedAttackState = 0;
    SteedCommand.ManAttackState = 0;
  }
  // With the state back at 0 the step can send the next attack, so the fight goes on from report
  // to report while the target is held and in reach. A skill chosen meanwhile takes its turn
  // first.
  SteedCommandStep(2);
}

}  // namespace qel
