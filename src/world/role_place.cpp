// Map placement of the own character, its main mover, the ride-share relation and what it draws
// over the map.
#include "common/game_clock.h"
#include "gamebase/game_sets.h"
#include "media/chinese.h"
#include "media/plain_pic.h"
#include "net/msg_sender.h"
#include "render/map_load.h"
#include "render/map_view.h"
#include "render/role.h"
#include "render/role_arrays.h"
#include "render/walk_grid.h"
#include "shell/scene_ctrl.h"
#include "world/corpse.h"
#include "world/fresh_manager.h"
#include "world/gate_way_manager.h"
#include "world/loiter_npc_manager.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/npc_manager.h"
#include "world/npc_readers.h"
#include "world/role.h"
#include "world/staff_numbers.h"
#include "world/world_stage.h"

namespace qel {

namespace {

constexpr int kWorkshopScene = 12;
constexpr std::uint16_t kWorkFigure = 61001;
// 系統維護關閉倒數: / 秒
constexpr const char* kMaintenance = "\xA8t\xB2\xCE\xBA\xFB\xC5@\xC3\xF6\xB3\xAC\xAD\xCB\xBC\xC6: ";
constexpr const char* kSeconds = "\xAC\xED";
// The timed-effects panel keeps its top at least this low while the countdown shows.
constexpr int kCountdownBottom = 30;

}  // namespace

void Tcs_Role::EnterMapOfRecord() {
  if (World_MapEntry) World_MapEntry(MapNo);
}

void Tcs_Role::EnterPlace(TMapNumber map, std::uint16_t x, std::uint16_t y, std::uint8_t facing) {
  if (map / 100 == 49) {
    if (g_WalkGrid) g_WalkGrid->Clear();
    if (g_MsgSender) g_MsgSender->SendSceneCell(map % 100 / 10 + 1, map % 10 + 1);
    MazePending = 1;
  } else if (World_MapEntry) {
    World_MapEntry(map);
  }
  if (g_OwnMover) g_OwnMover->SetPos({x, y}, facing, 0);
  MapNo = map;
  PosX = x;
  PosY = y;
  Direction = facing & 7;
  InitMover();
  if (g_ArrayNpc) g_ArrayNpc->Clear();
  if (g_ArrayPet) g_ArrayPet->Clear();
  if (g_ArrayFollowNpc) g_ArrayFollowNpc->Clear();
  if (g_ArraySR) g_ArraySR->Clear();
  if (g_NpcManager) g_NpcManager->Clear();
  if (g_LoiterNpcManager) g_LoiterNpcManager->Clear();
  if (g_CorpseManager) g_CorpseManager->Clear();
  if (g_FreshManager) g_FreshManager->Clear();
  if (g_GateWayManager) g_GateWayManager->Armed = 1;
}

namespace {

// Costume steps 2 and 3: the server's costume on foot, the work figure in workshop scenes.
void ApplyCostume(Tcs_Role& r) {
  // The work figure belongs to the workshop scenes: a place of another kind gives the own look
  // back (the figure stayed on every later map, where it was drawn as nothing).
  const bool workshop = g_SceneCtrl && g_SceneCtrl->SceneType == kWorkshopScene;
  if (!workshop && r.Costume == kWorkFigure) r.Costume = 0;
  if (r.CostumeValue != 0 && r.Riding == 0) r.Costume = static_cast<std::uint16_t>(r.CostumeValue);
  if (workshop) r.Costume = kWorkFigure;
  if (g_OwnMover) g_OwnMover->SpriteCode = r.Costume;
}

void InitOwnMover(Tcs_Role& r, std::int32_t x, std::int32_t y, std::uint8_t lookMode) {
  if (!g_OwnMover) return;
  const std::int32_t looks[5] = {r.LookWord1, r.LookWord2, r.LookWord3, r.LookWord4, r.LookWord5};
  g_OwnMover->Init(&r, static_cast<std::int32_t>(r.CharNo), r.Costume, lookMode, 0, r.Speed, {x, y}, r.Riding,
                   r.CurrentPet, looks, r.MountMark);
  g_OwnMover->Banner = static_cast<std::int16_t>(r.MilitiaNo);
  // A fresh mover carries no figure look; the own man, once the appear list made him, keeps his.
  if (Tcs_Man* own = g_ManManager ? g_ManManager->GetOwnMan() : nullptr) own->SyncMoverLook();
  // A view that does not follow the character by itself is centred on it.
  if (g_GameSets && g_GameSets->FreeView() == 1) View_CenterOn(x, y);
}

}  // namespace

void Tcs_Role::InitMover() {
  std::uint8_t lookMode = 0;
  if (IsStaffSubId(CharNo)) {
    Costume = kStaffLook;
    lookMode = 4;
  }
  ApplyCostume(*this);
  InitOwnMover(*this, PosX, PosY, lookMode);
}

void Tcs_Role::InitMoverAt(std::int32_t x, std::int32_t y) {
  std::uint8_t lookMode = 0;
  if (IsStaffSubId(CharNo)) {
    Costume = kStaffLook;
    lookMode = 4;
  }
  InitOwnMover(*this, x, y, lookMode);
  PosX = x;
  PosY = y;
  ApplyCostume(*this);
}

void Tcs_Role::StopAndReport() {
  if (g_OwnMover) g_OwnMover->SetAction(0);
  if (g_MsgSender) g_MsgSender->SendWalkStep(PosX, PosY, true);
}

void Tcs_Role::SetRideShare(std::uint8_t role, std::int32_t partner) {
  RideShareRole = role;
  if (role == 2) FollowedMan = -1;
  FollowArg = partner;
  if (g_OwnMover) g_OwnMover->SetFollowTarget(role, partner);
}

void Tcs_Role::DrawOverlays() {
  if (MaintenanceLeft != 0) {
    const std::uint32_t elapsed = (GameClock::Now() - MaintenanceStamp) / 1000;
    if (MaintenanceLeft < elapsed) {
      MaintenanceLeft = 0;
    } else if (WorkPic && Chinese()) {
      const std::string text = kMaintenance + std::to_string(MaintenanceLeft - elapsed) + kSeconds;
      Chinese()->TextOutSmallToPic(350, 10, 0, 0xF800, 0xFFFF, 200, 24, text, *WorkPic, false);
    }
    if (MaintenanceLeft != 0 && Role_KeepStatePanelBelow) Role_KeepStatePanelBelow(kCountdownBottom);
  }
  const MapViewPoint view = MapView_Origin();
  DrawLevelUpMark(view.x, view.y);
}

void Tcs_Role::DrawPortrait(int x, int y, int set) { DrawCharacterLayers(x, y, PortraitLook, set); }

}  // namespace qel
