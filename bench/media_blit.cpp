// The pixel routines on a full 800 x 600 RGB565 frame, beside SDL's own surface blitter doing the
// same job and memcpy of the same bytes (the physical limit). The routines with a form per
// instruction set run once per form (argument 1 SSE2, 2 AVX2, 3 AVX-512 for the keyed copy, when
// the processor has it); SDL's keyed blit runs plain and with its run-length acceleration.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "bench_main.h"
#include "media/mmx.h"
#include "media/pixel_rows.h"

namespace {

constexpr int kW = 800, kH = 600, kPitch = kW * 2;
constexpr std::uint16_t kKey = 31;

// Sprite-like content: runs of visible pixels and runs of the key colour (about a third), as the
// client times its routines on when it starts.
std::vector<std::uint16_t> SpriteFrame() {
  std::vector<std::uint16_t> px(static_cast<std::size_t>(kW) * kH + 4);
  qel::Mmx_FillSpriteLike(px.data(), px.size(), kKey, 7);
  return px;
}

std::vector<std::uint16_t> Noise(std::uint32_t seed, std::uint16_t mask) {
  std::vector<std::uint16_t> px(static_cast<std::size_t>(kW) * kH + 4);
  std::mt19937 rng(seed);
  for (auto& p : px) p = static_cast<std::uint16_t>(rng() & mask);
  return px;
}

// An SDL RGB565 surface over a copy of the pixels.
struct SdlSurface {
  explicit SdlSurface(const std::vector<std::uint16_t>& px) {
    s = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 16, SDL_PIXELFORMAT_RGB565);
    for (int y = 0; y < kH; ++y) std::memcpy(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch, px.data() + y * kW, kPitch);
  }
  ~SdlSurface() { SDL_FreeSurface(s); }
  SDL_Surface* s;
};

const qel::TRect kFull{0, 0, kW, kH};

void Frame(benchmark::State& state) { state.SetBytesProcessed(state.iterations() * std::int64_t{kW} * kH * 2); }

// The limit: copying the frame's bytes.
void BM_Memcpy(benchmark::State& state) {
  const auto src = SpriteFrame();
  auto dst = Noise(1, 0xFFFF);
  for (auto _ : state) {
    std::memcpy(dst.data(), src.data(), std::size_t{kW} * kH * 2);
    benchmark::ClobberMemory();
  }
  Frame(state);
}
BENCHMARK(BM_Memcpy);

// The keyed copy of a sprite-like frame with the forms in use.
void KeyedBlitFrames(benchmark::State& state) {
  const auto src = SpriteFrame();
  auto dst = Noise(1, 0xFFFF);
  for (auto _ : state) {
    qel::Mmx_BlitKey(src.data(), dst.data(), kFull, 0, 0, kPitch, kPitch, kKey);
    benchmark::ClobberMemory();
  }
  Frame(state);
}

void BM_KeyedBlit_Mmx(benchmark::State& state) {
  qel::bench::LevelScope level(state);
  KeyedBlitFrames(state);
}
BENCHMARK(BM_KeyedBlit_Mmx)->Arg(1)->Arg(2)->Arg(3);

// The form the start-up measurement chose (the context line names it).
void BM_KeyedBlit_Chosen(benchmark::State& state) { KeyedBlitFrames(state); }
BENCHMARK(BM_KeyedBlit_Chosen);

void BM_KeyedBlit_Sdl(benchmark::State& state) {
  SdlSurface src(SpriteFrame()), dst(Noise(1, 0xFFFF));
  SDL_SetColorKey(src.s, SDL_TRUE, kKey);
  SDL_SetSurfaceBlendMode(src.s, SDL_BLENDMODE_NONE);
  for (auto _ : state) {
    SDL_BlitSurface(src.s, nullptr, dst.s, nullptr);
    benchmark::ClobberMemory();
  }
  Frame(state);
}
BENCHMARK(BM_KeyedBlit_Sdl);

