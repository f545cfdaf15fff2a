// The character side of the server's fight reports: hits, misses, stops and attacks by character
// number.
#include <string>

#include "common/checked.h"
#include "common/errors.h"
#include "common/game_clock.h"
#include "common/game_random.h"
#include "items/auto_item_form.h"
#include "net/msg_fields.h"
#include "panels/stalk_form2.h"
#include "render/map_view.h"
#include "render/role.h"
#include "world/man_manager.h"
#include "world/npc_manager.h"
#include "world/role.h"
#include "world/suite.h"

namespace qel {

namespace {

// "正在攻擊你"
constexpr std::string_view kManAttacksYou = "\xA5\xBF\xA6" "b\xA7\xF0\xC0\xBB\xA7" "A";
// The chat notice kind of a player's attack on the own character.
constexpr int kManAttackNotice = 15;

// The own character's hit points after a hit, and the automatic supply's check.
void OwnHpChanged(std::int32_t hp, bool setMax, std::int32_t maxHp) {
  if (!g_Role) return;
  g_Role->Hp = static_cast<std::uint16_t>(hp < 0 ? 0 : hp);
  if (setMax) g_Role->SetMaxHp(static_cast<std::uint16_t>(maxHp < 0 ? 0 : maxHp));
  if (g_AutoItemForm) g_AutoItemForm->TryAutoUse(g_Role->Hp, g_Role->MaxHp, 1);
}

// Puts a man on a reported point.
void MoveManTo(Tcs_Man* man, std::int32_t x, std::int32_t y) {
  if (!man) return;
  man->X = x;
  man->Y = y;
  man->ClearMoverQueue();
  man->PlaceMover(x, y);
}

}  // namespace

// ---- Tcs_Man ----

void Tcs_Man::ShowHit(int kind, std::int16_t damage, std::int16_t hp, std::int16_t maxHp, bool updateOwn) {
  (void)kind;
  HitValue = static_cast<std::uint16_t>(damage);
  HP = hp;
  MaxHP = static_cast<std::uint16_t>(maxHp);
  StrongHit = 0;
  if (IsOwn() && g_Role) {
    g_Role->SetLastDamage(damage);
    if (updateOwn) {
      OwnHpChanged(hp, true, static_cast<std::uint16_t>(maxHp));
    } else if (g_AutoItemForm) {
      g_AutoItemForm->TryAutoUse(g_Role->Hp, g_Role->MaxHp, 1);
    }
  }
  HitOn = 1;
  HitTime = GameClock::Now();
}

void Tcs_Man::ShowDamage(std::int32_t damage) {
  HitValue = static_cast<std::uint32_t>(damage);
  if (IsOwn() && g_Role) OwnHpChanged(std::int32_t{g_Role->Hp} - damage, false, 0);
  HitOn = 1;
  HitTime = GameClock::Now();
}

void Tcs_Man::ShowSplashHit(std::int16_t damage, std::int16_t hp, std::int16_t maxHp, bool updateOwn) {
  SplashValue = static_cast<std::uint16_t>(damage);
  HP = hp;
  MaxHP = static_cast<std::uint16_t>(maxHp);
  if (IsOwn() && g_Role) {
    g_Role->SetLastDamage(damage);
    if (updateOwn) {
      g_Role->Hp = static_cast<std::uint16_t>(hp < 0 ? 0 : hp);
      g_Role->SetMaxHp(static_cast<std::uint16_t>(maxHp));
    }
  }
  SplashLeft = GameRandom::Below(100) % 2 == 1 ? 1 : 0;
  SplashOn = 1;
  SplashTime = GameClock::Now();
}

void Tcs_Man::ShowMiss() {
  MissOn = 1;
  MissTime = GameClock::Now();
}

void Tcs_Man::ShowMultiHit(std::string& payload, bool withHp) {
  MultiHits = MultiHit_Read(payload, true);
  ComboTotal = 0;
  for (const TMultiHit& h : MultiHits) ComboTotal += h.Damage;
  if (withHp && IsOwn() && !MultiHits.empty()) OwnHpChanged(MultiHits.back().Hp, true, MultiHits.back().MaxHp);
  MultiOn = 1;
  MultiTime = GameClock::Now();
}

void Tcs_Man::SetStunPose(bool on) {
  Stunned = on ? 1 : 0;
  if (CRole* m = Mover()) m->HeldFrame = on ? 1 : 0;
}

void Tcs_Man::AddFollower(std::int32_t row, std::int32_t figure, const std::string& name) {
  RemoveFollower();
  Follower = new Tcs_Suite(row, Tcs_Suite::kCompanion, figure, 10, {X, Y}, Direction, name, this, 0, 0);
}

void Tcs_Man::RemoveFollower() {
  delete Follower;
  Follower = nullptr;
}

// ---- Tcs_ManManager ----

void Tcs_ManManager::ManAttacksMan(std::uint32_t attacker, std::uint32_t target, std::int32_t attackerX,
                                   std::int32_t attackerY, std::int32_t targetX, std::int32_t targetY) {
  Tcs_Man* a = ManById(attacker);
  Tcs_Man* t = ManById(target);
  const std::uint32_t own = g_Role ? g_Role->CharNo : 0;
  if (g_Role && attacker == own) {
    g_Role->MoverAction = 2;
    MoveManTo(t, targetX, targetY);
  } else if (g_Role && target == own) {
    MoveManTo(a, attackerX, attackerY);
    if (a && !a->Name.empty() && g_STalkForm2)
      g_STalkForm2->AddNoticeLine(kManAttackNotice, a->Name + std::string(kManAttacksYou), true);
  } else {
    MoveManTo(a, attackerX, attackerY);
    MoveManTo(t, targetX, targetY);
  }
  Act_RoleToRole(checked_cast<std::int32_t>(attacker), checked_cast<std::int32_t>(target), 0, true, 1);
}

void Tcs_ManManager::ManAttacksNpc(std::uint32_t attacker, std::uint16_t npcKey, std::int32_t x, std::int32_t y) {
  Tcs_Npc* npc = g_NpcManager ? g_NpcManager->NpcByKey(npcKey) : nullptr;
  if (!npc) return;
  npc->ClearAction();
  if (!g_Role || attacker != g_Role->CharNo) {
    if (Tcs_Man* a = ManById(attacker)) {
      MoveManTo(a, x, y);
      a->SetState(2);
    }
  }
  Act_RoleToNpc(checked_cast<std::int32_t>(attacker), npcKey, 0, true, 1);
}

void Tcs_ManManager::StopMan(std::uint32_t number) {
  if (Tcs_Man* m = ManById(number)) m->StopMoving();
}

void Tcs_ManManager::ShowHitOnMan(std::uint32_t number, std::int16_t damage, std::int16_t hp, std::int16_t maxHp) {
  if (Tcs_Man* m = ManById(number)) m->ShowHit(1, damage, hp, maxHp, true);
}

void Tcs_ManManager::ShowMissOnMan(std::uint32_t number) {
  if (Tcs_Man* m = ManById(number)) m->ShowMiss();
}

void Tcs_ManManager::FollowerLeaves(int slot, std::uint16_t key) {
  Tcs_Man* m = GetMan(slot);
  if (!m) return;
  if (m->General && m->General->Code == key) {
    delete m->General;
    m->General = nullptr;
  } else if (m->Follower) {
    delete m->Follower;
    m->Follower = nullptr;
  }
}

}  // namespace qel
