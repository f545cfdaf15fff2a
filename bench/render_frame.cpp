// A game-stage frame composed from the drawing routines, pass by pass: clearing the work picture,
// the ground of a full screen from the tile cache (unchanged view, composing every square as a
// frame without the cache would, and the first frame after a map load beside the same frame
// composing the whole window of the cache), up-objects as keyed pictures, palettized sprites depth-sorted
// with them, additive effects, the light map and the lighting pass into the back surface, and name
// labels. Two scenes: "today" (40 up-objects, 300 sprites, 40 labels) and "busy" (300 up-objects,
// 200 characters of three layers with their shadows, 50 effects, 200 labels). The peer is memcpy
// of the frame's bytes (the limit of any pass that touches the whole screen); the budget is the
// 20 ms tick (a frame under 1 ms takes 5 % of it).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench_main.h"
#include "media/chinese.h"
#include "random_fonts.h"
#include "media/mmx.h"
#include "media/mrg_file.h"
#include "media/plain_pic.h"
#include "media/plus_cache_pic_db.h"
#include "render/grd_spell.h"
#include "render/mainrole.h"
#include "support/mrg_writer.h"
#include "support/pic_writer.h"
#include "support/sprite_writer.h"
#include "support/temp_install.h"

namespace {

using namespace qel;

constexpr int kW = 800, kH = 600;
constexpr std::uint16_t kPicKey = 31;

std::vector<std::uint16_t> Solid(int n, std::uint16_t colour) { return std::vector<std::uint16_t>(static_cast<std::size_t>(n), colour); }

// Ground types 0..3 (every tile), water kind 0 (three frames), the blend masks.
Bytes GroundArchive() {
  test::MrgWriter w;
  char name[32];
  for (int t = 0; t < 4; ++t)
    for (int i = 0; i < 80; ++i) {
      std::snprintf(name, sizeof name, "grd%02d%d%d", t, i % 10, i / 10);
      w.Add(name, test::EncodeRawPic(48, 48, Solid(48 * 48, static_cast<std::uint16_t>(0x1000 * (t + 1) + i))), kMrgRaw);
    }
  for (int f = 0; f < 3; ++f)
    for (int i = 0; i < 80; ++i) {
      std::snprintf(name, sizeof name, "water0%d%d%d", f, i % 10, i / 10);
      w.Add(name, test::EncodeRawPic(48, 48, Solid(48 * 48, static_cast<std::uint16_t>(0x001F + f * 64 + i))), kMrgRaw);
    }
  std::vector<std::uint16_t> mask(432 * 96);
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 432; ++x) mask[static_cast<std::size_t>(y * 432 + x)] = (x + 2 * y) % 3 == 0 ? 1 : 0;
  w.Add("mask1", test::EncodeRawPic(432, 96, mask), kMrgRaw);
  return w.SortByName().Build();
}

// Figure-like 8-bit frames: runs of index 0 between runs of colours.
test::SpriteFrameSpec Figure(std::uint16_t width, std::uint16_t height, std::uint32_t seed) {
  test::SpriteFrameSpec f;
  f.width = width;
  f.height = height;
  f.dx = static_cast<std::int16_t>(-width / 2);
  f.dy = static_cast<std::int16_t>(-height);
  std::mt19937 rng(seed);
  while (f.pixels.size() < static_cast<std::size_t>(width) * height) {
    const std::size_t run = 2 + rng() % 20;
    const bool clear = rng() % 3 == 0;
    for (std::size_t k = 0; k < run && f.pixels.size() < static_cast<std::size_t>(width) * height; ++k)
      f.pixels.push_back(clear ? 0 : static_cast<std::uint8_t>(1 + rng() % 255));
  }
  return f;
}

Bytes SpriteEntry(std::uint16_t w, std::uint16_t h, std::uint32_t seed) {
  test::SpritePaletteSpec pal{};
  std::mt19937 rng(seed);
  for (std::size_t i = 1; i < 256; ++i) pal[i] = static_cast<std::uint16_t>(rng() | 0x0821);
  std::vector<test::SpriteFrameSpec> frames;
  for (int i = 0; i < 32; ++i) frames.push_back(Figure(w, h, seed * 100 + static_cast<std::uint32_t>(i)));
  return test::SpriteActionEntry(pal, frames);
}

