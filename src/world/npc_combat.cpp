// The NPC side of the server's NPC lists and fight reports: table and random NPCs, chase targets
// and placing by key, hits, misses and death.
#include <string>

#include "common/checked.h"
#include "common/game_clock.h"
#include "common/game_random.h"
#include "net/msg_fields.h"
#include "panels/stalk_form2.h"
#include "render/map_view.h"
#include "render/role_arrays.h"
#include "render/walk_grid.h"
#include "shell/game_sets.h"
#include "shell/scene_ctrl.h"
#include "shell/shell_globals.h"
#include "world/fresh_manager.h"
#include "world/man_manager.h"
#include "world/npc_manager.h"
#include "world/npc_readers.h"
#include "world/role.h"

namespace qel {

namespace {

// "正在攻擊你"
constexpr std::string_view kAttacksYou = "\xA5\xBF\xA6" "b\xA7\xF0\xC0\xBB\xA7" "A";
// The chat notice kind of an NPC's attack on the own character.
constexpr int kNpcAttackNotice = 14;

// The five effects of a hit reaction and of a death, and whether each is blended.
constexpr std::uint32_t kHitEffects[5] = {50005, 50038, 50035, 55004, 56011};
constexpr std::uint8_t kHitEffectBlended[5] = {0, 1, 1, 1, 1};
// The frame pace of the effects started on NPCs.
constexpr std::uint8_t kNpcEffectFrameMs = 130;

// Where NPCs may be attacked, their points lie on free walk cells.
void SnapForScene(std::int32_t& x, std::int32_t& y) {
  if (g_WalkGrid && g_SceneCtrl && g_SceneCtrl->CanAttackNpcs()) Grid_SnapToFreeCell(x, y, true, false, true, false);
}

}  // namespace

// ---- Tcs_Npc ----

void Tcs_Npc::SetTarget(TObject* target, std::uint8_t kind, std::uint32_t number) {
  ChaseTarget = target;
  TargetKind = kind;
  TargetNumber = number;
  ClearAction();
  ActionState = 2;
  ChaseStamp = GameClock::Now();
  ChaseInterval = 500;
  ChaseState = 1;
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
  if (CNpc* m = Mover()) m->SetSpeed(Speed > 3 ? Speed - 3 : 1);
}

void Tcs_Npc::StartWander() {
  Wandering = 1;
  WanderStamp = GameClock::Now();
  ActionState = 1;
}

void Tcs_Npc::StopAction() {
  if (ChaseTarget) {
    ChaseState = 1;
    return;
  }
  if (CNpc* m = Mover()) m->SetAction(0);
  ApplyMoveMode();
}

void Tcs_Npc::PlaceAt(std::int32_t x, std::int32_t y) {
  CNpc* m = Mover();
  if (!m) return;
  SnapForScene(x, y);
  m->PlaceAtKeepFacing(checked_cast<std::uint16_t>(x), checked_cast<std::uint16_t>(y));
  const TPathPoint p = m->GetPos();
  X = p.x;
  Y = p.y;
}

void Tcs_Npc::WalkStraightTo(std::int32_t x, std::int32_t y) {
  if (CNpc* m = Mover()) m->WalkStraightTo({checked_cast<std::uint16_t>(x), checked_cast<std::uint16_t>(y)});
}

void Tcs_Npc::ShowHit(int kind, std::uint16_t damage, std::int32_t hp, std::int32_t maxHp, bool hpGiven) {
  if (CNpc* m = Mover(); m && m->Frame > 0) {
    m->Frame = 0;
    if (m->Action == 1) m->PauseCounter = 5;
  }
  (void)kind;  // the kind chooses the style of the floating number
  HitValue = damage;
  NextHitEmphasised = 0;
  if (hpGiven) {
    if (Hp == 0 || Hp >= hp)
      Hp = hp;
    else if (maxHp != 0 && maxHp / 2 > Hp && maxHp / 2 < hp)
      Hp = hp;
    MaxHp = maxHp;
  }
  HitShown = 1;
  HitStamp = GameClock::Now();
  StartHitReaction();
  if (Hp > 0) ShowHpBar();
}

void Tcs_Npc::ShowDamage(std::int32_t damage, std::int32_t hp, bool hpGiven) {
  HitValue = static_cast<std::uint32_t>(damage);
  NextHitEmphasised = 0;
  if (hpGiven) Hp = hp;
  HitShown = 1;
  HitStamp = GameClock::Now();
}

void Tcs_Npc::ShowSplashHit(std::int32_t damage, std::int32_t hp, std::int32_t maxHp, bool hpGiven) {
  SplashValue = static_cast<std::uint32_t>(damage);
  if (hpGiven) {
    Hp = hp;
    MaxHp = maxHp;
  }
  SplashDrift = GameRandom::Below(100) % 2 == 1 ? 1 : 0;
  SplashShown = 1;
  SplashStamp = GameClock::Now();
}

void Tcs_Npc::ShowMultiHit(std::string& payload) {
  MultiHits = MultiHit_Read(payload, false);
  if (!MultiHits.empty()) MaxHp = MultiHits.back().MaxHp;
  MultiShown = 1;
  MultiStamp = GameClock::Now();
}

void Tcs_Npc::ShowMiss() {
  MissShown = 1;
  MissStamp = GameClock::Now();
}

void Tcs_Npc::ShowHpBar() {
  HpBarOn = 1;
  HpBarStamp = GameClock::Now();
  HpBarDuration = 500;
}

void Tcs_Npc::StartHitReaction() {
  const std::uint32_t pick = GameRandom::Below(5);
  ReactionOn = 1;
  ReactionEffect = kHitEffects[pick];
  ReactionBlend = kHitEffectBlended[pick];
  ReactionFrame = 0;
  ReactionMode = 3;
  ReactionFacing = GetDirection();
  ReactionStamp = GameClock::Now();
}

void Tcs_Npc::PlayDeath() {
  // Without an owner the burst stays where the NPC fell (type 10) until its last frame.
  const auto effect = static_cast<std::int32_t>(kHitEffects[GameRandom::Below(5)]);
  if (g_FreshManager) g_FreshManager->StartEffect(effect, nullptr, nullptr, 0, 10, X, Y, kNpcEffectFrameMs, 0, 0, 1);
}

void Tcs_Npc::StartEffect(std::int32_t effect, std::int32_t option, bool keepStyle) {
  if (effect <= 0) return;
  if (g_FreshManager)
    g_FreshManager->StartEffect(effect, this, nullptr, 0, 7, 0, 0, kNpcEffectFrameMs, static_cast<std::uint8_t>(option), 0, 1);
  if (!keepStyle) NextHitEmphasised = 1;
}

// ---- Tcs_NpcManager ----

namespace {

// A slot for a key: the NPC's own, or a new NPC in a free slot (RangeError when none is free).
Tcs_Npc& SlotFor(std::array<std::unique_ptr<Tcs_Npc>, Tcs_NpcManager::kSlots>& slots, Tcs_NpcManager& m,
                 std::uint16_t key) {
  int slot = m.FindNpcByKey(key);
  if (slot < 0) {
    slot = m.FindFreeSlot();
    if (slot < 0) throw RangeError("NPC table full");
    if (slot == m.HighWater) ++m.HighWater;
    ++m.Count;
    slots[static_cast<std::size_t>(slot)] = std::make_unique<Tcs_Npc>();
  }
  return *slots[static_cast<std::size_t>(slot)];
}

}  // namespace

namespace {

// The values of a table (kind 2) or random (kind 3) NPC; its mover is registered again.
void FillTableNpc(Tcs_Npc& npc, std::uint16_t key, std::uint16_t record, std::uint8_t kind, std::int32_t x,
                  std::int32_t y) {
  npc.Key = key;
  npc.TypeId = record;
  SnapForScene(x, y);
  npc.Home = {x, y};
  npc.X = x;
  npc.Y = y;
  npc.Kind = kind;
  npc.Appearance = NpcTable_GetAppearance(record, kind);
  npc.Facing = kind == 3 ? 5 : NpcTable_GetFacing(record, kind);
  npc.ApplyNormalSpeed();
  npc.RegisterMover();
  npc.SyncMover();
  npc.ApplyMoveMode();
  npc.SpecialName = NpcTable_GetSpecialName(record, kind) == 1 ? 1 : 0;
}

}  // namespace

int Tcs_NpcManager::AddTableNpc(std::uint16_t key, std::uint16_t record, std::int32_t x, std::int32_t y,
                                std::int32_t mapNo) {
  if (!g_Role || mapNo != g_Role->MapNo) return -1;
  FillTableNpc(SlotFor(Slots, *this, key), key, record, 2, x, y);
  return FindNpcByKey(key);
}

int Tcs_NpcManager::AddRandomNpc(std::uint16_t key, std::uint16_t record, std::int32_t x, std::int32_t y) {
  FillTableNpc(SlotFor(Slots, *this, key), key, record, 3, x, y);
  return FindNpcByKey(key);
}

void Tcs_NpcManager::SetServerState(std::uint32_t key, std::uint8_t state) {
  if (Tcs_Npc* n = NpcByKey(key)) n->ServerState = state;
}

void Tcs_NpcManager::StopNpc(std::uint32_t key) {
  if (Tcs_Npc* n = NpcByKey(key)) n->StopAction();
}

void Tcs_NpcManager::PlaceNpc(std::uint32_t key, std::int32_t x, std::int32_t y) {
  if (Tcs_Npc* n = NpcByKey(key)) n->PlaceAt(x, y);
}

void Tcs_NpcManager::NpcAttacks(std::uint32_t key, std::uint32_t target, std::int32_t targetX, std::int32_t targetY,
                                std::int32_t npcX, std::int32_t npcY) {
  Tcs_Npc* npc = NpcByKey(key);
  if (!npc) return;
  const std::string name = npc->GetName();
  npc->ClearAction();
  if (g_Role && target == g_Role->CharNo) {
    if (npcX != 0 && npcY != 0 && !g_Role->InReach(npc->X, npc->Y)) npc->PlaceAt(npcX, npcY);
    npc->ChaseState = 2;
    if (!name.empty() && g_STalkForm2) g_STalkForm2->AddNoticeLine(kNpcAttackNotice, name + std::string(kAttacksYou), true);
  } else {
    if (npcX != 0 && npcY != 0) npc->PlaceAt(npcX, npcY);
    if (Tcs_Man* man = g_ManManager ? g_ManManager->GetMan(g_ManManager->FindManById(target)) : nullptr) {
      man->X = targetX;
      man->Y = targetY;
      man->ClearMoverQueue();
      man->PlaceMover(targetX, targetY);
      if (man->MoverAction == 2) Act_RoleToNpc(checked_cast<std::int32_t>(target), static_cast<std::int32_t>(key), 0, true, 1);
    }
  }
  Act_NpcToRole(static_cast<std::int32_t>(key), static_cast<std::int32_t>(target), 0, true, 1);
}

void Tcs_NpcManager::NpcAttacksNpc(std::uint32_t key, std::uint32_t targetKey) {
  if (!NpcByKey(key)) return;
  Act_NpcToNpc(static_cast<std::int32_t>(key), static_cast<std::int32_t>(targetKey), 0, true, 1);
}

void Tcs_NpcManager::ShowHitOnNpc(std::uint32_t key, std::uint16_t damage, std::int32_t hp, std::int32_t maxHp) {
  if (Tcs_Npc* n = NpcByKey(key)) n->ShowHit(2, damage, hp, maxHp, true);
}

void Tcs_NpcManager::ShowMissOnNpc(std::uint32_t key) {
  if (Tcs_Npc* n = NpcByKey(key)) n->ShowMiss();
}

void Tcs_NpcManager::KillNpc(std::uint32_t key) {
  Tcs_Npc* npc = NpcByKey(key);
  if (!npc) return;
  npc->PlayDeath();
  if (Shell().ContentLevel >= 3 && g_Role && g_GameSets && g_Role->InHearingRange(npc->X, npc->Y))
    g_GameSets->PlaySound(std::to_string(npc->Appearance) + "-d");
  RemoveNpc(key);
}

}  // namespace qel
