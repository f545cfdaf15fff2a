#pragma once
// Fresh grids and map size installed for one test, restored afterwards.
#include <memory>

#include "render/map_size.h"
#include "render/walk_grid.h"
#include "support/scoped_global.h"

namespace qel::test {

class GridsScope {
 public:
  explicit GridsScope(int width = 19200, int scrollHeight = 19200, int headerHeight = 19200)
      : previousSize_(Map_Size()) {
    Map_Size() = TMapSize{width, scrollHeight, headerHeight};
  }
  ~GridsScope() { Map_Size() = previousSize_; }
  GridsScope(const GridsScope&) = delete;
  GridsScope& operator=(const GridsScope&) = delete;

  // Blocks every cell of the rectangle of cells (inclusive) with the value.
  void Fill(int x0, int y0, int x1, int y1, std::uint8_t value = 1) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) walk->SetCell(x, y, value);
  }

  std::unique_ptr<WalkGrid> walk = std::make_unique<WalkGrid>();
  std::unique_ptr<WalkGrid> special = std::make_unique<WalkGrid>();
  std::unique_ptr<OccupancyGrid> occupancy = std::make_unique<OccupancyGrid>();

 private:
  TMapSize previousSize_;
  ScopedGlobal<WalkGrid> walkScope_{g_WalkGrid, walk.get()};
  ScopedGlobal<WalkGrid> specialScope_{g_SpecialWalkGrid, special.get()};
  ScopedGlobal<OccupancyGrid> occupancyScope_{g_OccupancyGrid, occupancy.get()};
};

}  // namespace qel::test