struct Scene {
  int upObjects, figures, layers, effects, labels;
};
constexpr Scene kToday{40, 300, 1, 0, 40};
constexpr Scene kBusy{300, 200, 3, 50, 200};

struct Stage {
  test::TempInstall install;
  Twb_PlainPic work{kW, kH};
  Twb_PlainPic light{kW, kH};
  std::vector<std::uint16_t> back = std::vector<std::uint16_t>(static_cast<std::size_t>(kW) * kH);
  std::unique_ptr<Twb_PlusCachePicDB> cache;
  std::unique_ptr<CGrdSpell> ground;
  std::unique_ptr<Tmainrole> db;
  std::vector<std::unique_ptr<Twb_PlainPic>> objectPics;
  std::unique_ptr<Twb_PlainPic> lightPic;
  std::unique_ptr<Twb_Chinese> chinese;
  std::vector<std::string> names;
  int viewX = 480, viewY = 384;

  struct Placed {
    int x, y, kind, index;
  };
  std::vector<Placed> placed;

  Stage() {
    install.Write("grd/ground.mrg", GroundArchive());
    test::MrgWriter role;
    for (int code = 0; code < 8; ++code)
      role.Add("cp\\" + std::to_string(30001 + code) + "w.cp", SpriteEntry(static_cast<std::uint16_t>(64 + 8 * code), 110, static_cast<std::uint32_t>(code + 1)));
    role.Add("cp\\91004w.cp", SpriteEntry(60, 20, 50));
    install.Write("role/NPC01.MRG", role.Build());
    install.Write("role/EFFECT01.MRG", test::MrgWriter().Add("cp\\600s.cp", SpriteEntry(120, 120, 99)).Build());
    cache = std::make_unique<Twb_PlusCachePicDB>(&work);
    ground = std::make_unique<CGrdSpell>(*cache, &work);
    std::mt19937 rng(5);
    for (int r = 0; r < 60; ++r)
      for (int c = 0; c < 60; ++c) {
        const int t = static_cast<int>(rng() % 9);
        ground->Layers.Cell(0, c, r) = GroundCell{0, static_cast<std::uint8_t>(t < 4 ? t : t == 8 ? 100 : 0)};
      }
    db = std::make_unique<Tmainrole>();
    for (int i = 0; i < 6; ++i) {
      auto pic = std::make_unique<Twb_PlainPic>(96 + 16 * i, 140 + 10 * i);
      for (int y = 0; y < pic->Height(); ++y)
        for (int x = 0; x < pic->Width(); ++x)
          pic->Row(y)[x] = (x * x + y * 3) % 7 < 2 ? kPicKey : static_cast<std::uint16_t>(0x8410 + x * 31 + y);
      pic->SetKeyColour(kPicKey);
      pic->SetUseKey(true);
      objectPics.push_back(std::move(pic));
    }
    lightPic = std::make_unique<Twb_PlainPic>(128, 128);
    for (int y = 0; y < 128; ++y)
      for (int x = 0; x < 128; ++x) {
        const int d = (x - 64) * (x - 64) + (y - 64) * (y - 64);
        lightPic->Row(y)[x] = static_cast<std::uint16_t>(d < 4096 ? 64 + (4096 - d) / 64 : 30);
      }
    chinese = std::make_unique<Twb_Chinese>(bench::RandomFonts(), 2, false);
    for (int i = 0; i < 200; ++i) {
      std::string name;
      for (int k = 0; k < 3; ++k) {
        name.push_back(static_cast<char>(0xA4 + (i + k) % 20));
        name.push_back(static_cast<char>(0x40 + (i * 7 + k * 13) % 60));
      }
      names.push_back(name);
    }
  }

