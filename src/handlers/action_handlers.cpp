// Actions and hits (code 8): who attacks whom among characters, NPCs and generals, the damage and
// the new hit points, misses, stops, skill actions and area hits. The server decides; the client
// shows.
#include "handlers/action_handlers.h"

#include <string>

#include "common/checked.h"
#include "common/errors.h"
#include "common/game_clock.h"
#include "gamebase/assisted_practice.h"
#include "gamebase/movement_rules.h"
#include "gamebase/npc_tables.h"
#include "handlers/combat_reads.h"
#include "handlers/handler_util.h"
#include "handlers/msg_rcv_ctrl.h"
#include "net/msg_fields.h"
#include "pets/special_ride.h"
#include "render/map_view.h"
#include "render/role.h"
#include "render/role_arrays.h"
#include "ui/short_msg_form.h"
#include "world/act_toward.h"
#include "world/man_manager.h"
#include "world/npc_manager.h"
#include "world/role.h"
#include "world/suite.h"

namespace qel {

namespace {

// "為維護玄陵世界的和平，不能攻擊五級（含）以下的玩家"
constexpr std::string_view kProtectedVictim =
    "\xAC\xB0\xBA\xFB\xC5\x40\xA5\xC8\xB3\xAE\xA5\x40\xAC\xC9\xAA\xBA\xA9M\xA5\xAD\xA1" "A\xA4\xA3\xAF\xE0\xA7\xF0\xC0\xBB"
    "\xA4\xAD\xAF\xC5\xA1\x5D\xA7t\xA1\x5E\xA5H\xA4U\xAA\xBA\xAA\xB1\xAE" "a";
// The chat notice kind of a general's attack on the own character.
constexpr int kGeneralAttackNotice = 14;
// The last sub-code of the message.
constexpr int kLastActionSub = 34;

std::int32_t ActorKey(std::uint32_t number) { return static_cast<std::int32_t>(number); }

// A sprite is busy while it plays an action.
bool Busy(const CRole* mover) { return mover && (mover->Action == 2 || mover->Action == 3); }

// The mover of the own character or of a man on the map.
CRole* MoverOf(std::uint32_t number) {
  if (Rcv_IsOwn(number)) return g_OwnMover;
  const Tcs_Man* m = Rcv_FindMan(number);
  return m ? m->Mover() : nullptr;
}

// An NPC's mover, checked against the mover array's size.
CNpc* NpcMover(const Tcs_Npc& npc) {
  if (npc.MoverIndex > 799) throw RangeError("NPC sprite index above 799");
  return npc.Mover();
}

// The NPC attacker of a hit: a busy one only turns toward its victim, an idle one strikes.
void NpcStrikesMan(std::uint16_t key, std::uint32_t victim) {
  const Tcs_Npc* npc = Combat_Npc(key);
  if (!npc) return;
  if (Busy(NpcMover(*npc))) Act_NpcFaceRole(key, ActorKey(victim));
  else Act_NpcToRole(key, ActorKey(victim), 0, true, 1);
}

// Sub-code 1: a character is hit.
void ManHit(std::string& payload) {
  const std::uint32_t victim = Rcv_ReadCharNo(payload);
  const auto damage = static_cast<std::int16_t>(Msg_ReadWord(payload));
  const auto hp = static_cast<std::int16_t>(Msg_ReadWord(payload));
  const auto maxHp = static_cast<std::int16_t>(Msg_ReadWord(payload));
  if (Tcs_Man* m = Rcv_FindMan(victim)) m->ShowHit(1, damage, hp, maxHp, true);
  if (payload.empty()) return;
  const int kind = Msg_ReadByte(payload);
  if (kind == 1) {
    const std::uint32_t attacker = Rcv_ReadCharNo(payload);
    if ((Rcv_IsOwn(attacker) || Rcv_FindMan(attacker)) && !Busy(MoverOf(attacker)))
      Act_RoleToRole(ActorKey(attacker), ActorKey(victim), 0, true, 1);
    if (!Rcv_IsOwn(attacker) && Rcv_IsOwn(victim)) Combat_TravelCharmCheck();
  } else if (kind == 2) {
    NpcStrikesMan(Msg_ReadWord(payload), victim);
  }
}

// Sub-code 2: an NPC is hit; the attacker named after the hit plays its strike.
void NpcHit(std::string& payload) {
  const std::uint16_t key = Msg_ReadWord(payload), damage = Msg_ReadWord(payload);
  const std::int32_t hp = Msg_ReadLong(payload), maxHp = Msg_ReadLong(payload);
  Tcs_Npc* npc = Combat_Npc(key);
  if (!npc) return;
  if (payload.empty()) {
    npc->ShowHit(1, damage, hp, maxHp, true);
    return;
  }
  const int kind = Msg_ReadByte(payload);
  if (kind != 4) npc->ShowHit(1, damage, hp, maxHp, true);
  switch (kind) {
    case 1: {
      const std::uint32_t attacker = Rcv_ReadCharNo(payload);
      if ((Rcv_IsOwn(attacker) || Rcv_FindMan(attacker)) && !Busy(MoverOf(attacker)))
        Act_RoleToNpc(ActorKey(attacker), key, 0, true, 1);
      break;
    }
    case 2: {
      const std::uint16_t attackerKey = Msg_ReadWord(payload);
      const Tcs_Npc* attacker = Combat_Npc(attackerKey);
      if (!attacker) break;
      if (CNpc* m = NpcMover(*attacker); Busy(m)) m->ChgDir(npc->X, npc->Y);
      else Act_NpcToNpc(attackerKey, key, 0, true, 1);
      break;
    }
    case 3:
    case 5: {
      Tcs_Suite* general =
          kind == 3 ? Combat_General(Msg_ReadWord(payload)) : Combat_GeneralOf(Rcv_ReadCharNo(payload));
      if (general && !Busy(general->Mover())) general->ServerAttackNpc(key);
      break;
    }
    case 4: {
      const std::uint32_t rider = Rcv_ReadCharNo(payload);
      Tcs_Man* man = Rcv_FindMan(rider);
      if (!man) break;
      if (Tmo_SpecialRide* mount = man->WarSteed) {
        // The hit shows when the standing steed's blow lands; a busy steed shows it at once.
        Cspecial_ride* sprite = mount->Sprite();
        if (sprite && sprite->Action == 0) {
          mount->FaceNpc(static_cast<std::uint16_t>(npc->Key));
          sprite->StrikeFrame = 6;
          mount->SetPendingHit(npc, static_cast<std::int16_t>(damage), hp, maxHp);
        } else {
          npc->ShowHit(1, damage, hp, maxHp, true);
        }
      } else {
        npc->ShowHit(1, damage, hp, maxHp, true);
        Man_SetFollowTarget(2, ActorKey(rider), 0, npc->X, npc->Y);
        Act_RoleToPointQuiet(ActorKey(rider), npc->X, npc->Y, 0, true, 0);
      }
      break;
    }
    default:
      break;
  }
}

// Sub-codes 11 and 12: the target shows the hit flash and is marked as hit.
void MarkHit(std::uint32_t target) {
  Tcs_Man* m = Rcv_FindMan(target);
  if (!m) return;
  m->ShakeTime = GameClock::Now();
  m->ShakePending = 1;
}

// An action code played by a mover: the animation of that action (a code beyond the movers'
// action byte names no animation).
void PlayAction(CRole* mover, std::uint16_t action) {
  if (mover && action <= 0xFF) mover->SetAction(static_cast<std::uint8_t>(action));
}

// Sub-codes 19 and 30: an NPC at (nx, ny) attacks a general at its reported point (x, y).
void NpcAttacksGeneral(std::uint16_t key, Tcs_Man* owner, std::int32_t nx, std::int32_t ny, std::int32_t x,
                       std::int32_t y) {
  if (!owner || !owner->General) return;
  if (g_NpcManager) g_NpcManager->NpcAttacksSuite(g_ManManager->FindManById(owner->CharId), key, nx, ny, x, y);
  if (owner->IsOwn()) Role_FollowCarrier(key, 2);
  else owner->General->PlaceAt(x, y);
}

// Sub-codes 20 and 31: a general acts on an NPC (its point, the NPC key and the NPC's point).
void GeneralActs(std::string& payload, Tcs_Man* owner) {
  if (!owner || !owner->General) return;
  owner->General->ServerMoveAttack(payload);
}

// Sub-codes 16 and 33: a general is hit; damage and hit points follow when the owner is on the map.
void GeneralHit(std::string& payload, Tcs_Man* owner) {
  if (!owner) return;
  const std::uint16_t damage = Msg_ReadWord(payload), hp = Msg_ReadWord(payload);
  if (owner->General) owner->General->ShowHit(damage, hp);
}

// Sub-code 28: a skill or area action.
void SkillAction(std::string& payload) {
  const int actorKind = Msg_ReadByte(payload);
  const std::uint32_t actor = Rcv_ReadCharNo(payload);
  const int targetKind = Msg_ReadByte(payload);
  // Target kind 4 names a character, kind 2 an NPC by a 32-bit key.
  const std::uint32_t target =
      targetKind == 4 ? Rcv_ReadCharNo(payload) : static_cast<std::uint32_t>(Msg_ReadLong(payload));
  Tcs_Man* actorMan = Rcv_FindMan(actor);
  if (targetKind == 2 && (actorKind == 1 || actorKind == 4)) {
    Tcs_Npc* npc = Combat_Npc(target);
    if (!actorMan) return;
    if (actorKind == 1) {
      if (g_ManManager) g_ManManager->FaceNpc(ActorKey(actor), checked_cast<std::int32_t>(target));
    } else if (Tmo_SpecialRide* mount = actorMan->WarSteed) {
      if (npc) mount->FaceNpc(static_cast<std::uint16_t>(npc->Key));
    } else if (npc) {
      Man_SetFollowTarget(2, ActorKey(actor), 0, npc->X, npc->Y);
      Act_RoleToPointQuiet(ActorKey(actor), npc->X, npc->Y, 0, true, 0);
    }
    if (npc) npc->ShowMultiHit(payload);
    return;
  }
  if (actorKind != 4 || targetKind != 4) return;
  if (Rcv_IsOwn(actor) || Rcv_IsOwn(target)) g_Role->LastCombatTime = GameClock::Now();
  if (Rcv_IsOwn(target)) g_Role->RememberAttacker(ActorKey(actor));
  Tcs_Man* targetMan = Rcv_FindMan(target);
  // One hit list follows, read for what was struck: the target's steed beside him, else the
  // target. The message carries one counted list; a second read would run past it.
  if (actorMan) {
    if (!actorMan->WarSteed) Act_ManToMan(ActorKey(actor), ActorKey(target), 0);
    // A character with his war steed beside him is struck at the steed, which shows the numbers.
    if (targetMan && targetMan->WarSteed) targetMan->WarSteed->ShowAreaHits(payload);
    else if (targetMan) targetMan->ShowMultiHitWithHp(payload, 0);
  }
  if (Rcv_IsOwn(target)) AutoSupply_UsePotion(0);
}

// Sub-code 29: a hit list (mode, a byte that must be 1, actor, target kind, target).
void HitList(std::string& payload) {
  const int mode = Msg_ReadByte(payload);
  if (Msg_ReadByte(payload) != 1) return;
  const std::uint32_t actor = Rcv_ReadCharNo(payload);
  const int targetKind = Msg_ReadByte(payload);
  // Target kind 1 names a character, kind 2 an NPC by a 32-bit key.
  const std::uint32_t target =
      targetKind == 1 ? Rcv_ReadCharNo(payload) : static_cast<std::uint32_t>(Msg_ReadLong(payload));
  if (targetKind == 1) {
    if (Tcs_Man* m = Rcv_FindMan(target)) m->ShowMultiHitWithHp(payload, mode);
    return;
  }
  Tcs_Npc* npc = Combat_Npc(target);
  if (targetKind != 2 || !npc || !(Rcv_IsOwn(actor) || Rcv_FindMan(actor))) return;
  if (mode == 0) {
    npc->ShowMultiHit(payload);
  } else if (mode == 1) {
    Msg_ReadByte(payload);
    const std::uint16_t damage = Msg_ReadWord(payload);
    const std::int32_t hp = Msg_ReadLong(payload), maxHp = Msg_ReadLong(payload);
    if (hp < 0 || maxHp < 0) throw RangeError("negative hit points of an NPC");
    npc->ShowHit(3, damage, hp, maxHp, true);
  }
}

void RcvAction(std::string& payload) {
  const int sub = Msg_ReadByte(payload);
  if (sub > kLastActionSub) return;
  switch (sub) {
    case 1:
      ManHit(payload);
      break;
    case 2:
      NpcHit(payload);
      break;
    case 3: {
      const std::uint32_t attacker = Rcv_ReadCharNo(payload);
      const std::uint16_t ax = Msg_ReadWord(payload), ay = Msg_ReadWord(payload);
      const std::uint32_t victim = Rcv_ReadCharNo(payload);
      const std::uint16_t vx = Msg_ReadWord(payload), vy = Msg_ReadWord(payload);
      if (g_ManManager) g_ManManager->ManAttacksMan(attacker, victim, ax, ay, vx, vy);
      if (Rcv_IsOwn(victim)) {
        Role_FollowCarrier(ActorKey(attacker), 3);
        Combat_TravelCharmCheck();
      }
      break;
    }
    case 4: {
      const std::uint32_t attacker = Rcv_ReadCharNo(payload);
      const std::uint16_t key = Msg_ReadWord(payload), x = Msg_ReadWord(payload), y = Msg_ReadWord(payload);
      if (g_ManManager) g_ManManager->ManAttacksNpc(attacker, key, x, y);
      break;
    }
    case 5: {
      const std::uint16_t key = Msg_ReadWord(payload);
      const std::uint32_t victim = Rcv_ReadCharNo(payload);
      const std::uint16_t tx = Msg_ReadWord(payload), ty = Msg_ReadWord(payload);
      const std::uint16_t nx = Msg_ReadWord(payload), ny = Msg_ReadWord(payload);
      if (g_NpcManager) g_NpcManager->NpcAttacks(key, victim, tx, ty, nx, ny);
      if (Rcv_IsOwn(victim)) Role_FollowCarrier(key, 2);
      break;
    }
    case 6: {
      const std::uint16_t key = Msg_ReadWord(payload), other = Msg_ReadWord(payload);
      if (g_NpcManager) g_NpcManager->NpcAttacksNpc(key, other);
      break;
    }
    case 7: {
      const std::uint32_t number = Rcv_ReadCharNo(payload);
      if (g_ManManager) g_ManManager->StopMan(number);
      break;
    }
    case 8: {
      const std::uint16_t key = Msg_ReadWord(payload);
      if (g_NpcManager) g_NpcManager->StopNpc(key);
      break;
    }
    case 9:
      if (Tcs_Man* m = Rcv_FindMan(Rcv_ReadCharNo(payload))) m->ShowMiss();
      break;
    case 10:
      if (Tcs_Npc* n = Combat_Npc(Msg_ReadWord(payload))) n->ShowMiss();
      break;
    case 11: {
      const std::uint32_t actor = Rcv_ReadCharNo(payload);
      const std::uint16_t action = Msg_ReadWord(payload);
      const std::uint32_t target = Rcv_ReadCharNo(payload);
      MarkHit(target);
      PlayAction(MoverOf(actor), action);
      break;
    }
    case 12: {
      const std::uint16_t key = Msg_ReadWord(payload);
      const std::uint16_t action = Msg_ReadWord(payload);
      const std::uint32_t target = Rcv_ReadCharNo(payload);
      MarkHit(target);
      if (const Tcs_Npc* npc = Combat_Npc(key)) PlayAction(NpcMover(*npc), action);
      break;
    }
    case 15:
      if (Tcs_Man* own = g_ManManager ? g_ManManager->GetOwnMan() : nullptr) own->StopMoving();
      if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(std::string(kProtectedVictim), 2000, true);
      break;
    case 16: {
      const std::uint16_t key = Msg_ReadWord(payload);
      GeneralHit(payload, Combat_GeneralOwner(key));
      break;
    }
    case 18: {
      const std::uint16_t key = Msg_ReadWord(payload);
      Tcs_Man* owner = Combat_GeneralOwner(key);
      if (!owner) break;
      const std::uint32_t victim = Rcv_ReadCharNo(payload);
      const std::uint16_t gx = Msg_ReadWord(payload), gy = Msg_ReadWord(payload);
      const std::uint16_t vx = Msg_ReadWord(payload), vy = Msg_ReadWord(payload);
      owner->GeneralAttack(static_cast<std::int32_t>(victim), static_cast<std::int16_t>(gx), static_cast<std::int16_t>(gy),
                           static_cast<std::int16_t>(vx), static_cast<std::int16_t>(vy));
      if (Rcv_IsOwn(victim)) {
        Combat_NoticeAttack(GenNpc_Name(key), kGeneralAttackNotice);
      } else if (Tcs_Man* m = Rcv_FindMan(victim)) {
        m->PlaceMover(vx, vy);
      }
      break;
    }
    case 19: {
      const std::uint16_t key = Msg_ReadWord(payload);
      const std::uint16_t nx = Msg_ReadWord(payload), ny = Msg_ReadWord(payload);
      const std::uint16_t followerKey = Msg_ReadWord(payload);
      const std::uint16_t x = Msg_ReadWord(payload), y = Msg_ReadWord(payload);
      NpcAttacksGeneral(key, Combat_GeneralOwner(followerKey), nx, ny, x, y);
      break;
    }
    case 20:
      GeneralActs(payload, Combat_GeneralOwner(Msg_ReadWord(payload)));
      break;
    case 21:
      if (Tcs_Suite* g = Combat_General(Msg_ReadWord(payload))) g->StopAction();
      break;
    case 22:
      if (Tcs_Suite* g = Combat_General(Msg_ReadWord(payload))) g->ShowMiss();
      break;
    case 25: {
      Msg_Fields in{payload};
      while (!in.Empty()) {
        const std::uint32_t number = Rcv_ReadCharNo(in);
        const bool on = in.Byte() == 1;
        if (Tcs_Man* m = Rcv_FindMan(number)) m->SetOffender(on);
      }
      break;
    }
    case 26: {
      const std::uint32_t number = Rcv_ReadCharNo(payload);
      const auto damage = static_cast<std::int16_t>(Msg_ReadWord(payload));
      const auto hp = static_cast<std::int16_t>(Msg_ReadWord(payload));
      const auto maxHp = static_cast<std::int16_t>(Msg_ReadWord(payload));
      if (Tcs_Man* m = Rcv_FindMan(number)) m->ShowSplashHit(damage, hp, maxHp, true);
      break;
    }
    case 27: {
      const std::uint16_t key = Msg_ReadWord(payload), damage = Msg_ReadWord(payload);
      const std::int32_t hp = Msg_ReadLong(payload), maxHp = Msg_ReadLong(payload);
      if (Tcs_Npc* n = Combat_Npc(key)) n->ShowSplashHit(damage, hp, maxHp, true);
      break;
    }
    case 28:
      SkillAction(payload);
      break;
    case 29:
      HitList(payload);
      break;
    case 30: {
      const std::uint16_t key = Msg_ReadWord(payload);
      const std::uint16_t nx = Msg_ReadWord(payload), ny = Msg_ReadWord(payload);
      const std::uint32_t owner = Rcv_ReadCharNo(payload);
      Msg_ReadWord(payload);
      const std::uint16_t x = Msg_ReadWord(payload), y = Msg_ReadWord(payload);
      NpcAttacksGeneral(key, Rcv_FindMan(owner), nx, ny, x, y);
      break;
    }
    case 31:
    case 32:
    case 33:
    case 34: {
      Tcs_Man* owner = Rcv_FindMan(Rcv_ReadCharNo(payload));
      Msg_ReadWord(payload);
      if (sub == 31) GeneralActs(payload, owner);
      else if (sub == 33) GeneralHit(payload, owner);
      else if (Tcs_Suite* g = owner ? owner->General : nullptr) sub == 32 ? g->StopAction() : g->ShowMiss();
      break;
    }
    default:
      break;  // 0, 13, 14, 17, 23 and 24 do nothing
  }
}

}  // namespace

void InstallActionHandlers(Tcs_MsgRcvCtrl& ctrl) { ctrl.SetHandler(8, RcvAction); }

}  // namespace qel
