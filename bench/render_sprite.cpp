// The sprite path: one 96 x 128 palettized frame rendered with a tint through the frame surface and
// drawn keyed onto an 800 x 600 RGB565 picture, beside SDL's own blit of an 8-bit palettized
// surface with a colour key onto an RGB565 surface (SDL converts the palette, but does not tint).
// The sprite database's draw of the same frame, kept rendered after its first draw, runs beside
// SDL's run-length keyed blit of the frame converted to RGB565 (SDL's fastest keyed blit) and
// beside memcpy of the frame's rows, the limit of any keyed draw.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <random>
#include <vector>

#include "bench_main.h"
#include "media/plain_pic.h"
#include "render/keo_mem8bit.h"
#include "render/mainrole.h"
#include "support/mrg_writer.h"
#include "support/sprite_writer.h"
#include "support/temp_install.h"

namespace {

constexpr int kW = 800, kH = 600, kFrameW = 96, kFrameH = 128;
constexpr int kX = 351, kY = 236;

// Figure-like indices: runs of index 0 (transparent, about a third) between runs of colours.
std::vector<std::uint8_t> FrameIndices() {
  std::vector<std::uint8_t> px(static_cast<std::size_t>(kFrameW) * kFrameH);
  std::mt19937 rng(11);
  std::size_t i = 0;
  while (i < px.size()) {
    const std::size_t run = 2 + rng() % 20;
    const bool clear = rng() % 3 == 0;
    for (std::size_t k = 0; k < run && i < px.size(); ++k, ++i)
      px[i] = clear ? 0 : static_cast<std::uint8_t>(1 + rng() % 255);
  }
  return px;
}

std::array<std::uint16_t, 256> Palette() {
  std::array<std::uint16_t, 256> p{};
  std::mt19937 rng(5);
  for (std::size_t i = 1; i < 256; ++i) p[i] = static_cast<std::uint16_t>(rng() | 0x0821);
  return p;
}

void CountPixels(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations() * std::int64_t{kFrameW} * kFrameH);
}

// Times SDL's blit of the frame surface onto an RGB565 screen, then frees the frame.
void TimeSdlBlit(benchmark::State& state, SDL_Surface* frame) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 16, SDL_PIXELFORMAT_RGB565);
  std::memset(target->pixels, 0x42, static_cast<std::size_t>(target->pitch) * kH);
  SDL_Rect at{kX, kY, kFrameW, kFrameH};
  for (auto _ : state) {
    SDL_Rect dst = at;
    SDL_BlitSurface(frame, nullptr, target, &dst);
    benchmark::ClobberMemory();
  }
  CountPixels(state);
  SDL_FreeSurface(target);
  SDL_FreeSurface(frame);
}

void BM_SpriteTinted_Keomem8bit(benchmark::State& state) {
  const auto px = FrameIndices();
  const auto pal = Palette();
  qel::Twb_PlainPic target(kW, kH);
  std::memset(target.Pixels(), 0x42, std::size_t{kW} * kH * 2);
  qel::Tkeomem8bit surface;
  surface.SetSize(500, 500);
  qel::Sprite_TintTable(3);
  for (auto _ : state) {
    surface.RenderFrame(30165, 1, 0, kX, kY, 0, kFrameW, kFrameH, px.data(), pal.data(), 3, 0);
    surface.DrawToPic(kX, kY, nullptr, true, target, true);
    benchmark::ClobberMemory();
  }
  CountPixels(state);
}
BENCHMARK(BM_SpriteTinted_Keomem8bit);

void BM_SpritePlain_Keomem8bit(benchmark::State& state) {
  const auto px = FrameIndices();
  const auto pal = Palette();
  qel::Twb_PlainPic target(kW, kH);
  std::memset(target.Pixels(), 0x42, std::size_t{kW} * kH * 2);
  qel::Tkeomem8bit surface;
  surface.SetSize(500, 500);
  for (auto _ : state) {
    surface.RenderFrame(30165, 1, 0, kX, kY, 0, kFrameW, kFrameH, px.data(), pal.data(), 0, 0);
    surface.DrawToPic(kX, kY, nullptr, true, target, true);
    benchmark::ClobberMemory();
  }
  CountPixels(state);
}
BENCHMARK(BM_SpritePlain_Keomem8bit);

