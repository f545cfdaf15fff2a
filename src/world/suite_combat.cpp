// What the server's fight reports tell a general, and the own general's fighting by the mode the
// player chose: picking or taking over targets, walking to them, plain attacks, moves and spells,
// feeding itself, and giving up on targets that are gone, too far or not answered.
#include <algorithm>

#include "common/checked.h"
#include "common/game_clock.h"
#include "gamebase/geometry.h"
#include "gamebase/npc_tables.h"
#include "net/msg_fields.h"
#include "net/msg_sender.h"
#include "render/map_view.h"
#include "render/role.h"
#include "render/role_arrays.h"
#include "world/combat_numbers.h"
#include "world/fresh_manager.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/npc_manager.h"
#include "world/role.h"
#include "world/suite.h"

namespace qel {

namespace {

constexpr std::int32_t kMeleeRange = 120;
constexpr std::int32_t kNoModeRange = 100;
constexpr std::int32_t kSearchRadius = 320;
constexpr std::int32_t kLeashRadius = 400;
constexpr std::uint32_t kRecentMs = 5000;
constexpr std::uint32_t kEngagedMs = 10000;
constexpr std::int64_t kSuiteCombatReportDistance2 = 6000;

bool OwnDead() { return !g_Role || !g_Role->IsAlive(); }

bool SuiteCombatOwnWalking() { return g_OwnMover && g_OwnMover->Action == 1; }

// The NPC when it is still the one the table holds under its key.
Tcs_Npc* LiveNpc(TObject* target) {
  auto* npc = dynamic_cast<Tcs_Npc*>(target);
  return npc && g_NpcManager && g_NpcManager->NpcByKey(npc->Key) == npc ? npc : nullptr;
}

const TMoveRec* MoveRec(std::uint8_t n) {
  return g_Role && n >= 1 && n <= kMoveTableSize ? &g_Role->Moves[n] : nullptr;
}

const TSpellRec* SpellRec(std::uint8_t n) {
  return g_Role && n >= 1 && n <= kSpellTableSize ? &g_Role->Spells[n] : nullptr;
}

}  // namespace

// ---- The server's reports ----

void Tcs_Suite::ShowMiss() {
  MissOn = 1;
  MissTime = GameClock::Now();
}

void Tcs_Suite::StopAction() {
  if (Action == 2)
    if (CRole* m = Mover()) m->SetAction(0);
  Target = nullptr;
  Engagement = 1;
  Action = 0;
  MeleeOnly = MoveSent = SpellSent = 0;
  Chanting = 0;
}

void Tcs_Suite::StartChant(std::uint16_t spell) {
  Chanting = 1;
  ChantSpell = spell;
  ChantTime = GameClock::Now();
  StartSpellEffect(spell);
}

void Tcs_Suite::StartSpellEffect(int spell) {
  if (spell < 1 || spell > 196 || !g_Role || !g_FreshManager) return;
  const TSpellRec& s = g_Role->Spells[static_cast<std::size_t>(spell)];
  if (s.CastEffect == 0) return;
  g_FreshManager->StartEffectWithSound(s.CastEffect, this, nullptr, static_cast<std::int32_t>(s.HitEffect),
                                       s.HitSoundArg, 2, 8, 0, 0, 130, 0, s.CastDelay, 1);
}

void Tcs_Suite::ServerAttackNpc(std::uint16_t npcKey) {
  if (!g_NpcManager || !g_NpcManager->NpcByKey(npcKey)) return;
  const Tcs_Npc::TPoint32 p = g_NpcManager->GetNpcPos(npcKey);
  // A general without a mover is not seen to strike, but is engaged all the same.
  if (CRole* m = Mover()) Act_MoverToPoint(m, p.X, p.Y, 0, true, 1);
  Action = 2;
  Engagement = 2;
}

void Tcs_Suite::ServerMoveAttack(std::string& payload) {
  X = Msg_ReadWord(payload);
  Y = Msg_ReadWord(payload);
  const std::uint16_t npcKey = Msg_ReadWord(payload);
  Tcs_Npc* npc = g_NpcManager ? g_NpcManager->NpcByKey(npcKey) : nullptr;
  if (!npc) return;
  if (IsOwnGeneral()) {
    if (g_Role) {
      g_Role->GeneralEngaged = 0;
      g_Role->GeneralEngagedTime = 0;
    }
  } else {
    CRole* m = Mover();
    if (!m) return;
    m->SetPos({X, Y}, 4, 0);
  }
  const std::int32_t nx = Msg_ReadWord(payload);
  const std::int32_t ny = Msg_ReadWord(payload);
  npc->PlaceAt(nx, ny);
  if (CRole* m = Mover()) Act_MoverToPoint(m, nx, ny, 0, true, 1);
  Action = 2;
  Engagement = 2;
}

// ---- The own general ----

bool Tcs_Suite::IsOwnGeneral() const {
  return Kind == kGeneral && IsChallenger == 0 && Owner && Owner->IsOwn();
}

void Tcs_Suite::SetMode(std::int32_t mode) {
  if (mode >= 1 && mode <= 6) Mode = static_cast<std::uint8_t>(mode);
  if (g_Role) g_Role->GeneralMode = static_cast<std::uint8_t>(mode);
  if (mode == 3 && g_Role) FollowOwner(g_Role->PosX, g_Role->PosY, Facing);
}

void Tcs_Suite::Engage(TObject* target) {
  Target = target;
  Engagement = 2;
  Action = 0;
  Pursue();
}

std::int32_t Tcs_Suite::AttackRange() const {
  if (MeleeOnly == 1) return kMeleeRange;
  switch (Mode) {
    case 1:
    case 2:
    case 3:
    case 4:
      return kMeleeRange;
    case 5: {
      const TMoveRec* m = MoveRec(MoveNo);
      return m ? m->Radius / 3 * 2 : 0;
    }
    case 6: {
      const TSpellRec* s = SpellRec(SpellNo);
      return s ? s->Range : 0;
    }
    default:
      return kNoModeRange;
  }
}

bool Tcs_Suite::InRange(std::int32_t x, std::int32_t y) const {
  if (!Mover()) return false;
  const std::int64_t dx = static_cast<std::int64_t>(X) - x, dy = static_cast<std::int64_t>(Y) - y;
  const std::int64_t r = AttackRange();
  return dx * dx + dy * dy < r * r;
}

void Tcs_Suite::RememberTarget(std::uint16_t key) {
  if (!g_Role) return;
  auto& list = g_Role->RecentTargets;
  const auto shiftDown = [&list] {
    std::move(list.begin() + 1, list.end(), list.begin());
    list.back() = {};
  };
  if (key != 0) {
    const auto free = std::find_if(list.begin(), list.end(), [](const auto& e) { return e.Key == 0; });
    if (free != list.end()) {
      *free = {key, GameClock::Now()};
    } else {
      shiftDown();
      list.back() = {key, GameClock::Now()};
    }
  } else if (list.front().Key != 0 && GameClock::Now() - list.front().Time >= kRecentMs) {
    shiftDown();
  }
}

void Tcs_Suite::SetVitals(std::int32_t hp, std::int32_t maxHp, std::uint16_t mp, std::uint16_t maxMp, std::uint8_t sp,
                          std::uint8_t maxSp) {
  Hp = hp;
  MaxHp = maxHp;
  Mp = mp;
  MaxMp = maxMp;
  Sp = sp;
  MaxSp = maxSp;
}

void Tcs_Suite::ApplyTalents(const std::array<std::uint16_t, 5>& codes) {
  if (!g_Role) return;
  Tcs_Man* own = g_ManManager ? g_ManManager->GetOwnMan() : nullptr;
  for (std::size_t i = 0; i < codes.size(); ++i) {
    g_Role->FollowerEffects[i] = static_cast<std::int16_t>(codes[i]);
    if (own && codes[i] == 4) own->SetLightKind(6);
    if (own && codes[i] == 5) own->SetLightKind(8);
  }
}

void Tcs_Suite::SetMp(std::uint16_t mp) {
  Mp = mp;
  if (g_GeneralWindowValues) g_GeneralWindowValues->Mp = mp;
}

void Tcs_Suite::SetSp(std::uint8_t sp) {
  Sp = sp;
  if (g_GeneralWindowValues) g_GeneralWindowValues->Sp = sp;
}

void Tcs_Suite::SendSpellOnTarget() {
  if (!g_MsgSender) return;
  if (dynamic_cast<Tcs_Man*>(Target)) {
    g_MsgSender->SendFollowerSkillOnPlayer(Code, X, Y, SpellNo);
  } else if (const Tcs_Npc* npc = LiveNpc(Target)) {
    g_MsgSender->SendNpcAction(2, npc->Key, npc->X, npc->Y);
    g_MsgSender->SendFollowerSkillOnNpc(Code, X, Y, npc->Key, SpellNo);
  }
}

bool Tcs_Suite::FeedForCost(std::uint16_t mpCost, std::uint16_t spCost) {
  if (g_GeneralWindowValues) {
    Mp = g_GeneralWindowValues->Mp;
    Sp = static_cast<std::uint8_t>(std::min<std::uint16_t>(g_GeneralWindowValues->Sp, 255));
  }
  if (mpCost <= Mp && spCost <= Sp) return false;
  const bool mp = AutoFeed(1);
  const bool sp = AutoFeed(2);
  return mp || sp;
}

void Tcs_Suite::StrikeNpc(const Tcs_Npc& npc) {
  if (g_MsgSender) {
    g_MsgSender->SendNpcAction(2, npc.Key, npc.X, npc.Y);
    g_MsgSender->SendFollowerAttackNpc(Code, X, Y, npc.Key);
  }
  Act_MoverToPoint(Mover(), npc.X, npc.Y, 0, true, 1);
  if (Action != 2 && g_Role) {
    g_Role->GeneralEngaged = 1;
    g_Role->GeneralEngagedTime = GameClock::Now();
    Action = 2;
  }
}

void Tcs_Suite::Pursue() {
  if (OwnDead()) return;
  if (!Target) {
    Engagement = 1;
    Action = 0;
    return;
  }
  const auto drop = [this] {
    Target = nullptr;
    Engagement = 1;
    Action = 0;
  };
  // A man or the own character: plain attacks only.
  const auto attackMan = [this](std::int32_t x, std::int32_t y, bool ownTarget) {
    if (!InRange(x, y)) {
      WalkTo(x, y);
      Action = 1;
      return;
    }
    if (Action == 2) return;
    // Only the own general's attack is the client's to ask for; another player's general, engaged
    // by the server's report, only turns and strikes.
    const bool own = IsOwnGeneral();
    if (own && SuiteCombatOwnWalking() && g_MsgSender && g_Role) {
      const std::int64_t dx = static_cast<std::int64_t>(g_Role->ConfirmedPos.X) - X;
      const std::int64_t dy = static_cast<std::int64_t>(g_Role->ConfirmedPos.Y) - Y;
      if (!ownTarget || dx * dx + dy * dy >= kSuiteCombatReportDistance2)
        g_MsgSender->SendWalkStep(g_Role->PosX, g_Role->PosY, true);
    }
    if (own && g_MsgSender) g_MsgSender->SendFollowerAct(Code, X, Y);
    Act_MoverToPoint(Mover(), x, y, 0, true, 1);
    Action = 2;
  };
  if (Target == g_Role) {
    if (!g_Role->IsAlive()) return drop();
    return attackMan(g_Role->PosX, g_Role->PosY, true);
  }
  if (auto* man = dynamic_cast<Tcs_Man*>(Target)) {
    if (!man->IsAlive()) return drop();
    return attackMan(man->X, man->Y, false);
  }
  if (!dynamic_cast<Tcs_Npc*>(Target)) return;
  const Tcs_Npc* npc = LiveNpc(Target);
  if (!npc) return StopAction();
  const std::int32_t ox = Owner ? Owner->X : X, oy = Owner ? Owner->Y : Y;
  if (!Geo_InRadius({npc->X, npc->Y}, {ox, oy}, kLeashRadius)) {
    StopAction();
    FollowOwner(ox, oy, 4);
    return;
  }
  if (!npc->IsFightable()) {
    Target = nullptr;
    Engagement = 1;
    return;
  }
  const bool own = IsOwnGeneral();
  if (InRange(npc->X, npc->Y)) {
    if (!own) return;
    if (Mode == 1 || Mode == 2 || MeleeOnly == 1) return StrikeNpc(*npc);
    if (Mode == 6) {
      if (SpellSent) return;
      const TSpellRec* s = SpellRec(SpellNo);
      if (g_GeneralWindowValues) Mp = g_GeneralWindowValues->Mp;
      if (!s || Mp < s->MpCost) return StrikeNpc(*npc);
      MeleeOnly = 0;
      if (g_MsgSender) g_MsgSender->SendTargetSkill(Code, X, Y, SpellNo);
      SpellSent = 1;
      Action = 0;
    } else if (Mode == 5) {
      if (MoveSent) return;
      const TMoveRec* m = MoveRec(MoveNo);
      if (!m) return StrikeNpc(*npc);
      if (FeedForCost(m->MpCost, m->SpCost)) {
        Action = 0;
        return;
      }
      if (m->MpCost > Mp || m->SpCost > Sp) return StrikeNpc(*npc);
      MeleeOnly = 0;
      if (g_MsgSender) g_MsgSender->SendTargetSkillB(Code, X, Y, MoveNo);
      MoveSent = 1;
      Action = 0;
    }
    return;
  }
  if (Mode == 3 || Mode == 4) return;
  if (own && g_MsgSender) g_MsgSender->SendFollowerNpcAct(Code, X, Y, npc->Key);
  WalkTo(npc->X, npc->Y);
  Action = 1;
}

void Tcs_Suite::ActOwnGeneral() {
  if (!g_Role) return;
  if (!g_Role->IsAlive()) return StopAction();
  if (MaxHp == 0 && g_GeneralWindowValues) MaxHp = g_GeneralWindowValues->MaxHp;
  switch (Mode) {
    case 1: {
      if (Engagement == 2 || !Scene_CanAttackNpcs() || !g_NpcManager) break;
      std::uint16_t key = 0;
      const GeoPoint own{g_Role->PosX, g_Role->PosY};
      const int slot = GenNpc_Kind(Code) == 3
                           ? g_NpcManager->FindNearNpcExceptConstables(own, kSearchRadius, true, key)
                           : g_NpcManager->FindNearNpc(own, kSearchRadius, true, key);
      Tcs_Npc* npc = g_NpcManager->GetNpc(slot);
      if (!npc) break;
      const auto& recent = g_Role->RecentTargets;
      if (std::any_of(recent.begin(), recent.end(), [&](const auto& e) { return e.Key != 0 && e.Key == key; })) {
        RememberTarget(0);
        return;
      }
      Engage(npc);
      break;
    }
    case 2: {
      if (Engagement == 2) break;
      if (Target) {
        if (Tcs_Npc* npc = LiveNpc(Target)) Engage(npc);
      } else if (const std::uint32_t key = g_Role->PendingAttack.Key; key != 0) {
        if (Tcs_Npc* npc = g_NpcManager ? g_NpcManager->NpcByKey(key) : nullptr) Engage(npc);
        g_Role->PendingAttack.Key = 0;
      }
      break;
    }
    case 3:
      if (Engagement >= 2 && (Action == 2 || Action == 1) && g_MsgSender) g_MsgSender->SendFollowerRecall(Code);
      if (Target) StopAction();
      break;
    case 4:
      return;
    case 5: {
      if (MoveNo == 0 && g_GeneralWindowValues) MoveNo = g_GeneralWindowValues->ChosenMove;
      const TMoveRec* m = MoveRec(MoveNo);
      if (!m) return;
      const Tcs_Npc* npc = LiveNpc(Target);
      if (!npc || MoveSent != 0 || Action != 0) break;
      if (!InRange(npc->X, npc->Y)) {
        Pursue();
        break;
      }
      if (FeedForCost(m->MpCost, m->SpCost)) return;
      if (m->MpCost > Mp || m->SpCost > Sp) {
        MeleeOnly = 1;
        Pursue();
      } else {
        MeleeOnly = 0;
        if (g_MsgSender) g_MsgSender->SendTargetSkillB(Code, X, Y, MoveNo);
        MoveSent = 1;
      }
      break;
    }
    case 6: {
      if (SpellNo == 0 && g_GeneralWindowValues) SpellNo = g_GeneralWindowValues->ChosenSpell;
      const TSpellRec* s = SpellRec(SpellNo);
      if (!s) return;
      const Tcs_Npc* npc = LiveNpc(Target);
      if (!npc || SpellSent != 0 || Action != 0) break;
      if (!InRange(npc->X, npc->Y)) {
        Pursue();
        break;
      }
      // A spell costs magic only: only magic food is eaten for it.
      if (g_GeneralWindowValues) Mp = g_GeneralWindowValues->Mp;
      if (s->MpCost > Mp && AutoFeed(1)) return;
      if (s->MpCost > Mp) {
        MeleeOnly = 1;
        Pursue();
      } else {
        MeleeOnly = 0;
        if (g_MsgSender) g_MsgSender->SendTargetSkill(Code, X, Y, SpellNo);
        SpellSent = 1;
      }
      break;
    }
    default:
      break;
  }
  // The tail: engagement that has nothing left to do ends; an unanswered plain attack times out.
  if (Engagement == 2 && Action == 0) Engagement = 1;
  if (Engagement == 2 && !Target) {
    Engagement = 1;
    Action = 0;
  }
  if (Target && g_Role->GeneralEngaged && g_Role->GeneralEngagedTime != 0 &&
      GameClock::Now() - g_Role->GeneralEngagedTime >= kEngagedMs) {
    StopAction();
    g_Role->GeneralEngaged = 0;
    g_Role->GeneralEngagedTime = 0;
  }
  if (const CRole* m = Mover(); m && m->Action == 0 && Engagement == 2) {
    Engagement = 1;
    Action = 0;
    if (const Tcs_Npc* npc = LiveNpc(Target)) RememberTarget(static_cast<std::uint16_t>(npc->Key));
    StopAction();
  }
  RememberTarget(0);
}

}  // namespace qel