// SDL's keyed blit with run-length acceleration: runs of visible pixels copied, key runs skipped.
void BM_KeyedBlit_SdlRle(benchmark::State& state) {
  SdlSurface src(SpriteFrame()), dst(Noise(1, 0xFFFF));
  SDL_SetColorKey(src.s, SDL_TRUE, kKey);
  SDL_SetSurfaceBlendMode(src.s, SDL_BLENDMODE_NONE);
  SDL_SetSurfaceRLE(src.s, 1);
  for (auto _ : state) {
    SDL_BlitSurface(src.s, nullptr, dst.s, nullptr);
    benchmark::ClobberMemory();
  }
  Frame(state);
}
BENCHMARK(BM_KeyedBlit_SdlRle);

void BM_AddBlit_Mmx(benchmark::State& state) {
  qel::bench::LevelScope level(state);
  const auto src = SpriteFrame();
  auto dst = Noise(2, 0x7BEF);
  for (auto _ : state) {
    qel::Mmx_BlitAdd(src.data(), dst.data(), kFull, 0, 0, kPitch, kPitch, kKey);
    benchmark::ClobberMemory();
  }
  Frame(state);
}
BENCHMARK(BM_AddBlit_Mmx)->Arg(1)->Arg(2);

// SDL's additive blend with the same colour key.
void BM_AddBlit_Sdl(benchmark::State& state) {
  SdlSurface src(SpriteFrame()), dst(Noise(2, 0x7BEF));
  SDL_SetColorKey(src.s, SDL_TRUE, kKey);
  SDL_SetSurfaceBlendMode(src.s, SDL_BLENDMODE_ADD);
  for (auto _ : state) {
    SDL_BlitSurface(src.s, nullptr, dst.s, nullptr);
    benchmark::ClobberMemory();
  }
  Frame(state);
}
BENCHMARK(BM_AddBlit_Sdl);

// The lighting pass: every work pixel scaled by its light level, plus the ambient colour.
void BM_LightPass_Mmx(benchmark::State& state) {
  qel::bench::LevelScope level(state);
  const auto work = Noise(3, 0xFFFF);
  auto light = Noise(4, 0x7F);
  auto out = Noise(5, 0xFFFF);
  for (auto _ : state) {
    qel::Mmx_LightPass565(work.data(), out.data(), light.data(), kPitch, kH, 0x0841);
    benchmark::ClobberMemory();
  }
  Frame(state);
}
BENCHMARK(BM_LightPass_Mmx)->Arg(1)->Arg(2);

// The nearest job SDL's blitter has: a per-pixel modulate blend of one surface into another.
void BM_LightPass_SdlModulate(benchmark::State& state) {
  SdlSurface light(Noise(4, 0xFFFF)), out(Noise(3, 0xFFFF));
  SDL_SetSurfaceBlendMode(light.s, SDL_BLENDMODE_MOD);
  for (auto _ : state) {
    SDL_BlitSurface(light.s, nullptr, out.s, nullptr);
    benchmark::ClobberMemory();
  }
  Frame(state);
}
BENCHMARK(BM_LightPass_SdlModulate);

void BM_Fill_Mmx(benchmark::State& state) {
  qel::bench::LevelScope level(state);
  auto dst = Noise(1, 0xFFFF);
  for (auto _ : state) {
    qel::Mmx_FillScreenRows(dst.data(), 0, kH);
    benchmark::ClobberMemory();
  }
  Frame(state);
}
BENCHMARK(BM_Fill_Mmx)->Arg(1)->Arg(2);

void BM_Fill_Sdl(benchmark::State& state) {
  SdlSurface dst(Noise(1, 0xFFFF));
  for (auto _ : state) {
    SDL_FillRect(dst.s, nullptr, 0);
    benchmark::ClobberMemory();
  }
  Frame(state);
}
BENCHMARK(BM_Fill_Sdl);

