/*
 * Checks two map helpers against small files built in memory and written to a headless install.
 * The light tests draw pictures from an archive onto a flat map and probe single pixels at the
 * edges of the drawn area. The collision tests load one map's cells by name from a shared list,
 * then stamp them into a walk grid. Loading and stamping are separate steps, so a loaded cell may
 * still be refused by the stamp.
 */
#include <gtest/gtest.h>

#include <vector>

#include "media/cache_pic_db.h"
#include "media/custom_dx_draw.h"
#include "media/plain_pic.h"
#include "render/area_light.h"
#include "render/walk_grid.h"
#include "render/zo_collide.h"
#include "support/headless.h"
#include "support/map_writers.h"
#include "support/mrg_writer.h"
#include "support/pic_writer.h"

namespace qel {
namespace {

TEST(AreaLight, DrawsTheKindCentredByMaximum) {
  test::Headless h;
  test::MrgWriter w;
  w.Add("LtB225_01", test::EncodeRawPic(316, 238, std::vector<std::uint16_t>(316 * 238, 50)));
  w.Add("LtB126_02", test::EncodeRawPic(216, 174, std::vector<std::uint16_t>(216 * 174, 5)));
  h.install.Write("Pic/light.mrg", w.SortByName().Build());
  TCustomDXDraw dx;
  dx.Initialize();
  Twb_CachePicDB pics("pic\\", dx, false, 1 << 20);
  TAreaLightHandle light(&pics);
  EXPECT_EQ(light.LightKindAt(4).Width, 316);
  EXPECT_EQ(light.LightKindAt(0).PicId[0], -1);
  Twb_PlainPic map(800, 600);
  std::fill(map.Pixels(), map.Pixels() + 800 * 600, std::uint16_t{10});
  light.DrawLight(400, 300, 4, 0, &map);
  // Centring puts the 316 by 238 picture at 400 - 158 = 242 and 300 - 119 = 181, so its last
  // column is 557 and its last row 418. The probes sit on both corners and one pixel beyond them.
  auto at = [&](int x, int y) { return map.Pixels()[y * 800 + x]; };
  EXPECT_EQ(at(242, 181), 50);
  EXPECT_EQ(at(557, 418), 50);
  EXPECT_EQ(at(241, 181), 10);
  EXPECT_EQ(at(558, 418), 10);
  EXPECT_EQ(at(557, 419), 10);
  light.DrawLight(120, 100, 2, 1, &map);  // 5 is below 10: the maximum keeps 10
  EXPECT_EQ(at(120, 100), 10);
  // Drawn over the earlier light, the weaker 5 must leave its 50 standing.
  light.DrawLight(400, 300, 2, 1, &map);
  EXPECT_EQ(at(400, 300), 50);
  // Absent pictures, kinds and variants outside the table draw nothing.
  for (auto [kind, variant] : {std::pair{0, 0}, {11, 0}, {-1, 0}, {4, 2}}) light.DrawLight(100, 100, kind, variant, &map);
  EXPECT_EQ(at(100, 100), 10);
  TAreaLightHandle none;
  // A handle made without a picture cache must return from drawing without failing.
  none.DrawLight(400, 300, 4, 0, &map);
}

// One collide object serves all loads of a test, so each load has to replace the cells of the one
// before.
class CollideTest : public ::testing::Test {
 protected:
  test::Headless h;
  TZo_Collide collide;
  void Write(const Bytes& b) { h.install.Write("upobj/Collist.cmg", b); }
  bool Load(std::string_view name) { return collide.LoadMapCells("upobj\\Collist.cmg", name); }
};

TEST_F(CollideTest, TakesTheWantedMapsCellsAfterTheEarlierOnes) {
  Write(test::BuildCollist({{"00100.CPL", {{1, 1, 20}, {2, 2, 21}, {3, 3, 22}}},
                            {"00200.CPL", {{10, 11, 30}, {12, 13, 0}}},
                            {"00300.CPL", {{5, 5, 40}}}}));
  ASSERT_TRUE(Load("00200.CPL"));
  ASSERT_EQ(collide.Count(), 2);
  EXPECT_EQ(collide.Cells[0].Column, 10);
  EXPECT_EQ(collide.Cells[1].Value, 0);
  WalkGrid grid;
  grid.SetCell(12, 13, 9);
  collide.Stamp(grid);
  EXPECT_EQ(grid.Cell(10, 11), 30);
  EXPECT_EQ(grid.Cell(12, 13), 9);  // value 0 is loaded but not stamped
  // A name not in the list is no failure: the load succeeds and leaves no cells.
  EXPECT_TRUE(Load("00200.cpl"));    // names are compared exactly
  EXPECT_EQ(collide.Count(), 0);
}

TEST_F(CollideTest, BadFilesGiveNoCells) {
  const auto good = test::BuildCollist({{"1.CPL", {{1, 1, 20}}}});
  // Has to run before the first Write, while the list does not exist yet.
  EXPECT_FALSE(Load("1.CPL"));  // missing file
  Write(test::BuildCollist({{"1.CPL", {{1, 1, 20}}}}, "MCPX"));
  EXPECT_FALSE(Load("1.CPL"));
  Write(test::BuildCollist({{"1.CPL", {{1, 1, 20}}}}, "MCPL", 2));
  EXPECT_FALSE(Load("1.CPL"));
  Bytes cut = good;
  cut.resize(cut.size() - 1);  // a cell count beyond the file
  Write(cut);
  EXPECT_FALSE(Load("1.CPL"));
  EXPECT_EQ(collide.Count(), 0);
  cut.resize(50);  // a map table beyond the file
  Write(cut);
  EXPECT_FALSE(Load("1.CPL"));
  Write(good);
  EXPECT_TRUE(Load("1.CPL"));
  EXPECT_EQ(collide.Count(), 1);
}

TEST_F(CollideTest, CellsOutsideTheGridOrRangeAreNotStamped) {
  Write(test::BuildCollist({{"m.CPL", {{1200, 0, 20}, {0, 1200, 20}, {5, 5, 128}, {1199, 1199, 127}, {6, 6, 2}}}}));
  ASSERT_TRUE(Load("m.CPL"));
  WalkGrid grid;
  // SetCell throws outside 0..1199, so the stamp has to pass over the first two cells itself.
  collide.Stamp(grid);
  EXPECT_EQ(grid.Cell(1199, 1199), 127);
  EXPECT_EQ(grid.Cell(5, 5), 0);
  // Stored as 2, whereas WalkGrid::Stamp clears a cell when given 2.
  EXPECT_EQ(grid.Cell(6, 6), 2);
}

}  // namespace
}  // namespace qel