  void Place(const Scene& s) {
    std::mt19937 rng(17);
    placed.clear();
    for (int i = 0; i < s.upObjects; ++i) placed.push_back({static_cast<int>(rng() % 760), static_cast<int>(rng() % 640), 0, i});
    for (int i = 0; i < s.figures; ++i) placed.push_back({static_cast<int>(40 + rng() % 720), static_cast<int>(120 + rng() % 480), 1, i});
    for (int i = 0; i < s.effects; ++i) placed.push_back({static_cast<int>(60 + rng() % 680), static_cast<int>(120 + rng() % 480), 2, i});
  }

  void Clear() { Mmx_FillScreenRows(work.Pixels(), 0, kH); }
  void Ground() { ground->DrawGround(viewX, viewY); }
  // Up-objects, figures and effects in depth order.
  void Objects(const Scene& s) {
    std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.y < b.y; });
    for (const Placed& p : placed) {
      if (p.kind == 0) {
        const Twb_PlainPic& pic = *objectPics[static_cast<std::size_t>(p.index) % objectPics.size()];
        work.DrawPic(p.x - pic.Width() / 2, p.y - pic.Height(), true, pic);
      } else if (p.kind == 1) {
        const auto frame = static_cast<std::uint8_t>(p.index % 4);
        if (s.layers > 1) db->DrawShadowToPic(p.x, p.y - 60, nullptr, 20001, 1, 0, 0, work, 0, 2, 0);
        for (int layer = 0; layer < s.layers; ++layer)
          db->DrawNpcFrame(p.x, p.y, nullptr, 30001 + (p.index + layer) % 8, 1, p.index % 8, frame, work,
                           layer == 2 ? 3 : 0, 0, 0, 1, nullptr);
      } else {
        db->DrawEffectFrame(p.x, p.y, nullptr, 600, 1, 0, static_cast<std::uint8_t>(p.index % 4), work, &light, 0, 0, 0,
                            0, 0, 0);
      }
    }
  }
  void Lighting() {
    Mmx_FillScreenRows(light.Pixels(), 48, kH);
    // Twenty lights drawn by maximum (what the light drawing hands the maximum routine).
    for (int i = 0; i < 20; ++i)
      Mmx_BlitMax(lightPic->Pixels(), light.Pixels(), TRect{0, 0, 128, 128}, (i * 97) % 672, (i * 53) % 472,
                  lightPic->Pitch(), light.Pitch());
    Mmx_LightPass565(work.Pixels(), back.data(), light.Pixels(), kW * 2, kH, 0x0841);
  }
  void Labels(const Scene& s) {
    for (int i = 0; i < s.labels; ++i)
      chinese->TextOutSmallToPic(20 + (i * 37) % 700, 10 + (i * 29) % 570, 0, 0xFFFF, 0, kW, 20,
                                 names[static_cast<std::size_t>(i)], work, true);
  }
  void Frame(const Scene& s) {
    Clear();
    Ground();
    Objects(s);
    Labels(s);
    Lighting();
  }
};

Stage& TheStage() {
  static Stage stage;
  return stage;
}

void Finish(benchmark::State& state) {
  state.SetBytesProcessed(state.iterations() * std::int64_t{kW} * kH * 2);
}

const Scene& SceneOf(const benchmark::State& state) { return state.range(0) ? kBusy : kToday; }

void BM_Memcpy_Frame(benchmark::State& state) {
  Stage& st = TheStage();
  for (auto _ : state) {
    std::memcpy(st.back.data(), st.work.Pixels(), std::size_t{kW} * kH * 2);
    benchmark::ClobberMemory();
  }
  Finish(state);
}
BENCHMARK(BM_Memcpy_Frame);

void BM_Pass_Clear(benchmark::State& state) {
  Stage& st = TheStage();
  for (auto _ : state) {
    st.Clear();
    benchmark::ClobberMemory();
  }
  Finish(state);
}
BENCHMARK(BM_Pass_Clear);

// The ground of a full screen when nothing changed since the last frame.
void BM_Pass_Ground(benchmark::State& state) {
  Stage& st = TheStage();
  st.ground->ComposeEveryFrame = false;
  st.Ground();
  for (auto _ : state) {
    st.Ground();
    benchmark::ClobberMemory();
  }
  Finish(state);
}
BENCHMARK(BM_Pass_Ground);

