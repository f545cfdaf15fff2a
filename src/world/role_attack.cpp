// Attacks by the own character: the click with an attack cursor, the gates that refuse it, the
// hand attack and the ranged attack on men, NPCs and followers, the walk into reach that leaves a
// pending attack for the end of the walk, and the small state tests other rules ask first.
#include <cmath>

#include "common/game_clock.h"
#include "events/event_manager.h"
#include "gamebase/obj_data.h"
#include "net/msg_sender.h"
#include "pets/special_ride.h"
#include "render/map_view.h"
#include "render/role.h"
#include "render/role_arrays.h"
#include "render/walk_grid.h"
#include "shell/scene_ctrl.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/prompt_line.h"
#include "ui/short_msg_form.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/man_own.h"
#include "world/map_rules.h"
#include "world/npc.h"
#include "world/role.h"
#include "world/staff_numbers.h"
#include "world/suite.h"
#include "world/world_texts.h"

namespace qel {

namespace {

// "乖唷！不可攻擊別的玩家"
constexpr const char* kNoPlayerAttack =
    "\xA8\xC4\xAD\xF2\xA1I\xA4\xA3\xA5i\xA7\xF0\xC0\xBB\xA7O\xAA\xBA\xAA\xB1\xAE" "a";
// "無效的攻擊動作"
constexpr const char* kInvalidAttack = "\xB5L\xAE\xC4\xAA\xBA\xA7\xF0\xC0\xBB\xB0\xCA\xA7@";
// "此地無法攻擊玩家"
constexpr const char* kNoPlayersHere = "\xA6\xB9\xA6" "a\xB5L\xAAk\xA7\xF0\xC0\xBB\xAA\xB1\xAE" "a";
// "此地無法攻擊"
constexpr const char* kNoAttackHere = "\xA6\xB9\xA6" "a\xB5L\xAAk\xA7\xF0\xC0\xBB";
// "護盾使用中無法攻擊"
constexpr const char* kShieldUp = "\xC5@\xAC\xDE\xA8\xCF\xA5\xCE\xA4\xA4\xB5L\xAAk\xA7\xF0\xC0\xBB";
// "無座騎武器無法攻擊"
constexpr const char* kNoMountWeapon = "\xB5L\xAEy\xC3M\xAAZ\xBE\xB9\xB5L\xAAk\xA7\xF0\xC0\xBB";
// "騎乘座騎無法使用特殊武器攻擊"
constexpr const char* kNoRangedRiding =
    "\xC3M\xAD\xBC\xAEy\xC3M\xB5L\xAAk\xA8\xCF\xA5\xCE\xAFS\xAE\xED\xAAZ\xBE\xB9\xA7\xF0\xC0\xBB";
// "未裝備箭枝"
constexpr const char* kNoArrows = "\xA5\xBC\xB8\xCB\xB3\xC6\xBD" "b\xAAK";
// "箭枝不足"
constexpr const char* kArrowsOut = "\xBD" "b\xAAK\xA4\xA3\xA8\xAC";
// "目標距離太遠無法攻擊"
constexpr const char* kAttackTooFar = "\xA5\xD8\xBC\xD0\xB6Z\xC2\xF7\xA4\xD3\xBB\xB7\xB5L\xAAk\xA7\xF0\xC0\xBB";
// "你中了中邪術!無法動作"
constexpr const char* kCursed = "\xA7" "A\xA4\xA4\xA4" "F\xA4\xA4\xA8\xB8\xB3N!\xB5L\xAAk\xB0\xCA\xA7@";
// "無法移動  請先結束其他視窗"
constexpr const char* kWindowBlocks =
    "\xB5L\xAAk\xB2\xBE\xB0\xCA  \xBD\xD0\xA5\xFD\xB5\xB2\xA7\xF4\xA8\xE4\xA5L\xB5\xF8\xB5\xA1";
// "休息中，無法行走"
constexpr const char* kRestingNoWalk = "\xA5\xF0\xAE\xA7\xA4\xA4\xA1" "A\xB5L\xAAk\xA6\xE6\xA8\xAB";

constexpr int kAttackNoticeMs = 1000;
constexpr int kRestingNoticeMs = 5000;
constexpr std::uint16_t kPendingInterval = 500;
// The two cursor shapes are set by UpdateAttackCursor and read back in AttackClick, where they
// choose between SteedAttack and the hand or ranged attack. Both places must agree on the values.
constexpr int kAttackCursor = 2;
constexpr int kSteedCursor = 99;
constexpr std::uint8_t kRideSteed = 3;
// The item class of arrows, worn in equipment place 7 with a bow (class 9).
constexpr int kArrowClass = 49;
constexpr int kBowClass = 9;

void AttackNotice(const char* text) {
  if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(text, kAttackNoticeMs, true);
}

// Null while there is no man manager, so each caller tests the result or passes it to a helper
// that accepts null.
Tcs_Man* AttackOwnMan() { return g_ManManager ? g_ManManager->GetOwnMan() : nullptr; }

// Whether the object rides a war steed (a man; nothing else does).
bool AttackRidesSteed(const TObject* o) {
  // A dynamic_cast of null gives null, so a missing man counts as not riding. AttackClick relies
  // on this when it passes the own man unchecked.
  const auto* man = dynamic_cast<const Tcs_Man*>(o);
  return man && man->RideKind == kRideSteed;
}

std::int32_t AttackOwnKey(const Tcs_Role& role) { return static_cast<std::int32_t>(role.CharNo); }

}  // namespace

// Null has two meanings here: the object is no war steed, or it is one whose Owner is null.
Tcs_Man* SteedObject_Owner(TObject* object) {
  const auto* steed = dynamic_cast<const Tmo_SpecialRide*>(object);
  return steed ? steed->Owner : nullptr;
}

// On false, x and y keep whatever the caller had in them, so the result must be tested before they
// are used.
bool SteedObject_Point(const TObject* object, std::int32_t& x, std::int32_t& y) {
  const auto* steed = dynamic_cast<const Tmo_SpecialRide*>(object);
  if (!steed) return false;
  x = steed->X;
  y = steed->Y;
  return true;
}

bool SteedObject_OfMan(const Tcs_Man& man, std::int32_t& x, std::int32_t& y) {
  return SteedObject_Point(man.WarSteed, x, y);
}

void SteedObject_StandAt(const Tcs_Man& man, std::int32_t x, std::int32_t y) {
  CRole* sprite = man.WarSteed ? man.WarSteed->Sprite() : nullptr;
  // The sprite test has to come first: a null WarSteed also gives a null sprite, and the position
  // comparison after it dereferences WarSteed. A steed already on the point is left alone, so its
  // placement is not set again.
  if (!sprite || (man.WarSteed->X == x && man.WarSteed->Y == y)) return;
  sprite->SetPos({x, y}, sprite->Direction, 4);
}

// The steed belongs to the own man held by the manager, not to a field of this role. With no own
// man, steed or target the order is dropped silently.
void Tcs_Role::SendSteedAgainst(TObject* target) {
  Tcs_Man* own = AttackOwnMan();
  if (own && own->WarSteed && target) own->WarSteed->CommandAttack(target);
}

// The target may be null, for a click on bare ground. It passes the type tests of CanStartAttack
// and falls through to the last branch, where Attack(nullptr) walks to the mouse, while
// RangedAttack(nullptr) returns at once. So with a ranged weapon in hand such a click does
// nothing.
void Tcs_Role::AttackClick() {
  TObject* o = g_MenuHandler ? g_MenuHandler->UnderMouse : nullptr;
  const int cursor = g_Cursor ? g_Cursor->Shape : 0;
  if (!CanStartAttack(o)) return;
  const bool ownSteed = AttackRidesSteed(AttackOwnMan());
  const auto handOrRanged = [this](TObject* t) {
    if (HasRangedWeapon()) RangedAttack(t);
    else Attack(t);
  };
  const auto refuse = [cursor] { PromptLine_Show(cursor == kSteedCursor ? kNoPlayerAttack : kInvalidAttack); };
  if (dynamic_cast<Tcs_Man*>(o)) {
    const bool targetSteed = AttackRidesSteed(o);
    // With the steed cursor a man can be attacked only while he rides a war steed himself. With
    // the attack cursor what counts is the own man, who must not be riding one.
    if (cursor == kSteedCursor && targetSteed) SteedAttack(o);
    else if (cursor == kAttackCursor && !ownSteed) handOrRanged(o);
    else refuse();
  } else if (dynamic_cast<Tmo_SpecialRide*>(o)) {
    if (cursor == kSteedCursor) SteedAttack(o);
    else PromptLine_Show(kInvalidAttack);
  } else if (dynamic_cast<Tcs_Npc*>(o)) {
    // For an NPC the cursor and the own mount must match: steed cursor while riding a war steed,
    // attack cursor while not. A cursor left over from before mounting or dismounting is therefore
    // refused.
    if (ownSteed && cursor == kSteedCursor) SteedAttack(o);
    else if (!ownSteed && cursor == kAttackCursor) handOrRanged(o);
    else refuse();
  } else if (cursor == kAttackCursor) {
    handOrRanged(o);
  }
}

// The first failing gate decides. Locks, death and the curse refuse without a word, while the
// scene and mount gates tell the player why. ActionLock[2] is not tested here; CanMove and
// CanRangedAttack look at it later.
bool Tcs_Role::CanStartAttack(TObject* target) {
  if (ActionLock[1] || ActionLock[3] || ActionLock[4]) return false;
  if (State == kStateDead || StatusFlag[1]) return false;
  // Without a scene controller this is false, so men are refused, and war steeds with them,
  // because steeds follow the rule for players and not the one for NPCs.
  const bool players = g_SceneCtrl && g_SceneCtrl->CanAttackPlayers();
  if (dynamic_cast<Tcs_Man*>(target) && !players) {
    AttackNotice(kNoPlayersHere);
    return false;
  }
  if ((dynamic_cast<Tcs_Npc*>(target) && !(g_SceneCtrl && g_SceneCtrl->CanAttackNpcs())) ||
      (dynamic_cast<Tmo_SpecialRide*>(target) && !players)) {
    AttackNotice(kNoAttackHere);
    return false;
  }
  // These two gates do not look at the target, so a mounted click on bare ground is refused as
  // well, before Attack could turn it into a walk.
  if (Riding == 1) {
    if (ShieldEnd != 0) {
      PromptLine_Show(kShieldUp);
      return false;
    }
    if (Equipment[8].ItemId == 0) {
      AttackNotice(kNoMountWeapon);
      return false;
    }
  }
  return true;
}

// Each kind of target has its own test and message, and returns once it has struck. A target that
// may be fought but was not struck leaves its position in p and reaches the shared end, which
// records the pending attack and starts the walk.
void Tcs_Role::Attack(TObject* target) {
  if (IsStaffId(CharNo)) return;
  if (!target) {
    if (CanMove()) {
      if (g_ManManager && g_MenuHandler) g_ManManager->WalkTo(g_MenuHandler->MouseX, g_MenuHandler->MouseY, false);
      WorkMode = 0;
    }
    return;
  }
  TRolePoint p;
  if (auto* man = dynamic_cast<Tcs_Man*>(target)) {
    if (!CanAttackPlayer(man)) return;
    p = {man->X, man->Y};
    if (InReach(p.X, p.Y)) {
      Act_RoleToPoint(AttackOwnKey(*this), p.X, p.Y, 0, true, 1);
      if (g_MsgSender) g_MsgSender->SendAttackPlayer(man->CharId);
      // A strike clears the pending target, otherwise the attack left by an earlier walk would
      // still be waiting to resume.
      PendingAttack.Target = nullptr;
      CurrentTarget = man;
      return;
    }
  } else if (auto* npc = dynamic_cast<Tcs_Npc*>(target)) {
    if (!npc->IsFightable()) {
      PromptLine_Show(kNpcNotFightableText);
      return;
    }
    p = {npc->X, npc->Y};
    if (InReach(p.X, p.Y) && !IsSameHuntKey(static_cast<std::int32_t>(npc->Key))) {
      // Standing where NPCs may not stand, the NPC is taken to stand on the own spot.
      if (!Grid_AreaFree(PosX / 16, PosY / 16, 1, false, false, false, true)) {
        npc->X = PosX;
        npc->Y = PosY;
      }
      // p was read before the NPC may have been moved to the own spot, so the character turns
      // toward the NPC's former place while SendNpcAction reports the new one.
      Act_RoleToPoint(AttackOwnKey(*this), p.X, p.Y, 0, true, 1);
      if (g_MsgSender) {
        g_MsgSender->SendNpcAction(1, npc->Key, npc->X, npc->Y);
        g_MsgSender->SendAttackNpc(npc->Key, Direction);
      }
      PendingAttack.Key = static_cast<std::int16_t>(npc->Key);
      PendingAttack.Target = nullptr;
      CurrentTarget = npc;
      // Striking a different NPC lifts the mark that automatic combat leaves on a target it gave
      // up. Striking the marked NPC itself keeps the mark.
      if (AutoCombatGivenUp.Slot != -1 && AutoCombatGivenUp.Key != static_cast<std::int32_t>(npc->Key))
        AutoCombatGivenUp = {};
      return;
    }
  } else if (auto* suite = dynamic_cast<Tcs_Suite*>(target)) {
    if (!(suite->Kind == 7 && suite->IsChallenger)) {
      PromptLine_Show(kNpcNotFightableText);
      return;
    }
    p = {suite->X, suite->Y};
    if (InReach(p.X, p.Y)) {
      Act_RoleToPoint(AttackOwnKey(*this), p.X, p.Y, 0, true, 1);
      if (g_MsgSender) g_MsgSender->SendAttackFollower(suite->Code, p.X, p.Y);
      PendingAttack.Target = nullptr;
      return;
    }
  } else {
    return;
  }
  // Out of reach (or the NPC already hunted): walk toward the target and attack on arrival.
  if (!CanMove()) return;
  // The record must be written before the walk is started, because a walk with nothing to do
  // resumes the attack within this same call.
  SetPendingAttack(target, p.X, p.Y);
  if (!g_ManManager) return;
  g_ManManager->ApproachPoint(p.X, p.Y);
  // A walk with no step to make (the character stands where it would go) has arrived at once.
  if (g_ManManager->WalkCount < 2) ResumePendingAttack();
}

bool Tcs_Role::HasRangedWeapon() const {
  const std::uint16_t weapon = Equipment[8].ItemId;
  if (weapon == 0) return false;
  const int c = ObjData_GetClass(weapon);
  return c == kBowClass || c == 12 || c == 15 || c == 18;
}

// Also informs the player, so it is more than a silent query. Of the weapon classes
// HasRangedWeapon accepts, only the bow needs arrows; the others go straight to the lock test.
bool Tcs_Role::CanRangedAttack() {
  if (Riding == 1) {
    AttackNotice(kNoRangedRiding);
    return false;
  }
  if (Equipment[8].ItemId != 0 && ObjData_GetClass(Equipment[8].ItemId) == kBowClass) {
    const TItemRec5& ammo = Equipment[7];
    if (ammo.ItemId == 0 || ObjData_GetClass(ammo.ItemId) != kArrowClass) {
      AttackNotice(kNoArrows);
      return false;
    }
    // The arrow count is split over two fields: Hi 1 and Lo 44 make 1 * 256 + 44 = 300.
    if (ammo.Hi * 256 + ammo.Lo <= 0) {
      AttackNotice(kArrowsOut);
      return false;
    }
  }
  return !ActionLock[1] && !ActionLock[2] && !ActionLock[3];
}

// Out of range, the three kinds of target differ: a man brings only a notice, an NPC starts a walk
// with a pending target, and a follower ends the call silently.
void Tcs_Role::RangedAttack(TObject* target) {
  if (IsStaffId(CharNo) || !target || ActionLock[1] || !CanRangedAttack()) return;
  // The shot: the mover's animation starts over and the action lock holds until it ends.
  const auto shoot = [this] {
    if (g_OwnMover) g_OwnMover->Frame = 0;
    ActionLock[1] = 1;
  };
  const auto reportIfWalking = [this] {
    if (MoverAction == 1 && g_MsgSender) g_MsgSender->SendWalkStep(PosX, PosY, true);
  };
  const bool ownBlockFree = Grid_AreaFree(PosX / 16, PosY / 16, 1, false, false, false, true);
  if (auto* man = dynamic_cast<Tcs_Man*>(target)) {
    if (!CanAttackPlayer(man)) return;
    const TRolePoint p{man->X, man->Y};
    if (!InWeaponRange(p.X, p.Y)) {
      PromptLine_Show(kAttackTooFar);
      return;
    }
    shoot();
    if (g_MsgSender) {
      g_MsgSender->SendWalkStep(PosX, PosY, true);
      g_MsgSender->SendTargetPlayer(man->CharId, p.X, p.Y);
    }
  } else if (auto* npc = dynamic_cast<Tcs_Npc*>(target)) {
    if (!npc->IsFightable()) {
      PromptLine_Show(kNpcNotFightableText);
      return;
    }
    const TRolePoint p{npc->X, npc->Y};
    if (!InWeaponRange(p.X, p.Y)) {
      if (CanMove()) {
        const TRolePoint a = GetApproachPoint(p.X, p.Y);
        // Two different points are in use: the record keeps the NPC's own position, while the walk
        // goes to the approach point short of it.
        SetPendingTarget(target, p.X, p.Y);
        if (g_ManManager) g_ManManager->ApproachPoint(a.X, a.Y);
      }
      return;
    }
    if (!ownBlockFree) {
      npc->X = PosX;
      npc->Y = PosY;
    }
    shoot();
    if (g_MsgSender) g_MsgSender->SendNpcAction(1, npc->Key, npc->X, npc->Y);
    reportIfWalking();
    if (g_MsgSender) g_MsgSender->SendTargetNpc(npc->Key, p.X, p.Y);
    PendingTarget.Target = nullptr;
  } else if (auto* suite = dynamic_cast<Tcs_Suite*>(target)) {
    if (!suite->IsChallenger) {
      PromptLine_Show(kNpcNotFightableText);
      return;
    }
    const TRolePoint p{suite->X, suite->Y};
    if (!InWeaponRange(p.X, p.Y)) return;
    if (!ownBlockFree) {
      suite->X = PosX;
      suite->Y = PosY;
    }
    shoot();
    reportIfWalking();
    if (g_MsgSender) g_MsgSender->SendTargetFollower(suite->Code, p.X, p.Y);
  }
}

// Gives the point on the line from the target to the character that lies the attack range less 20
// from the target. With a range of 120, a target at (0, 0) and the character at (300, 400), r is
// 100 and d is 500, which gives (60, 80).
TRolePoint Tcs_Role::GetApproachPoint(std::int32_t x, std::int32_t y) const {
  const std::int64_t r = AttackRange() - 20;
  const std::int64_t dx = std::int64_t{PosX} - x, dy = std::int64_t{PosY} - y;
  // The distance rounded half to even, as the rounding of the division's divisor.
  const auto d = static_cast<std::int64_t>(std::nearbyint(std::sqrt(static_cast<double>(dx * dx + dy * dy))));
  // Only a character standing exactly on the target gives 0, and the divisions below could not
  // take it.
  if (d == 0) return {x, y};
  return {static_cast<std::int32_t>(x + dx * r / d), static_cast<std::int32_t>(y + dy * r / d)};
}

// Replaces the whole record except Key, which is carried over, and starts the interval afresh from
// the current time.
void Tcs_Role::SetPendingAttack(TObject* target, std::int32_t x, std::int32_t y) {
  PendingAttack = {target, x, y, PendingAttack.Key, GameClock::Now(), kPendingInterval};
}

void Tcs_Role::SetPendingTarget(TObject* target, std::int32_t x, std::int32_t y) {
  PendingTarget = {target, x, y, PendingTarget.Key, GameClock::Now(), kPendingInterval};
}

bool Scene_CanAttackNpcs() { return g_SceneCtrl && g_SceneCtrl->CanAttackNpcs(); }
bool Scene_CanAttackPlayers() { return g_SceneCtrl && g_SceneCtrl->CanAttackPlayers(); }

// May show a message when it refuses, so call it only when a move is really wanted. Death, locks,
// a busy event, the activity modes and StatusMarks[2] refuse silently; the curse, a blocking
// window and resting are explained.
bool Tcs_Role::CanMove() {
  if (State == kStateDead) return false;
  if (StatusFlag[1]) {
    AttackNotice(kCursed);
    return false;
  }
  if (ActionLock[1] || ActionLock[2] || ActionLock[3] || ActionLock[4]) return false;
  if (g_EventManager && g_EventManager->IsBusy()) return false;
  if (!Ui_CanOpenWindow(39)) {
    PromptLine_Show(kWindowBlocks);
    return false;
  }
  if (g_ManOwn && (g_ManOwn->ActivityMode == 4 || g_ManOwn->ActivityMode == 5)) return false;
  if (StatusMarks[2]) return false;
  if (WorkMode == 2) {
    if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(kRestingNoWalk, kRestingNoticeMs, true);
    return false;
  }
  return true;
}

// The hit points are held twice, in the role and in the own man, and setting them here keeps the
// two in step.
void Tcs_Role::SetHP(std::uint16_t value) {
  Hp = value;
  if (Tcs_Man* own = AttackOwnMan()) own->HP = static_cast<std::int16_t>(value);
}

void Tcs_Role::UpdateAttackCursor() {
  if (!g_Cursor) return;
  const Tcs_Man* own = AttackOwnMan();
  // The steed shape needs every condition at once, including that the man has no WarSteed object
  // at the moment. If one fails, the ordinary attack cursor is shown.
  const bool steed = own && Steed.level != 0 && own->RideKind == kRideSteed && !own->WarSteed && Map_AllowsSpecialRide();
  g_Cursor->SetShape(steed ? kSteedCursor : kAttackCursor);
}

// The box reaches much further up than down from the position, and its size depends on the scene
// type. At (400, 300), type 0 gives 370 to 432 across and 235 to 320 down; a type not listed gives
// 363 to 429 and 219 to 322.
Tcs_Role::TScreenBounds Tcs_Role::GetScreenBounds() const {
  const std::uint8_t t = CurrentSceneType();
  if (t == 0 || t == 3 || t == 11 || t == 13) return {PosX - 30, PosY - 65, PosX + 32, PosY + 20};
  return {PosX - 37, PosY - 81, PosX + 29, PosY + 22};
}

}  // namespace qel
