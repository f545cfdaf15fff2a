// One text line of 60 characters (30 Big5 characters and 30 single-byte ones, 720 pixels wide)
// drawn by the text renderer onto an 800 x 600 RGB565 surface, beside SDL's own surface blitter
// blitting the same glyph cells from a colour-keyed RGB565 surface, SDL_FillRect filling the same
// cells, and memcpy of the same bytes (the limit). From its second draw on the renderer copies the
// line from its kept picture, as it draws a window's captions every frame.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "bench_main.h"
#include "media/chinese.h"
#include "random_fonts.h"

namespace {

using namespace qel;

constexpr int kW = 800, kH = 600;

// 30 different Big5 characters, each followed by a letter.
std::string Line() {
  std::string s;
  for (int i = 0; i < 30; ++i) {
    s.push_back(static_cast<char>(0xA4 + i / 10));
    s.push_back(static_cast<char>(0x40 + 3 * i % 60));
    s.push_back(static_cast<char>('a' + i % 26));
  }
  return s;
}

// Where the renderer puts the line's glyphs: the cell rectangles of the work surfaces and their
// places on the target, recorded from one drawn line.
struct GlyphCells {
  std::vector<SDL_Rect> src;
  std::vector<SDL_Rect> dst;
  std::vector<int> cache;
  std::size_t bytes = 0;
};

GlyphCells CellsOf(Twb_Chinese& chinese, const std::string& line, int x, int y) {
  GlyphCells cells;
  int pen = x;
  for (std::size_t i = 0; i < line.size();) {
    const int m = Twb_Chinese::GlyphNumber(static_cast<std::uint8_t>(line[i]), static_cast<std::uint8_t>(line[i + 1]));
    const bool full = m >= 0 && m <= kMaxFullGlyph;
    const int cache = full ? Twb_Chinese::kFullSmall : Twb_Chinese::kHalfSmall;
    const auto found = chinese.FindGlyphSlot(cache, static_cast<std::uint16_t>(full ? m : line[i]), 0);
    const TRect cell = chinese.CellRect(cache, found.slot);
    const int w = full ? 16 : 8;
    cells.src.push_back({cell.Left, cell.Top, w, 15});
    cells.dst.push_back({pen, y, w, 15});
    cells.cache.push_back(cache);
    cells.bytes += static_cast<std::size_t>(w) * 15 * 2;
    pen += w;
    i += full ? 2 : 1;
  }
  return cells;
}

struct Fixture {
  Twb_Chinese chinese{bench::RandomFonts(), 2, false};
  TDirectDrawSurface target;
  std::string line = Line();
  Fixture() {
    target.SetSize(kW, kH);
    chinese.TextOutSmall(40, 300, 0, 0xFFFF, 0, kW, 20, line, target, true);  // renders every glyph once
  }
};

void Report(benchmark::State& state, std::size_t bytes) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
  state.SetItemsProcessed(state.iterations() * 60);
}

void BM_TextOutSmall(benchmark::State& state) {
  Fixture f;
  const GlyphCells cells = CellsOf(f.chinese, f.line, 40, 300);
  for (auto _ : state) {
    benchmark::DoNotOptimize(f.chinese.TextOutSmall(40, 300, 0, 0xFFFF, 0, kW, 20, f.line, f.target, true));
    benchmark::ClobberMemory();
  }
  Report(state, cells.bytes);
}
BENCHMARK(BM_TextOutSmall);

void BM_TextOutSmallToPic(benchmark::State& state) {
  Fixture f;
  Twb_PlainPic pic(kW, kH);
  const GlyphCells cells = CellsOf(f.chinese, f.line, 40, 300);
  for (auto _ : state) {
    benchmark::DoNotOptimize(f.chinese.TextOutSmallToPic(40, 300, 0, 0xFFFF, 0, kW, 20, f.line, pic, true));
    benchmark::ClobberMemory();
  }
  Report(state, cells.bytes);
}
BENCHMARK(BM_TextOutSmallToPic);