// The same, composing every square again (a frame without the kept compositions).
void BM_Pass_GroundComposeAll(benchmark::State& state) {
  Stage& st = TheStage();
  st.ground->ComposeEveryFrame = true;
  for (auto _ : state) {
    st.Ground();
    benchmark::ClobberMemory();
  }
  st.ground->ComposeEveryFrame = false;
  Finish(state);
}
BENCHMARK(BM_Pass_GroundComposeAll);

// The first frame after a map load or a jump, every cell of the tile cache forgotten: the pass
// composes and draws the squares with a pixel on the screen.
void BM_Pass_GroundEntered(benchmark::State& state) {
  Stage& st = TheStage();
  CGrdSpell& g = *st.ground;
  for (auto _ : state) {
    g.Image().Cache().ResetOrigin(st.viewX / 48, st.viewY / 48);
    st.Ground();
    benchmark::ClobberMemory();
  }
  Finish(state);
}
BENCHMARK(BM_Pass_GroundEntered);

// Its peer, the same frame as the pass made it before: every square of the cache's 18 x 14 window
// composed and drawn, those wholly past the screen's right and bottom edges too.
void BM_Pass_GroundEnteredWholeWindow(benchmark::State& state) {
  Stage& st = TheStage();
  CGrdSpell& g = *st.ground;
  CGrdImage& image = g.Image();
  const int c0 = st.viewX / 48, r0 = st.viewY / 48;
  for (auto _ : state) {
    image.Cache().ResetOrigin(c0, r0);
    for (int r = r0; r < r0 + CGrdImage::kCacheRows; ++r)
      for (int c = c0; c < c0 + CGrdImage::kCacheColumns; ++c) {
        const int t = g.Layers.GetType(c, r);
        if (t < 0) continue;
        const int frame = Ground_IsWaterType(t) ? image.WaterFrame[static_cast<std::size_t>(t - 100)] : 0;
        GroundNeighbour list[9];
        const int n = g.Layers.CollectHigherNeighbours(c, r, 0, 8, list);
        image.ComposeTile(c - c0, r - r0, frame, n, list, r & 7, c % 10, t);
        image.DrawCell(c * 48 - st.viewX, r * 48 - st.viewY, frame, c - c0, r - r0);
      }
    g.Coast.DrawOverlay(st.viewX, st.viewY, image.CoastIndex(), image);
    g.Mountain.DrawOverlay(st.viewX, st.viewY, image.MountIndex(), image);
    benchmark::ClobberMemory();
  }
  Finish(state);
}
BENCHMARK(BM_Pass_GroundEnteredWholeWindow);

void BM_Pass_Objects(benchmark::State& state) {
  Stage& st = TheStage();
  st.Place(SceneOf(state));
  st.Objects(SceneOf(state));
  for (auto _ : state) {
    st.Objects(SceneOf(state));
    benchmark::ClobberMemory();
  }
  Finish(state);
}
BENCHMARK(BM_Pass_Objects)->Arg(0)->Arg(1);

void BM_Pass_Labels(benchmark::State& state) {
  Stage& st = TheStage();
  st.Labels(SceneOf(state));
  for (auto _ : state) {
    st.Labels(SceneOf(state));
    benchmark::ClobberMemory();
  }
  Finish(state);
}
BENCHMARK(BM_Pass_Labels)->Arg(0)->Arg(1);

void BM_Pass_Lighting(benchmark::State& state) {
  Stage& st = TheStage();
  for (auto _ : state) {
    st.Lighting();
    benchmark::ClobberMemory();
  }
  Finish(state);
}
BENCHMARK(BM_Pass_Lighting);

// The whole frame (its share of the 20 ms tick is its time / 20 ms).
void BM_Frame(benchmark::State& state) {
  Stage& st = TheStage();
  st.ground->ComposeEveryFrame = false;
  st.Place(SceneOf(state));
  st.Frame(SceneOf(state));
  for (auto _ : state) {
    st.Frame(SceneOf(state));
    benchmark::ClobberMemory();
  }
  Finish(state);
}
BENCHMARK(BM_Frame)->Arg(0)->Arg(1);

}  // namespace

QEL_BENCHMARK_MAIN()
