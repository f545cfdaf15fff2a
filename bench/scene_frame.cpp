// The whole frame of a busy map scene against the 20 ms tick: a full screen of the demo map's
// ground through the tile cache, 300 up-objects in and around the view, 200 player characters of
// the demo figures (every class and figure kind, standing or walking, each a body, clothes and
// hair layer over its ground shadow, drawn by the layered character draw through the sprite
// database with its kept renders) and 50 effects (the demo effect through the effect tables), all
// in the depth-sorted pass; the lighting pass into the back surface and the weather particles.
// The figures step their frames every third frame, as the 66 ms character step does under the
// 20 ms tick. Beside it each pass alone (the figures' share is the sorted pass with them less the
// pass without them), and the peer: a plain memcpy of the frame's bytes (800 x 600 x 2). Run
// with --benchmark_repetitions=N --benchmark_enable_random_interleaving=true and read the
// medians.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "bench_main.h"
#include "common/byte_io.h"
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
#include "render/role.h"
#include "render/role_arrays.h"
#include "render/up_obj.h"
#include "render/walk_grid.h"
#include "render/youki_manager.h"
#include "shell/engine_hooks.h"
#include "shell/map_ctrl.h"
#include "shell/scene_ctrl.h"
#include "demo_sprites.h"
#include "demo_weather.h"
#include "support/demo_map.h"
#include "support/headless.h"
#include "support/temp_install.h"
#include "world/role.h"

namespace {

using namespace qel;

constexpr int kW = 800, kH = 600;
constexpr int kObjects = 300, kFigures = 200, kEffects = 50;

struct BusyScene {
  BusyScene() {
    // The game's answers to the engine (the figure drawer among them), as the client installs them.
    EngineHooks_Install();
    std::mt19937 rng(7);
    std::vector<std::pair<std::string, std::pair<int, int>>> objects;
    const char* names[] = {"house.bmp", "tree.bmp", "fire.bmp", "rock.bmp", "lamp.bmp"};
    for (int i = 0; i < kObjects; ++i)
      objects.push_back({names[rng() % 5], {static_cast<int>(rng() % 1000) - 100, static_cast<int>(rng() % 800) - 100}});
    for (auto& [path, data] : test::DemoMap_Files()) {
      if (path == "Map/demo.mrg") continue;
      install.Write(path, data);
    }
    char entry[16];
    std::snprintf(entry, sizeof entry, "%.5d", test::DemoMapInfo::kMapNumber);
    install.Write("Map/demo.mrg", MapArchive(entry, test::DemoMap_EntryWith(objects)));

    for (auto& [path, data] : demo::DemoSpriteFiles()) install.Write(path, data);
    // The weather pictures through the window picture cache, over a display of SDL's dummy driver.
    install.Write("pic/weather01.mrg", demo::DemoWeatherArchive());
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
    g_Role = &role;
    map = std::make_unique<Tcs_MapCtrl>(*cache);
    g_MapCtrl = map.get();
    map->EnterMap(test::DemoMapInfo::kMapNumber);
    g_OwnMover->SetPos({400, 300}, 4, 0);
    for (int i = 0; i < kFigures; ++i) {
      const int slot = g_ArrayRole->AddOrUpdate(nullptr, 1000 + i, 1,
                                                {static_cast<int>(20 + rng() % 760), static_cast<int>(40 + rng() % 540)}, 4, 0);
      CRole& m = *g_ArrayRole->At(slot);
      m.LookClass = (1 + i % 4) * 10 + 1 + (i / 4) % 6;  // figure kind 1..4, class 1..6
      m.SetPos(m.GetPos(), static_cast<std::uint8_t>(i % 8), static_cast<std::uint8_t>(i % 2));
      m.Frame = static_cast<std::uint8_t>(rng() % 8);
    }
    for (int i = 0; i < kEffects; ++i) {
      const int slot = g_ArrayNpc->AddOrUpdate(nullptr, 3000 + i, 0, 1, 0, 0, 0,
                                               {static_cast<int>(40 + rng() % 720), static_cast<int>(60 + rng() % 500)},
                                               4, demo::kDemoEffectCode);
      CRole& m = *g_ArrayNpc->At(slot);
      m.SetPos(m.GetPos(), 0, 1);
      m.Frame = static_cast<std::uint8_t>(rng() % 8);
    }
    map->UpdateMap();
    g_YoukiManager = &particles;
    particles.Start(1);
    for (int i = 0; i < 500; ++i) Particles();  // a full volley in the air
    back.SetSize(kW, kH);
  }

  static Bytes MapArchive(const char* name, const Bytes& entry) {
    ByteWriter w;
    w.I32(1);
    w.I32(static_cast<std::int32_t>(std::strlen(name)));
    w.I32(static_cast<std::int32_t>(entry.size()));
    w.I32(0);
    w.I32(0);
    w.U8(0);
    w.Append(std::string(name));
    w.Append(entry);
    return w.Take();
  }

