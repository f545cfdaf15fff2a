// The whole frame of a busy war map against the 20 ms tick: the battlefield's ground, four
// commanders of four units each in sight (the own army and three others, every unit drawn by the
// war-unit sprite draw in the depth-sorted pass with its overlays), 300 map animations and 50
// tracked missiles in flight, sixteen fires (four of them over everything), the commander's marker
// and help line, and the lighting pass into the back surface; the units and fires step every tick
// as the war map's update pass does. Beside it the
// update alone, and the peer: a plain memcpy of the frame's bytes (800 x 600 x 2). Run with
// --benchmark_repetitions=N --benchmark_enable_random_interleaving=true and read the medians.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "common/game_clock.h"
#include "media/cache_pic_db.h"
#include "media/custom_dx_draw.h"
#include "media/direct_draw_surface.h"
#include "media/mmx.h"
#include "media/plain_pic.h"
#include "media/plus_cache_pic_db.h"
#include "render/ai_path.h"
#include "render/grd_spell.h"
#include "render/mainrole.h"
#include "render/map_load.h"
#include "render/map_view.h"
#include "render/walk_grid.h"
#include "shell/engine_hooks.h"
#include "shell/map_ctrl.h"
#include "shell/scene_ctrl.h"
#include "demo_sprites.h"
#include "support/demo_map.h"
#include "support/headless.h"
#include "support/practice_war.h"
#include "support/temp_install.h"
#include "war/war_ctrl.h"
#include "war/war_fires.h"
#include "war/war_man_manager.h"
#include "war/war_role.h"
#include "world/role.h"

namespace {

using namespace qel;
using War = test::PracticeWar;
using test::WorldMessage;

constexpr int kW = 800, kH = 600;
constexpr int kAnimations = 300, kMissiles = 50, kFires = 16;

struct BusyWar {
  BusyWar() {
    EngineHooks_Install();
    for (auto& [path, data] : test::DemoMap_Files()) install.Write(path, data);
    for (auto& [path, data] : test::PracticeWar_InstallFiles()) install.Write(path, data);
    for (auto& [path, data] : demo::DemoSpriteFiles()) install.Write(path, data);
    test::UseDummyDrivers();
    dxDraw.Initialize();
    CachePic_Install(std::make_unique<Twb_CachePicDB>("pic\\", dxDraw, false, 1 << 22));
    mainrole = std::make_unique<Tmainrole>();
    g_Mainrole = mainrole.get();
    MapGrids_Create();
    PathSearch_Create();
    Pic_CreateScreenPics();
    cache = std::make_unique<Twb_PlusCachePicDB>(nullptr);
    g_PlusCachePicDB = cache.get();
    g_SceneCtrl = &scene;
    role.CharNo = 777;
    g_Role = &role;
    map = std::make_unique<Tcs_MapCtrl>(*cache);
    g_MapCtrl = map.get();
    ctrl = std::make_unique<Tcs_WarCtrl>();
    g_WarCtrl = ctrl.get();
    g_WarRole = &commander;
    g_WarManManager = &armies;
    std::string entry = War::EnterWarMap().payload.substr(1);
    ctrl->EnterWarMap(entry);
    // Four armies of four units in the view at (0, 0): the own one and three others.
    auto army = [](std::int32_t x, std::int32_t y) {
      std::array<War::Unit, 4> units{};
      for (int i = 0; i < 4; ++i)
        units[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(1 + i), static_cast<std::uint16_t>(2000 + 1500 * i),
                                              x + (i % 2) * 80, y + (i / 2) * 70};
      return units;
    };
    Handle(War::OwnArmy(11, "Me", army(100, 100)));
    Handle(War::Army(14, 9001, "A", army(450, 100)));
    Handle(War::Army(24, 9002, "B", army(100, 350)));
    Handle(War::Army(25, 9003, "C", army(450, 350)));
    // Every unit walks.
    std::mt19937 rng(7);
    for (int n = 1; n <= 4; ++n) {
      Tcs_WarUnit* own = commander.Unit(n);
      own->SetAction(1);
      own->MoveTo(own->X + 200, own->Y + 100);
      for (int slot = 1; slot <= 3; ++slot) {
        Tcs_WarUnit* u = armies.Slot(slot)->Unit(n);
        u->SetAction(1);
        u->MoveTo(u->X - 200, u->Y + 100);
      }
    }
    for (int i = 0; i < kAnimations; ++i)
      ctrl->AddMapAnimation(demo::kDemoEffectCode, 100, 0, "", 200, 1, static_cast<int>(rng() % kW),
                            static_cast<int>(rng() % kH), 0, 1);
    for (int i = 0; i < kMissiles; ++i)
      ctrl->LaunchMissile(static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(rng() % kW),
                          static_cast<std::uint16_t>(rng() % kH), static_cast<std::uint16_t>(rng() % kW),
                          static_cast<std::uint16_t>(rng() % kH), 8, i % 2 ? 7 : 1, 1);
    // Fires in view: big fires among the units and a few over everything.
    for (int i = 0; i < kFires; ++i) {
      const auto x = static_cast<std::int32_t>(rng() % kW), y = static_cast<std::int32_t>(rng() % kH);
      if (i % 4 == 3)
        ctrl->Fires->AddTopFire(i + 1, x, y, 4);
      else
        ctrl->Fires->AddFire(i + 1, x, y, 1);
    }
    back.SetSize(kW, kH);
  }
  void Handle(const WorldMessage& m) { ctrl->HandleWarMessage(m.payload); }

  void Tick() {
    clock += 20;
    GameClock::Set(clock);
    map->UpdateWarMap();
  }
  void Draw() {
    cache->FrameStep();
    Mmx_FillScreenRows(WorkPic->Pixels(), 0, kH);
    const MapViewPoint o = View_GetOrigin();
    g_GrdSpell->DrawGround(o.x, o.y);
    map->DrawWarMap();
    scene.ApplyLight(ctrl->LightLevel);
    TDDSurfaceLock lock;
    back.Lock(lock);
    Mmx_LightPass565(WorkPic->Pixels(), lock.Bits, LightMapPic->Pixels(), lock.Pitch, kH, 0);
    back.Unlock();
  }

  test::TempInstall install;
  TCustomDXDraw dxDraw;
  std::uint32_t clock = 1000;
  Tcs_SceneCtrl scene;
  Tcs_Role role;
  std::unique_ptr<Twb_PlusCachePicDB> cache;
  std::unique_ptr<Tcs_MapCtrl> map;
  std::unique_ptr<Tcs_WarCtrl> ctrl;
  Tcs_WarRole commander;
  Tcs_WarManManager armies;
  TDirectDrawSurface back;
  std::unique_ptr<Tmainrole> mainrole;
};

BusyWar& Scene() {
  static BusyWar scene;
  return scene;
}

void BM_WarFrame_Whole(benchmark::State& state) {
  BusyWar& s = Scene();
  for (auto _ : state) {
    s.Tick();
    s.Draw();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_WarFrame_Whole)->Unit(benchmark::kMicrosecond);

void BM_WarFrame_UpdateOnly(benchmark::State& state) {
  BusyWar& s = Scene();
  for (auto _ : state) {
    s.Tick();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_WarFrame_UpdateOnly)->Unit(benchmark::kMicrosecond);

void BM_WarFrame_PeerMemcpy(benchmark::State& state) {
  std::vector<std::uint16_t> a(kW * kH, 1), b(kW * kH);
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), a.size() * 2);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_WarFrame_PeerMemcpy)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
