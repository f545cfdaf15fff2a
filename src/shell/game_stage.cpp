#include "shell/game_stage.h"

#include <algorithm>

#include "common/checked.h"
#include "media/cache_pic_db.h"
#include "media/direct_draw_surface.h"
#include "media/mmx.h"
#include "media/plain_pic.h"
#include "media/plus_cache_pic_db.h"
#include "render/area_light.h"
#include "shell/map_ctrl.h"
#include "shell/scene_ctrl.h"
#include "shell/weather_ctrl.h"
#include "world/gate_way_manager.h"
#include "world/ground_item.h"
#include "world/man_manager.h"
#include "world/player_manager.h"
#include "world/role.h"

namespace qel {

namespace {
template <typename T>
void Install(std::unique_ptr<T>& owned, T*& global) {
  owned = std::make_unique<T>();
  global = owned.get();
}
template <typename T>
void Uninstall(std::unique_ptr<T>& owned, T*& global) {
  if (global == owned.get()) global = nullptr;
  owned.reset();
}
}  // namespace

void TGameStage::Assemble(std::int32_t accountNumber) {
  // 1. The item icon cache is made with the display's surfaces of the game stage.
  // 2. The scene controller, reset.
  Install(scene_, g_SceneCtrl);
  // 3. The own character with the account.
  Install(role_, g_Role);
  role_->CharacterNumber = accountNumber;
  // 4.-6. The shared picture ids, the treasure boxes and the world map join with their owners.
  // 7. The world managers, the map control (with the map objects), the gateways, the ground items,
  // the weather controller.
  Install(players_, g_PlayerManager);
  Install(men_, g_ManManager);
  if (g_PlusCachePicDB) {
    mapCtrl_ = std::make_unique<Tcs_MapCtrl>(*g_PlusCachePicDB);
    g_MapCtrl = mapCtrl_.get();
  }
  Install(gateways_, g_GateWayManager);
  Install(groundItems_, g_GroundItemManager);
  Install(weather_, g_WeatherCtrl);
  // 8. The per-character settings file is loaded by the game manager.
  // 9. The light handler over the window picture cache; the mini-game controller, the work sites,
  // the corpses and the war objects join with their owners.
  light_ = std::make_unique<TAreaLightHandle>(CachePicDB());
  g_AreaLightHandle = light_.get();
}

TGameStage::TGameStage() = default;

TGameStage::~TGameStage() {
  if (g_AreaLightHandle == light_.get()) g_AreaLightHandle = nullptr;
  Uninstall(weather_, g_WeatherCtrl);
  Uninstall(groundItems_, g_GroundItemManager);
  Uninstall(gateways_, g_GateWayManager);
  if (g_MapCtrl == mapCtrl_.get()) g_MapCtrl = nullptr;
  mapCtrl_.reset();
  Uninstall(men_, g_ManManager);
  Uninstall(players_, g_PlayerManager);
  Uninstall(role_, g_Role);
  Uninstall(scene_, g_SceneCtrl);
}

void TGameStage::Draw(TDirectDrawSurface& back) {
  if (!WorkPic || !LightMapPic || !WorkPic->Pixels() || !LightMapPic->Pixels()) return;
  Mmx_FillScreenRows(WorkPic->Pixels(), 0, 600);
  if (g_SceneCtrl) g_SceneCtrl->Draw();
  TDDSurfaceLock lock;
  if (!back.Lock(lock)) return;
  const int rows = std::min(600, back.Height());
  if (back.Width() >= 800) {
    const auto ambient = checked_cast<std::uint16_t>(g_SceneCtrl ? g_SceneCtrl->Ambient : 0);
    Mmx_LightPass565(WorkPic->Pixels(), lock.Bits, LightMapPic->Pixels(), lock.Pitch, rows, ambient);
  }
  back.Unlock();
  // The small map and the war overlay draw here (outside the mini-game and betting scenes) as
  // they join the build.
}

}  // namespace qel