// The ground's draw: a frame of 48 x 48 cells, each copied from its own cell picture, by the rect
// copy, by the copy of eight pixels at a time it used before (under the sanitizers every access
// is checked, so fewer and wider moves cost less there) and by a memcpy per row of a size the
// compiler knows (the limit for rows this short).
constexpr int kCell = 48;

void Cells(benchmark::State& state) {
  state.SetBytesProcessed(state.iterations() * std::int64_t{kW / kCell * kCell} * (kH / kCell * kCell) * 2);
}

void BM_CellCopy(benchmark::State& state) {
  const auto cell = Noise(2, 0xFFFF);
  auto dst = Noise(1, 0xFFFF);
  for (auto _ : state) {
    for (int y = 0; y + kCell <= kH; y += kCell)
      for (int x = 0; x + kCell <= kW; x += kCell)
        qel::PixelRect_Copy(dst.data() + y * kW + x, kW, cell.data(), kCell, kCell, kCell);
    benchmark::ClobberMemory();
  }
  Cells(state);
}
BENCHMARK(BM_CellCopy);

// The frame of cells copied a row at a time by copyRow(out, in).
template <class CopyRow>
void CellRows(benchmark::State& state, CopyRow copyRow) {
  const auto cell = Noise(2, 0xFFFF);
  auto dst = Noise(1, 0xFFFF);
  for (auto _ : state) {
    for (int y = 0; y + kCell <= kH; y += kCell)
      for (int x = 0; x + kCell <= kW; x += kCell) {
        std::uint16_t* out = dst.data() + y * kW + x;
        const std::uint16_t* in = cell.data();
        for (int r = 0; r < kCell; ++r, out += kW, in += kCell) copyRow(out, in);
      }
    benchmark::ClobberMemory();
  }
  Cells(state);
}

// The rect copy as it was before its wide moves: eight pixels at a time in a 128-bit register.
__attribute__((noinline)) void EightLanesRect(std::uint16_t* out, std::ptrdiff_t outPitch, const std::uint16_t* in,
                                              std::ptrdiff_t inPitch, std::size_t width, std::size_t rows) {
  using Lanes = std::uint16_t __attribute__((vector_size(16)));
  auto apart = [](const std::uint16_t* out, const std::uint16_t* in, std::size_t n) {
    const auto o = reinterpret_cast<std::uintptr_t>(out), i = reinterpret_cast<std::uintptr_t>(in);
    return o + n <= i || i + n <= o;
  };
  for (std::size_t y = 0; y < rows; ++y, out += outPitch, in += inPitch) {
    if (!apart(out, in, width * 2)) {
      std::memmove(out, in, width * 2);
    } else {
      std::size_t x = 0;
      for (; x + 8 <= width; x += 8) {
        Lanes v;
        std::memcpy(&v, in + x, sizeof v);
        std::memcpy(out + x, &v, sizeof v);
      }
      for (; x < width; ++x) out[x] = in[x];
    }
  }
}

void BM_CellCopy_EightLanes(benchmark::State& state) {
  const auto cell = Noise(2, 0xFFFF);
  auto dst = Noise(1, 0xFFFF);
  volatile std::size_t known = kCell;  // a width the copy learns at run time, as the kernel does
  const std::size_t side = known;
  for (auto _ : state) {
    for (int y = 0; y + kCell <= kH; y += kCell)
      for (int x = 0; x + kCell <= kW; x += kCell) EightLanesRect(dst.data() + y * kW + x, kW, cell.data(), kCell, side, side);
    benchmark::ClobberMemory();
  }
  Cells(state);
}
BENCHMARK(BM_CellCopy_EightLanes);

void BM_CellCopy_MemcpyRows(benchmark::State& state) {
  CellRows(state, [](std::uint16_t* out, const std::uint16_t* in) { std::memcpy(out, in, kCell * 2); });
}
BENCHMARK(BM_CellCopy_MemcpyRows);

}  // namespace

QEL_BENCHMARK_MAIN()