  void Ground() {
    // Every drawn frame advances the map picture cache first, as the game manager's draw does.
    cache->FrameStep();
    Mmx_FillScreenRows(WorkPic->Pixels(), 0, kH);
    const MapViewPoint o = View_GetOrigin();
    g_GrdSpell->DrawGround(o.x, o.y);
  }
  // The passes below and above and the depth-sorted pass; with figures, every character and
  // effect in view is entered and drawn by its own draw.
  void UpObjectsAndSort(bool figures) {
    cache->FrameStep();
    const MapViewPoint o = View_GetOrigin();
    CUpObj& up = *g_UpObj;
    up.DrawPass(o.x, o.y, 400, 300, 400, 300, 0);
    up.BuildSortList(o.x, o.y);
    up.AddSort_Role(g_OwnMover);
    if (figures) {
      const TRect view = View_GetRect();
      for (int s = 0; s < CArrayRole::kSlots; ++s)
        if (CRole* m = g_ArrayRole->At(s); m && m->InView(view)) up.AddSort_Role(m);
      for (int s = 0; s < CArrayNpc::kSlots; ++s)
        if (CNpc* m = g_ArrayNpc->At(s); m && m->InView(view)) up.AddSort_Npc(m);
    }
    up.DrawSorted(o.x, o.y, 400, 300, 400, 300);
    up.DrawPass(o.x, o.y, 400, 300, 400, 300, 2);
  }
  // The 66 ms character step: every third frame each figure shows its next frame (the draws wrap
  // it at the cycle's end).
  void StepFigures() {
    if (++frameCounter % 3 != 0) return;
    for (int s = 0; s < CArrayRole::kSlots; ++s)
      if (CRole* m = g_ArrayRole->At(s)) ++m->Frame;
    for (int s = 0; s < CArrayNpc::kSlots; ++s)
      if (CRole* m = g_ArrayNpc->At(s)) ++m->Frame;
  }
  void Lighting() {
    scene.ApplyLight(48);
    TDDSurfaceLock lock;
    back.Lock(lock);
    Mmx_LightPass565(WorkPic->Pixels(), lock.Bits, LightMapPic->Pixels(), lock.Pitch, kH, 0);
    back.Unlock();
  }
  // The arrows of a volley on the 20 ms clock.
  void Particles() {
    clock += 20;
    GameClock::Set(clock);
    particles.Tick();
    particles.Draw();
  }

  test::TempInstall install;
  TCustomDXDraw dxDraw;
  std::uint32_t clock = 1000;
  Tcs_SceneCtrl scene;
  Tcs_Role role;
  std::unique_ptr<Twb_PlusCachePicDB> cache;
  std::unique_ptr<Tcs_MapCtrl> map;
  Tk_YoukiManager particles;
  TDirectDrawSurface back;
  std::unique_ptr<Tmainrole> mainrole;
  unsigned frameCounter = 0;
};

BusyScene& Scene() {
  static BusyScene scene;
  return scene;
}

void BM_SceneFrame_Whole(benchmark::State& state) {
  BusyScene& s = Scene();
  for (auto _ : state) {
    s.StepFigures();
    s.Ground();
    s.UpObjectsAndSort(true);
    s.Particles();
    s.Lighting();
    benchmark::ClobberMemory();
  }
  state.counters["sorted"] = g_UpObj->SortCount();
  state.counters["particles"] = g_YoukiManager->Live;
}
BENCHMARK(BM_SceneFrame_Whole)->Unit(benchmark::kMicrosecond);

void BM_ScenePass_Ground(benchmark::State& state) {
  for (auto _ : state) Scene().Ground();
}
BENCHMARK(BM_ScenePass_Ground)->Unit(benchmark::kMicrosecond);

void BM_ScenePass_UpObjectsAndSort(benchmark::State& state) {
  for (auto _ : state) Scene().UpObjectsAndSort(false);
}
BENCHMARK(BM_ScenePass_UpObjectsAndSort)->Unit(benchmark::kMicrosecond);

// The sorted pass with the figures: less the pass above, the figures' share.
void BM_ScenePass_UpObjectsSortAndFigures(benchmark::State& state) {
  BusyScene& s = Scene();
  for (auto _ : state) {
    s.StepFigures();
    s.UpObjectsAndSort(true);
  }
}
BENCHMARK(BM_ScenePass_UpObjectsSortAndFigures)->Unit(benchmark::kMicrosecond);

void BM_ScenePass_Particles(benchmark::State& state) {
  for (auto _ : state) Scene().Particles();
}
BENCHMARK(BM_ScenePass_Particles)->Unit(benchmark::kMicrosecond);

void BM_ScenePass_Lighting(benchmark::State& state) {
  for (auto _ : state) Scene().Lighting();
}
BENCHMARK(BM_ScenePass_Lighting)->Unit(benchmark::kMicrosecond);

// The peer: one plain copy of the frame's bytes.
void BM_ScenePeer_MemcpyFrame(benchmark::State& state) {
  std::vector<std::uint16_t> from(kW * kH, 0x1234), to(kW * kH);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * 2);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ScenePeer_MemcpyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

QEL_BENCHMARK_MAIN()