// SDL surfaces holding copies of the two work surfaces, colour key 0.
struct SdlPeer {
  SDL_Surface* work[2];
  SDL_Surface* target;
  explicit SdlPeer(Twb_Chinese& chinese) {
    const int caches[2] = {Twb_Chinese::kHalfSmall, Twb_Chinese::kFullSmall};
    for (int i = 0; i < 2; ++i) {
      TDirectDrawSurface& s = chinese.WorkSurface(caches[i]);
      work[i] = SDL_CreateRGBSurfaceWithFormat(0, s.Width(), s.Height(), 16, SDL_PIXELFORMAT_RGB565);
      for (int y = 0; y < s.Height(); ++y)
        std::memcpy(static_cast<std::uint8_t*>(work[i]->pixels) + y * work[i]->pitch,
                    reinterpret_cast<const std::uint8_t*>(s.Pixels()) + y * s.Pitch(),
                    static_cast<std::size_t>(s.Width()) * 2);
      SDL_SetColorKey(work[i], SDL_TRUE, 0);
    }
    target = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 16, SDL_PIXELFORMAT_RGB565);
  }
  ~SdlPeer() {
    SDL_FreeSurface(work[0]);
    SDL_FreeSurface(work[1]);
    SDL_FreeSurface(target);
  }
};

void BM_SdlBlitGlyphCells(benchmark::State& state) {
  Fixture f;
  const GlyphCells cells = CellsOf(f.chinese, f.line, 40, 300);
  SdlPeer sdl(f.chinese);
  for (auto _ : state) {
    for (std::size_t i = 0; i < cells.src.size(); ++i) {
      SDL_Rect dst = cells.dst[i];
      SDL_BlitSurface(sdl.work[cells.cache[i] == Twb_Chinese::kFullSmall], &cells.src[i], sdl.target, &dst);
    }
    benchmark::ClobberMemory();
  }
  Report(state, cells.bytes);
}
BENCHMARK(BM_SdlBlitGlyphCells);

void BM_SdlFillGlyphCells(benchmark::State& state) {
  Fixture f;
  const GlyphCells cells = CellsOf(f.chinese, f.line, 40, 300);
  SdlPeer sdl(f.chinese);
  for (auto _ : state) {
    for (const SDL_Rect& r : cells.dst) SDL_FillRect(sdl.target, &r, 0x1234);
    benchmark::ClobberMemory();
  }
  Report(state, cells.bytes);
}
BENCHMARK(BM_SdlFillGlyphCells);

void BM_MemcpyGlyphBytes(benchmark::State& state) {
  Fixture f;
  const GlyphCells cells = CellsOf(f.chinese, f.line, 40, 300);
  std::vector<std::uint8_t> src(cells.bytes, 1), dst(cells.bytes);
  for (auto _ : state) {
    std::memcpy(dst.data(), src.data(), cells.bytes);
    benchmark::ClobberMemory();
  }
  Report(state, cells.bytes);
}
BENCHMARK(BM_MemcpyGlyphBytes);

// The same bytes copied row by row from the work surfaces' cells to the glyphs' places.
void BM_MemcpyGlyphRows(benchmark::State& state) {
  Fixture f;
  const GlyphCells cells = CellsOf(f.chinese, f.line, 40, 300);
  for (auto _ : state) {
    for (std::size_t i = 0; i < cells.src.size(); ++i) {
      const TDirectDrawSurface& work = f.chinese.WorkSurface(cells.cache[i]);
      const SDL_Rect& s = cells.src[i];
      const SDL_Rect& d = cells.dst[i];
      for (int row = 0; row < s.h; ++row)
        std::memcpy(f.target.Pixels() + (d.y + row) * kW + d.x, work.Pixels() + (s.y + row) * (work.Pitch() / 2) + s.x,
                    static_cast<std::size_t>(s.w) * 2);
    }
    benchmark::ClobberMemory();
  }
  Report(state, cells.bytes);
}
BENCHMARK(BM_MemcpyGlyphRows);

}  // namespace

QEL_BENCHMARK_MAIN()