void BM_SpritePalettized_Sdl(benchmark::State& state) {
  const auto px = FrameIndices();
  const auto pal = Palette();
  SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, kFrameW, kFrameH, 8, SDL_PIXELFORMAT_INDEX8);
  for (int y = 0; y < kFrameH; ++y)
    std::memcpy(static_cast<std::uint8_t*>(frame->pixels) + y * frame->pitch, px.data() + y * kFrameW, kFrameW);
  std::array<SDL_Color, 256> colours{};
  for (std::size_t i = 0; i < 256; ++i) {
    const std::uint16_t c = pal[i];
    colours[i] = SDL_Color{static_cast<Uint8>((c >> 11) << 3), static_cast<Uint8>(((c >> 5) & 63) << 2),
                           static_cast<Uint8>((c & 31) << 3), 255};
  }
  SDL_SetPaletteColors(frame->format->palette, colours.data(), 0, 256);
  SDL_SetColorKey(frame, SDL_TRUE, 0);
  TimeSdlBlit(state, frame);
}
BENCHMARK(BM_SpritePalettized_Sdl);

// The sprite database's NPC draw: frame cache lookup, kept rendering, the copy of its visible
// spans.
void SpriteKept(benchmark::State& state) {
  qel::test::TempInstall install;
  qel::test::SpriteFrameSpec frame;
  frame.width = kFrameW;
  frame.height = kFrameH;
  frame.pixels = FrameIndices();
  const auto pal = Palette();
  install.Write("role/NPC01.MRG", qel::test::MrgWriter()
                                      .Add("cp\\30165w.cp", qel::test::SpriteActionEntry(pal, std::vector(8, frame)))
                                      .Build());
  qel::Tmainrole db;
  qel::Twb_PlainPic target(kW, kH);
  std::memset(target.Pixels(), 0x42, std::size_t{kW} * kH * 2);
  for (auto _ : state) {
    db.DrawNpcFrame(kX, kY, nullptr, 30165, 1, 0, 0, target, 0, 0, 0, 0, nullptr);
    benchmark::ClobberMemory();
  }
  if (db.RenderedFrames().Count() != 1) state.SkipWithError("the frame was not kept");
  CountPixels(state);
}

// With the forms the start-up measurement chose (the context line names them).
void BM_SpriteKept_Mainrole(benchmark::State& state) { SpriteKept(state); }
BENCHMARK(BM_SpriteKept_Mainrole);

// With the forms of one instruction set (0 plain, 1 SSE2, 2 AVX2, 3 AVX-512).
void BM_SpriteKept_Level(benchmark::State& state) {
  qel::bench::LevelScope level(state);
  SpriteKept(state);
}
BENCHMARK(BM_SpriteKept_Level)->Arg(0)->Arg(1)->Arg(2)->Arg(3);

// The limit of any keyed draw of the frame: memcpy of its rows of RGB565 pixels, key and all, to
// the same place of the picture.
void BM_SpriteRows_Memcpy(benchmark::State& state) {
  const auto px = FrameIndices();
  const auto pal = Palette();
  std::vector<std::uint16_t> frame(px.size());
  for (std::size_t i = 0; i < px.size(); ++i) frame[i] = pal[px[i]];
  qel::Twb_PlainPic target(kW, kH);
  std::memset(target.Pixels(), 0x42, std::size_t{kW} * kH * 2);
  for (auto _ : state) {
    for (int y = 0; y < kFrameH; ++y)
      std::memcpy(target.Row(kY + y) + kX, frame.data() + static_cast<std::size_t>(y) * kFrameW, kFrameW * 2);
    benchmark::ClobberMemory();
  }
  CountPixels(state);
}
BENCHMARK(BM_SpriteRows_Memcpy);

// The same frame as an RGB565 surface with colour key 0 and run-length acceleration.
void BM_SpriteRle_Sdl(benchmark::State& state) {
  const auto px = FrameIndices();
  const auto pal = Palette();
  SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, kFrameW, kFrameH, 16, SDL_PIXELFORMAT_RGB565);
  for (int y = 0; y < kFrameH; ++y) {
    auto* row = reinterpret_cast<std::uint16_t*>(static_cast<std::uint8_t*>(frame->pixels) + y * frame->pitch);
    for (int x = 0; x < kFrameW; ++x) row[x] = pal[px[static_cast<std::size_t>(y * kFrameW + x)]];
  }
  SDL_SetColorKey(frame, SDL_TRUE, 0);
  SDL_SetSurfaceRLE(frame, 1);
  TimeSdlBlit(state, frame);
}
BENCHMARK(BM_SpriteRle_Sdl);

}  // namespace

QEL_BENCHMARK_MAIN()
