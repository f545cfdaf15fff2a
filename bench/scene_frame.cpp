// The whole frame of a busy map scene against the 20 ms tick: a full screen of the demo map's
// ground through the tile cache, 300 up-objects in and around the view, 200 NPC figures in the
// sort list, the figures' layered sprites and 50 effects (three 96 x 128 palettized layers per
// figure and one 64 x 64 frame per effect through the frame surface), the lighting pass into the
// back surface and the weather particles. Beside it each pass alone, and the peer: a plain memcpy
// of the frame's bytes (800 x 600 x 2).
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "common/byte_io.h"
#include "media/direct_draw_surface.h"
#include "media/mmx.h"
#include "media/plain_pic.h"
#include "media/plus_cache_pic_db.h"
#include "render/ai_path.h"
#include "render/grd_spell.h"
#include "render/keo_mem8bit.h"
#include "render/map_load.h"
#include "render/map_view.h"
#include "render/role.h"
#include "render/role_arrays.h"
#include "render/up_obj.h"
#include "render/walk_grid.h"
#include "render/youki_manager.h"
#include "shell/map_ctrl.h"
#include "shell/scene_ctrl.h"
#include "support/demo_map.h"
#include "support/temp_install.h"
#include "world/role.h"

namespace {

using namespace qel;

constexpr int kW = 800, kH = 600;
constexpr int kObjects = 300, kFigures = 200, kEffects = 50, kLayers = 3;

struct BusyScene {
  BusyScene() {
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
    for (int i = 0; i < kFigures; ++i)
      g_ArrayNpc->AddOrUpdate(nullptr, 1000 + i, 0, 1, 0, static_cast<std::uint8_t>(i % 8), 0,
                              {static_cast<int>(20 + rng() % 760), static_cast<int>(40 + rng() % 540)}, 4, 3001);
    map->UpdateMap();
    g_YoukiManager = &particles;
    particles.Start(1);
    back.SetSize(kW, kH);
    // Figure-like frames: runs of transparent index 0 between runs of colours.
    frame.resize(96 * 128);
    std::size_t i = 0;
    while (i < frame.size()) {
      const std::size_t run = 2 + rng() % 20;
      const bool clear = rng() % 3 == 0;
      for (std::size_t k = 0; k < run && i < frame.size(); ++k, ++i)
        frame[i] = clear ? 0 : static_cast<std::uint8_t>(1 + rng() % 255);
    }
    for (std::size_t p = 1; p < 256; ++p) palette[p] = static_cast<std::uint16_t>(rng() | 0x0821);
    surface.SetSize(500, 500);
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
  void UpObjectsAndSort() {
    cache->FrameStep();
    const MapViewPoint o = View_GetOrigin();
    CUpObj& up = *g_UpObj;
    up.DrawPass(o.x, o.y, 400, 300, 400, 300, 0);
    up.BuildSortList(o.x, o.y);
    up.AddSort_Role(g_OwnMover);
    for (int s = 0; s < CArrayNpc::kSlots; ++s)
      if (CNpc* m = g_ArrayNpc->At(s); m && m->InView(View_GetRect())) up.AddSort_Npc(m);
    up.DrawSorted(o.x, o.y, 400, 300, 400, 300);
    up.DrawPass(o.x, o.y, 400, 300, 400, 300, 2);
  }
  void Figures() {
    for (int f = 0; f < kFigures; ++f) {
      const int x = 20 + (f * 37) % 700, y = 20 + (f * 53) % 460;
      for (int l = 0; l < kLayers; ++l) {
        surface.RenderFrame(30165, 1, 0, x, y, 0, 96, 128, frame.data(), palette.data(), l == 2 ? 3 : 0, 0);
        surface.DrawToPic(x, y, nullptr, true, *WorkPic, true);
      }
    }
    for (int e = 0; e < kEffects; ++e) {
      const int x = 40 + (e * 71) % 700, y = 40 + (e * 29) % 500;
      surface.RenderFrame(40001, 1, 0, x, y, 0, 64, 64, frame.data(), palette.data(), 0, 0);
      surface.DrawToPic(x, y, nullptr, true, *WorkPic, true);
    }
  }
  void Lighting() {
    scene.ApplyLight(48);
    TDDSurfaceLock lock;
    back.Lock(lock);
    Mmx_LightPass565(WorkPic->Pixels(), lock.Bits, LightMapPic->Pixels(), lock.Pitch, kH, 0);
    back.Unlock();
  }
  void Particles() {
    particles.Tick();
    particles.Draw();
  }

  test::TempInstall install;
  Tcs_SceneCtrl scene;
  Tcs_Role role;
  std::unique_ptr<Twb_PlusCachePicDB> cache;
  std::unique_ptr<Tcs_MapCtrl> map;
  Tk_YoukiManager particles;
  TDirectDrawSurface back;
  Tkeomem8bit surface;
  std::vector<std::uint8_t> frame;
  std::array<std::uint16_t, 256> palette{};
};

BusyScene& Scene() {
  static BusyScene scene;
  return scene;
}

void BM_SceneFrame_Whole(benchmark::State& state) {
  BusyScene& s = Scene();
  for (auto _ : state) {
    s.Ground();
    s.UpObjectsAndSort();
    s.Figures();
    s.Particles();
    s.Lighting();
    benchmark::ClobberMemory();
  }
  state.counters["sorted"] = g_UpObj->SortCount();
}
BENCHMARK(BM_SceneFrame_Whole)->Unit(benchmark::kMicrosecond);

void BM_ScenePass_Ground(benchmark::State& state) {
  for (auto _ : state) Scene().Ground();
}
BENCHMARK(BM_ScenePass_Ground)->Unit(benchmark::kMicrosecond);

void BM_ScenePass_UpObjectsAndSort(benchmark::State& state) {
  for (auto _ : state) Scene().UpObjectsAndSort();
}
BENCHMARK(BM_ScenePass_UpObjectsAndSort)->Unit(benchmark::kMicrosecond);

void BM_ScenePass_Figures(benchmark::State& state) {
  for (auto _ : state) Scene().Figures();
}
BENCHMARK(BM_ScenePass_Figures)->Unit(benchmark::kMicrosecond);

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

BENCHMARK_MAIN();
