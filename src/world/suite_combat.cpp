// What the server's fight reports tell a general: hits, misses, stops, targets and placing.
#include <algorithm>

#include "common/checked.h"
#include "common/game_clock.h"
#include "render/map_view.h"
#include "render/role_arrays.h"
#include "world/combat_numbers.h"
#include "world/man.h"
#include "world/npc_manager.h"
#include "world/suite.h"

namespace qel {

namespace {

std::int32_t OwnerNumber(const Tcs_Suite& s) { return s.Owner ? checked_cast<std::int32_t>(s.Owner->CharId) : 0; }

}  // namespace

void Tcs_Suite::ShowHit(std::int32_t damage, std::int32_t hp) {
  damage = std::max(damage, 0);
  HitValue = static_cast<std::uint32_t>(damage);
  // The reported hit points; a hit larger than what the follower had leaves it at 0.
  if (hp > Hp) Hp = hp;
  Hp = Hp - damage < 0 && Hp != 0 ? 0 : hp;
  DigitPics = Numbers_Digits(3, HitValue);
  DigitsOn = 1;
  DigitsTime = GameClock::Now();
}

void Tcs_Suite::ShowMiss() {
  MissOn = 1;
  MissTime = GameClock::Now();
}

void Tcs_Suite::StopAction() {
  Target = nullptr;
  Chanting = 0;
  if (CRole* m = Mover()) m->SetAction(0);
}

void Tcs_Suite::SetTarget(TObject* target) { Target = target; }

void Tcs_Suite::StartChant(std::uint16_t spell) {
  Chanting = 1;
  ChantSpell = spell;
  ChantTime = GameClock::Now();
}

void Tcs_Suite::AttackNpc(std::uint16_t npcKey) {
  if (!Mover() || !g_NpcManager) return;
  const Tcs_Npc::TPoint32 p = g_NpcManager->GetNpcPos(npcKey);
  Act_FollowerToPoint(OwnerNumber(*this), p.X, p.Y, 0, true, 1);
}

void Tcs_Suite::MoveNearTarget(std::int32_t x, std::int32_t y) {
  PlaceAt(x, y);
  Act_FollowerToPoint(OwnerNumber(*this), x, y, 0, true, 1);
}

}  // namespace qel
