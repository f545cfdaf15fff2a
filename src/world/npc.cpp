#include "world/corpse.h"
#include "world/npc.h"

#include <algorithm>

#include "common/checked.h"
#include "common/game_clock.h"
#include "gamebase/game_sets.h"
#include "render/map_size.h"
#include "render/role_arrays.h"
#include "ui/menu_handler.h"
#include "world/fresh_manager.h"
#include "world/man_manager.h"
#include "world/npc_readers.h"
#include "world/role.h"

namespace qel {

namespace {

// Speed classes 1..5: normal and slowed speed.
constexpr std::uint8_t kSpeeds[5][2] = {{10, 8}, {12, 9}, {15, 12}, {20, 16}, {8, 6}};

// NPCs use sub-kind 1 in the NPC mover array.
constexpr std::uint8_t kMoverKind = 1;

}  // namespace

std::uint8_t Npc_SpeedOfClass(int speedClass, bool slowed) {
  if (speedClass < 1 || speedClass > 5) return 0;
  return kSpeeds[speedClass - 1][slowed ? 1 : 0];
}

Tcs_Npc::Tcs_Npc() {
  const std::uint32_t now = GameClock::Now();
  ReactionStamp = LastSpeechStamp = now;
  FloatStamp = HitStamp = SplashStamp = MultiStamp = MissStamp = now;
}

Tcs_Npc::~Tcs_Npc() {
  // The window manager forgets the object through the object-freed hook of TObject.
  if (g_Role) g_Role->ForgetObject(this);
  if (g_ManManager) g_ManManager->ForgetObject(this);
  if (g_FreshManager) g_FreshManager->ForgetObject(this);
  if (g_CorpseManager) g_CorpseManager->ForgetObject(this);
}

std::string Tcs_Npc::GetName() const {
  if (Kind < 1 || Kind > 3) return {};
  return NpcTable_GetName(TableNumber(), Kind);
}

bool Tcs_Npc::IsFightable() const {
  const int category = Kind >= 1 && Kind <= 3 ? NpcTable_GetCategory(TableNumber(), Kind) : 0;
  return category == 1 || category == 5 || category == 6;
}

std::int32_t Tcs_Npc::GetLightKind() const {
  const std::int32_t light = NpcTable_GetLightKind(static_cast<std::int32_t>(Key), 1);
  return light == 0 ? 0 : light + 4;
}

std::uint8_t Tcs_Npc::ApplyNormalSpeed() {
  const int speedClass = Kind >= 1 && Kind <= 3 ? NpcTable_GetSpeedClass(TableNumber(), Kind) : 0;
  if (const std::uint8_t s = Npc_SpeedOfClass(speedClass, false)) Speed = s;
  return Speed;
}

std::uint8_t Tcs_Npc::ApplySlowSpeed() {
  const int speedClass = Kind >= 1 && Kind <= 3 ? NpcTable_GetSpeedClass(TableNumber(), Kind) : 0;
  if (const std::uint8_t s = Npc_SpeedOfClass(speedClass, true)) Speed = s;
  return Speed;
}

void Tcs_Npc::ApplyMoveMode() {
  const int mode = Kind >= 1 && Kind <= 3 ? NpcTable_GetMoveMode(TableNumber(), Kind) : 0;
  if (mode == 1) {
    ClearAction();
  } else if (mode == 2) {
    StartWander();
  }
}

CNpc* Tcs_Npc::Mover() const { return g_ArrayNpc && MoverIndex >= 0 ? g_ArrayNpc->At(MoverIndex) : nullptr; }

void Tcs_Npc::RegisterMover() {
  if (!g_ArrayNpc) return;
  // The mover walks 3 slower than the NPC's speed, but never below 1: a mover of speed 0 or less
  // would never reach its next point.
  MoverIndex = g_ArrayNpc->AddOrUpdate(this, checked_cast<std::int32_t>(Key), static_cast<std::int16_t>(HomeCityCode),
                                       kMoverKind, 0, Facing, 0, {Home.X, Home.Y}, std::max(Speed - 3, 1), Appearance);
  SyncMover();
}

void Tcs_Npc::SyncMover() {
  CNpc* m = Mover();
  if (!m) return;
  m->Direction = Facing & 7;
  m->SmallFlag = NpcTable_GetAltSprite(TableNumber(), Kind);
  m->Pickable = 1;
}

void Tcs_Npc::Update() {
  if (MoverIndex >= 0) {
    CNpc* m = Mover();
    if (!m) return;
    TPathPoint p = m->GetPos();
    // A mover that left the map goes back to the NPC's home.
    if (p.x > Map_PixelWidth() || p.y > Map_PixelHeight()) {
      m->SetPos({Home.X, Home.Y}, 4, 0);
      p = m->GetPos();
    }
    X = p.x;
    Y = p.y;
    Facing = m->Direction;
  }
  WanderStep();
  // The voice of the table at the first frame of an attack, within hearing range; a frame shown
  // over several ticks speaks once.
  if (const CNpc* m = MoverIndex >= 0 ? Mover() : nullptr) {
    const bool speaks = (m->Action == 2 || m->Action == 3) && m->Frame == 1;
    if (speaks && !VoiceSpoken && g_GameSets && g_GameSets->NpcVoices() && g_Role)
      g_Role->PlayNpcVoiceAt(NpcTable_GetVoice(TableNumber(), Kind), X, Y);
    VoiceSpoken = speaks ? 1 : 0;
  }
  if (ChaseTarget && static_cast<std::int64_t>(GameClock::Now() - ChaseStamp) > ChaseInterval) {
    ChaseStep();
    ChaseStamp = GameClock::Now();
  }
  if (SlowUntil != 0 && static_cast<std::int32_t>(GameClock::Now() - SlowUntil) > 0) {
    Slowed = 0;
    SlowUntil = 0;
    RestoreSpeed();
    if (CNpc* m = Mover()) m->SetSpeed(Speed);
  }
}

}  // namespace qel
