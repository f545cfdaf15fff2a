#include <gtest/gtest.h>

#include <algorithm>

#include "common/errors.h"
#include "render_fixture.h"
#include "world/gate_way_manager.h"
#include "world/role.h"

namespace qel {
namespace {

using test::GridsScope;

TEST(WalkGrid, StampingTwoClearsAndOtherValuesAreKept) {
  WalkGrid grid;
  grid.Stamp(3, 4, 1);
  grid.Stamp(3, 4, 2);
  EXPECT_EQ(grid.Cell(3, 4), 0);
  grid.Stamp(5, 4, 17);
  EXPECT_EQ(grid.Cell(5, 4), 17);
  EXPECT_THROW(grid.Cell(1200, 0), RangeError);
  EXPECT_THROW(grid.SetCell(0, -1, 1), RangeError);
}

TEST(WalkGrid, ClearAndCopyRewriteEveryRowWritten) {
  auto allZero = [](const std::uint8_t* cells) {
    return std::all_of(cells, cells + WalkGrid::kCellCount, [](std::uint8_t v) { return v == 0; });
  };
  WalkGrid a, b;
  a.At(7, 0) = 1;
  a.SetCell(1199, 1199, 4);
  a.Stamp(600, 600, 17);
  b.SetCell(3, 900, 1);
  b.CopyFrom(a);
  EXPECT_TRUE(std::equal(a.Data(), a.Data() + WalkGrid::kCellCount, b.Data()));
  a.Clear();
  EXPECT_TRUE(allZero(a.Data()));
  b.Clear();
  EXPECT_TRUE(allZero(b.Data()));
  // A copy of a cleared grid empties the rows the copy held.
  b.SetCell(0, 5, 1);
  b.CopyFrom(a);
  EXPECT_TRUE(allZero(b.Data()));

  OccupancyGrid occ;
  occ.Occupy(1, 0, 0, 3);
  occ.Occupy(2, 1199, 1199, 5);
  occ.SetCount(2, 9, 700, 3);
  occ.Clear();
  for (int row : {0, 1, 700, 1197, 1198, 1199})
    for (int layer : {1, 2})
      for (int column : {0, 1, 9, 1198, 1199}) EXPECT_EQ(occ.Count(layer, column, row), 0) << column << "," << row;
}

TEST(OccupancyGrid, BlocksSkipCellsOutsideAndNeverGoBelowZero) {
  OccupancyGrid occ;
  occ.Occupy(2, 0, 0, 3);
  EXPECT_EQ(occ.Count(2, 0, 0), 1);
  EXPECT_EQ(occ.Count(2, 1, 1), 1);
  EXPECT_EQ(occ.Count(2, 2, 0), 0);
  EXPECT_EQ(occ.Count(1, 0, 0), 0);
  occ.Occupy(1, 1199, 1199, 3);
  EXPECT_EQ(occ.Count(1, 1198, 1198), 1);
  occ.Release(2, 1, 1, 3);  // covers 0..2: the cells at 2 were 0 and stay 0
  EXPECT_EQ(occ.Count(2, 0, 0), 0);
  EXPECT_EQ(occ.Count(2, 2, 2), 0);
  occ.SetCount(2, 5, 5, 0xFFFF);
  occ.Occupy(2, 5, 5, 1);
  EXPECT_EQ(occ.Count(2, 5, 5), 0xFFFF);
  EXPECT_THROW(occ.Count(3, 0, 0), RangeError);
  EXPECT_THROW(occ.Count(1, 1200, 0), RangeError);
}

TEST(Grids, CreateInstallsOneSetAndClearEmptiesIt) {
  test::ScopedGlobal<WalkGrid> a{g_WalkGrid, nullptr};
  test::ScopedGlobal<WalkGrid> b{g_SpecialWalkGrid, nullptr};
  test::ScopedGlobal<OccupancyGrid> c{g_OccupancyGrid, nullptr};
  MapGrids_Create();
  ASSERT_NE(g_WalkGrid, nullptr);
  WalkGrid* first = g_WalkGrid;
  g_WalkGrid->SetCell(1, 1, 4);
  g_SpecialWalkGrid->SetCell(1, 1, 4);
  g_OccupancyGrid->SetCount(1, 1, 1, 3);
  MapGrids_Create();
  EXPECT_EQ(g_WalkGrid, first);
  MapGrids_Clear();
  EXPECT_EQ(g_WalkGrid->Cell(1, 1), 0);
  EXPECT_EQ(g_SpecialWalkGrid->Cell(1, 1), 0);
  EXPECT_EQ(g_OccupancyGrid->Count(1, 1, 1), 0);
}

TEST(Grids, MapEdgeMarksTwoRowsBelowTheMapAndTheWallOf4711) {
  GridsScope g(100, 300, 160);  // header height 160: rows 10 and 11, columns 0..6
  Grid_MarkMapEdge(*g.walk, 4711);
  for (int c = 0; c <= 6; ++c) {
    EXPECT_EQ(g.walk->Cell(c, 10), 1);
    EXPECT_EQ(g.walk->Cell(c, 11), 1);
  }
  EXPECT_EQ(g.walk->Cell(7, 10), 0);
  EXPECT_EQ(g.walk->Cell(0, 12), 0);
  EXPECT_EQ(g.walk->Cell(35, 10), 1);  // the wall's column
  EXPECT_EQ(g.walk->Cell(36, 10), 0);
  EXPECT_EQ(g.walk->Cell(20, 32), 1);
  EXPECT_EQ(g.walk->Cell(35, 33), 0);

  GridsScope tall(19200, 19300, 19184);  // rows 1199 and 1200: only 1199 lies in the grid
  Grid_MarkMapEdge(*tall.walk, 1);
  EXPECT_EQ(tall.walk->Cell(1199, 1199), 1);
  EXPECT_EQ(tall.walk->Cell(35, 10), 0);
}

TEST(Grids, AreaFreeTestsTheChosenLayers) {
  GridsScope g;
  // Around cell (0, 0) only the four cells inside the grid count.
  g.walk->SetCell(1, 1, 4);
  EXPECT_FALSE(Grid_AreaFree(0, 0, 3, true, false, false, false));
  EXPECT_TRUE(Grid_AreaFree(0, 0, 3, false, false, false, false));
  g.walk->SetCell(1, 1, 3);  // other values do not block here
  EXPECT_TRUE(Grid_AreaFree(0, 0, 3, true, false, false, false));

  g.occupancy->SetCount(2, 10, 10, 1);
  EXPECT_FALSE(Grid_AreaFree(11, 11, 3, false, true, false, false));
  EXPECT_TRUE(Grid_AreaFree(12, 12, 3, false, true, false, false));

  g.occupancy->SetCount(1, 20, 20, 1);
  EXPECT_TRUE(Grid_AreaFree(20, 20, 3, false, false, true, false));
  EXPECT_FALSE(Grid_AreaFree(20, 20, 3, false, false, true, true));
  g.occupancy->SetCount(1, 20, 20, 2);
  EXPECT_FALSE(Grid_AreaFree(20, 20, 3, false, false, true, false));
}

TEST(Grids, SnapKeepsAFreePointOrTakesTheFarthestFreeCellOfTheFirstSquare) {
  GridsScope g(1000, 1000, 900);
  std::int32_t x = 100, y = 100;  // cell (6, 6), free
  Grid_SnapToFreeCell(x, y, true, true, true, false);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 100);

