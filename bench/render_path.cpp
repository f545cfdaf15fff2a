// The path searches of the map characters on a 1,200 x 1,200 walk grid with scattered obstacles,
// beside a textbook A* (8 neighbours, octile distance, binary heap) between the same points of the
// same grid. The small search runs with the walking budget (299) over trips of about 60 cells,
// the large one with the largest budget (4,000) over trips of about 600 cells.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <queue>
#include <random>
#include <vector>

#include "bench_main.h"
#include "render/ai_path.h"
#include "render/map_size.h"
#include "render/walk_grid.h"

namespace {

using namespace qel;

constexpr int kN = WalkGrid::kCells;

struct Trip {
  int sx, sy, gx, gy;
};

// 3 x 3 obstacles on about 6 % of the cells, the trips' ends kept free.
struct Field {
  Field() {
    Map_Size() = TMapSize{19200, 19200, 19200};
    std::mt19937 rng(7);
    for (int n = 0; n < kN * kN / 150; ++n) {
      // Centres run from 1 to kN - 2, so the 3 x 3 block stays in the grid and needs no bounds
      // check.
      const int x = static_cast<int>(rng() % (kN - 2)) + 1, y = static_cast<int>(rng() % (kN - 2)) + 1;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) walk.At(x + dx, y + dy) = 1;
    }
    auto trips = [&](int length, std::vector<Trip>& out) {
      for (int n = 0; n < 16; ++n) {
        Trip t{};
        t.sx = 100 + static_cast<int>(rng() % 400);
        t.sy = 100 + static_cast<int>(rng() % 400);
        // A length of 60 puts the goal 45 by 30 cells away; 600 gives 450 by 300, so from a start
        // of at most 499 it stays at or below 949.
        t.gx = t.sx + length * 3 / 4;
        t.gy = t.sy + length / 2;
        walk.At(t.sx, t.sy) = 0;
        walk.At(t.gx, t.gy) = 0;
        out.push_back(t);
      }
    };
    trips(60, shortTrips);
    trips(600, longTrips);
    // The map searches get no grid in their calls, unlike AStar, so the globals point at these
    // members and the Field has to outlive the searches.
    g_WalkGrid = &walk;
    g_OccupancyGrid = &occupancy;
  }
  WalkGrid walk;
  OccupancyGrid occupancy;
  std::vector<Trip> shortTrips, longTrips;
};

// Built on the first call, which each benchmark makes before its timing loop, and then shared, so
// both searches of a pair run the same trips.
Field& TheField() {
  static Field f;
  return f;
}

// Textbook A*: costs 10 straight and 14 diagonal, octile heuristic, per-cell marks of the search.
class AStar {
 public:
  // The marks take their size from g_, so g_ has to stay declared before them.
  AStar() : g_(static_cast<std::size_t>(kN) * kN), seen_(g_.size(), 0), closed_(g_.size(), 0) {}

  int Search(const WalkGrid& walk, int sx, int sy, int gx, int gy) {
    // A new stamp makes the marks of earlier searches stale at once, with no clearing of the
    // grid-sized arrays; the first search uses 1, which differs from the zero fill.
    ++stamp_;
    auto h = [&](int x, int y) {
      const int dx = std::abs(x - gx), dy = std::abs(y - gy);
      // For 45 by 30 cells this is 750 - 180 = 570, the same as 30 diagonal steps at 14 and 15
      // straight ones at 10. It never exceeds the true cost, so the goal's cost is final when it
      // is popped.
      return 10 * (dx + dy) - 6 * std::min(dx, dy);
    };
    using Node = std::pair<int, int>;  // f, cell
    std::priority_queue<Node, std::vector<Node>, std::greater<>> open;
    const int start = sy * kN + sx, goal = gy * kN + gx;
    g_[static_cast<std::size_t>(start)] = 0;
    seen_[static_cast<std::size_t>(start)] = stamp_;
    open.push({h(sx, sy), start});
    // Odd indices are the diagonals; the step cost below relies on this order.
    static constexpr int kDx[8] = {0, 1, 1, 1, 0, -1, -1, -1}, kDy[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
    while (!open.empty()) {
      const int cell = open.top().second;
      open.pop();
      if (cell == goal) return g_[static_cast<std::size_t>(cell)];
      // A cell is pushed again when a cheaper way turns up, and its older entries stay in the heap
      // until they are dropped here.
      if (closed_[static_cast<std::size_t>(cell)] == stamp_) continue;
      closed_[static_cast<std::size_t>(cell)] = stamp_;
      const int x = cell % kN, y = cell / kN;
      for (int k = 0; k < 8; ++k) {
        const int nx = x + kDx[k], ny = y + kDy[k];
        if (!WalkGrid::InGrid(nx, ny) || WalkGrid::IsBlockingValue(walk.At(nx, ny))) continue;
        const std::size_t n = static_cast<std::size_t>(ny * kN + nx);
        const int cost = g_[static_cast<std::size_t>(cell)] + (k % 2 ? 14 : 10);
        // g_ holds a value of this search only where seen_ bears the current stamp, so the stamp
        // is tested first.
        if (seen_[n] == stamp_ && g_[n] <= cost) continue;
        seen_[n] = stamp_;
        g_[n] = cost;
        open.push({cost + h(nx, ny), static_cast<int>(n)});
      }
    }
    return -1;
  }

 private:
  std::vector<int> g_;
  std::vector<std::uint32_t> seen_, closed_;
  std::uint32_t stamp_ = 0;
};

void BM_SmallSearch(benchmark::State& state) {
  Field& f = TheField();
  static CAIPath search;
  std::size_t i = 0;
  double arrived = 0;
  for (auto _ : state) {
    const Trip& t = f.shortTrips[i++ % f.shortTrips.size()];
    // Adds 1 only for a result of 1; averaged over the iterations, the counter is the share of
    // such searches.
    arrived += search.Search({299, 1, 1}, t.sx, t.sy, t.gx, t.gy, 1, false) == 1;
  }
  state.counters["arrived"] = benchmark::Counter(arrived, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SmallSearch);

void BM_AStarShort(benchmark::State& state) {
  Field& f = TheField();
  static AStar search;
  std::size_t i = 0;
  for (auto _ : state) {
    const Trip& t = f.shortTrips[i++ % f.shortTrips.size()];
    benchmark::DoNotOptimize(search.Search(f.walk, t.sx, t.sy, t.gx, t.gy));
  }
}
BENCHMARK(BM_AStarShort);

void BM_LargeSearch(benchmark::State& state) {
  Field& f = TheField();
  static okCAIPath search;
  std::size_t i = 0;
  std::int32_t stackSize = 0;
  double arrived = 0;
  for (auto _ : state) {
    const Trip& t = f.longTrips[i++ % f.longTrips.size()];
    arrived += search.Search(false, stackSize, {4000, 1, 1}, t.sx, t.sy, t.gx, t.gy, 1, true) == 1;
  }
  state.counters["arrived"] = benchmark::Counter(arrived, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LargeSearch);

void BM_AStarLong(benchmark::State& state) {
  Field& f = TheField();
  static AStar search;
  std::size_t i = 0;
  for (auto _ : state) {
    const Trip& t = f.longTrips[i++ % f.longTrips.size()];
    benchmark::DoNotOptimize(search.Search(f.walk, t.sx, t.sy, t.gx, t.gy));
  }
}
BENCHMARK(BM_AStarLong);

}  // namespace

QEL_BENCHMARK_MAIN()
