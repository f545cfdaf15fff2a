#include <gtest/gtest.h>

#include "common/errors.h"
#include "media/mrg_file.h"
#include "media/plain_pic.h"
#include "media/plus_cache_pic_db.h"
#include "render/grd_spell.h"
#include "support/headless.h"
#include "support/mrg_writer.h"

namespace qel {
namespace {

// Ground data of an entry, written cell by cell.
struct GroundBytes {
  Bytes data;
  void Cells(int rows, int columns, std::uint8_t type, std::uint8_t variant = 0) {
    for (int i = 0; i < rows * columns; ++i) data.push_back(variant), data.push_back(type);
  }
  void Set(std::size_t cellIndex, std::uint8_t type, std::uint8_t variant) {
    data[2 * cellIndex] = variant;
    data[2 * cellIndex + 1] = type;
  }
};

class GroundReadTest : public ::testing::Test {
 protected:
  // Writes the bytes as the one entry of Map\m.mrg and opens it.
  Twb_MrgFile& Open(const Bytes& data) {
    h.install.Write("Map/m.mrg", test::MrgWriter().Add("00100", data).Build());
    archive = std::make_unique<Twb_MrgFile>("Map\\m.mrg");
    archive->SeekEntry(0, 0);
    return *archive;
  }
  test::Headless h;
  Twb_PlainPic work{800, 600};
  Twb_PlusCachePicDB cache{&work};
  CGrdSpell ground{cache, &work};
  std::unique_ptr<Twb_MrgFile> archive;
};

TEST_F(GroundReadTest, VersionFourSplitsTheBlocksAndSendsWaterToTheBase) {
  // Width 1000, limit 400: 21 cells and 6 mountain tiles per row; height 100: 3 rows, 1 tile row.
  GroundBytes g;
  g.Cells(3, 21, 5, 1);  // layer 1
  g.Cells(3, 21, 254);   // layer 2: empty but one cell
  g.Set(63 + 22, 9, 2);  // layer 2 (1, 1)
  g.Cells(3, 21, 254);   // layer 3: a water cell at (2, 0)
  g.Set(126 + 2, 101, 3);
  g.Cells(1, 6, 4, 7);   // mountain tiles: pattern 4, variant 7
  Twb_MrgFile& a = Open(g.data);
  ground.SetLayerCount(3);
  ground.ReadGroundV4(a, 0, 1000, 100, 400, 3);
  EXPECT_EQ(a.GetEntryPos(0), a.GetEntrySize(0));
  EXPECT_EQ(ground.Layers.Cell(1, 20, 2), (GroundCell{1, 5}));
  EXPECT_EQ(ground.Layers.Cell(1, 21, 2), (GroundCell{0, 254}));  // beyond the row: as reset
  EXPECT_EQ(ground.Layers.Cell(2, 1, 1), (GroundCell{2, 9}));
  EXPECT_EQ(ground.Layers.Cell(1, 2, 0), (GroundCell{3, 101}));
  EXPECT_EQ(ground.Layers.Cell(3, 2, 0), (GroundCell{0, 254}));
  EXPECT_EQ(ground.Layers.Cell(0, 2, 0), (GroundCell{3, 101}));  // layer 0 is the base
  EXPECT_EQ(ground.Layers.Cell(0, 1, 1), (GroundCell{1, 5}));
  EXPECT_EQ(ground.Mountain.Pattern(5, 0), 4);
  EXPECT_EQ(ground.Mountain.Variant(5, 0), 7);
  EXPECT_EQ(ground.Mountain.Pattern(6, 0), 0);
  EXPECT_EQ(ground.Coast.Pattern(1, 0), 2);  // the water cell is the tile's top-left corner
  EXPECT_EQ(ground.MapWidth, 1000);
  EXPECT_EQ(ground.MapHeight, 100);
}

TEST_F(GroundReadTest, VersionTwoReadsAtMost200CellsAndFiftyMountainTiles) {
  GroundBytes g;
  g.Cells(2, 200, 3);  // width 19200: 200 cells; height 50: 2 rows
  g.Cells(50, 50, 2, 1);  // variant 1, pattern 2
  Twb_MrgFile& a = Open(g.data);
  ground.ReadGroundV2(a, 0, 19200, 50);
  EXPECT_EQ(a.GetEntryPos(0), a.GetEntrySize(0));
  EXPECT_EQ(ground.Layers.Cell(1, 199, 1).Type, 3);
  EXPECT_EQ(ground.Layers.Cell(0, 199, 1).Type, 0);  // layer 0 stays as reset
  EXPECT_EQ(ground.Mountain.Pattern(49, 49), 2);
  EXPECT_EQ(ground.Mountain.Variant(49, 49), 1);
}

TEST_F(GroundReadTest, CellsBeyondTheSquaresAreDroppedAndBrokenEntriesRaise) {
  // Width 19200 with limit 401: 401 cells a row, the last one dropped.
  GroundBytes g;
  g.Cells(1, 401, 6);
  g.Cells(1, 101, 0);
  ground.SetLayerCount(1);
  ground.ReadGroundV3(Open(g.data), 0, 19200, 0, 401);
  EXPECT_EQ(ground.Layers.Cell(1, 399, 0).Type, 6);

  GroundBytes shortEntry;
  shortEntry.Cells(1, 20, 6);
  EXPECT_THROW(ground.ReadGroundV3(Open(shortEntry.data), 0, 1000, 0, 400), ReadError);
  EXPECT_THROW(ground.ReadGroundV3(Open(g.data), 0, -1, 0, 400), RangeError);
  EXPECT_THROW(ground.ReadGroundV3(Open(g.data), 0, 70000, 0, 400), RangeError);
  // A layer count the ground was not made for, or none at all.
  EXPECT_THROW(ground.ReadGroundV4(Open(g.data), 0, 100, 100, 400, 2), RangeError);
  EXPECT_THROW(ground.ReadGroundV4(Open(g.data), 0, 100, 100, 400, 0), RangeError);
}

TEST_F(GroundReadTest, ReadersBuildTheCoastOfTheWholeGround) {
  // A map of water everywhere, then a small one (21 x 3 squares) with water in its last square,
  // whose coast tile (10, 1) reaches past the map: the coast the reader builds is the one a pass
  // over all the squares builds.
  GroundBytes sea;
  sea.Cells(400, 400, 102, 3);
  sea.Cells(101, 101, 0);
  ground.SetLayerCount(1);
  ground.ReadGroundV3(Open(sea.data), 0, 19200, 19200, 400);
  EXPECT_EQ(ground.Coast.Pattern(199, 199), 1);
  GroundBytes g;
  g.Cells(3, 21, 5);
  g.Set(2 * 21 + 20, 101, 2);
  g.Cells(1, 6, 0);
  ground.ReadGroundV3(Open(g.data), 0, 1000, 100, 400);
  std::vector<std::uint8_t> patterns, variants;
  auto planes = [&](std::vector<std::uint8_t>& p, std::vector<std::uint8_t>& v) {
    for (int r = 0; r < UnionSpell::kSide; ++r)
      for (int c = 0; c < UnionSpell::kSide; ++c) p.push_back(ground.Coast.Pattern(c, r)), v.push_back(ground.Coast.Variant(c, r));
  };
  planes(patterns, variants);
  EXPECT_EQ(ground.Coast.Pattern(10, 1), 2);
  EXPECT_EQ(ground.Coast.Variant(10, 1), 2);
  ground.BuildCoastLayer();
  std::vector<std::uint8_t> fullPatterns, fullVariants;
  planes(fullPatterns, fullVariants);
  EXPECT_EQ(patterns, fullPatterns);
  EXPECT_EQ(variants, fullVariants);
}

TEST_F(GroundReadTest, VersionOneKeepsTheFirstBlockAsTheBase) {
  GroundBytes g;
  g.Cells(200, 200, 100, 2);
  g.Cells(200, 200, 7);
  for (int i = 0; i < 200 * 200; ++i) g.data.push_back(3);  // mountain variants
  for (int i = 0; i < 200 * 200; ++i) g.data.push_back(9);  // mountain patterns
  Twb_MrgFile& a = Open(g.data);
  ground.ReadGroundV1(a, 0);
  EXPECT_EQ(a.GetEntryPos(0), a.GetEntrySize(0));
  EXPECT_EQ(ground.Layers.Cell(1, 10, 10), (GroundCell{2, 100}));
  EXPECT_EQ(ground.Mountain.Variant(199, 199), 3);
  EXPECT_EQ(ground.Mountain.Pattern(199, 199), 9);
  EXPECT_EQ(ground.Coast.Pattern(10, 10), 1);
}

}  // namespace
}  // namespace qel