  // Without the first test a free point moves: of the 5 x 5 square (cells 4..8) the cell (8, 8)
  // lies farthest from (100, 100).
  Grid_SnapToFreeCell(x, y, false, false, false, false);
  EXPECT_EQ(x, 8 * 16 + 8);
  EXPECT_EQ(y, 8 * 16 + 8);

  // A blocked point in a blocked block of cells 15..21: the squares of sizes 5 to 9 find no cell
  // whose 3 x 3 area is free; size 10 (cells 13..22) finds column 13 and row 13, and (13, 13) is
  // the farthest of them.
  x = 300;
  y = 300;
  g.Fill(15, 15, 21, 21);
  Grid_SnapToFreeCell(x, y, true, false, false, false);
  EXPECT_EQ(x, 13 * 16 + 8);
  EXPECT_EQ(y, 13 * 16 + 8);

  // Right of the map width: unchanged.
  x = 1001;
  y = 50;
  Grid_SnapToFreeCell(x, y, false, false, false, false);
  EXPECT_EQ(x, 1001);
}

TEST(Grids, SnapCandidatesStayInsideTheMapAndOutOfTheArenaRefusal) {
  GridsScope g(160, 160, 100);  // cells 0..9; centres up to 152 lie inside
  Tcs_GateWayManager gates;
  test::ScopedGlobal<Tcs_GateWayManager> gatesScope{g_GateWayManager, &gates};
  Tcs_Role role;
  test::ScopedGlobal<Tcs_Role> roleScope{g_Role, &role};
  role.MapNo = 4647;  // an edge map: its inner rectangle starts at (21, 21) and refuses the centre 8
  std::int32_t x = 40, y = 40;  // cell (2, 2): the 5 x 5 square is cells 0..4
  Grid_SnapToFreeCell(x, y, false, false, false, false);
  EXPECT_EQ(x, 72);
  EXPECT_EQ(y, 72);
  // Without the arena (0, 0) and (4, 4) lie equally far; the one found first stays.
  role.MapNo = 101;  // no edge strips
  x = 40;
  y = 40;
  Grid_SnapToFreeCell(x, y, false, false, false, false);
  EXPECT_EQ(x, 8);
  EXPECT_EQ(y, 8);
  // From (36, 36) the centre 72 is the farthest, unless the map ends before it.
  x = 36;
  y = 36;
  Grid_SnapToFreeCell(x, y, false, false, false, false);
  EXPECT_EQ(x, 72);
  GridsScope small(60, 60, 40);
  x = 36;
  y = 36;
  Grid_SnapToFreeCell(x, y, false, false, false, false);
  EXPECT_EQ(x, 8);
  EXPECT_EQ(y, 8);
}

}  // namespace
}  // namespace qel
