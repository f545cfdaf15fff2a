/*
 * Writes small cut tables to a temporary install, loads them, and checks how rectangles added to a
 * collector become textures and cuts. The table is global and the collector reads it on each add,
 * so a test loads the table before adding. Rectangles too large for the table are split on a fixed
 * grid instead.
 */
#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include "common/byte_io.h"
#include "media/tex_pic_rects.h"
#include "support/temp_install.h"

namespace qel {
namespace {

struct RecordSpec {
  std::vector<std::int32_t> classes;
  std::vector<std::array<std::int32_t, 7>> cuts;
  std::int32_t count = -1;  // -1 = cuts.size()
};

// Each record is 25 classes, a count and 25 cuts of 7 values, 201 integers or 804 bytes. Unlisted
// records and unused places are zero; the final resize lets a test cut the file short.
Bytes BuildCutsFile(const std::map<int, RecordSpec>& records, std::size_t size = kTexCutsFileSize) {
  ByteWriter w;
  for (int r = 0; r < 625; ++r) {
    auto it = records.find(r);
    RecordSpec spec = it == records.end() ? RecordSpec{} : it->second;
    for (int i = 0; i < 25; ++i) w.I32(i < static_cast<int>(spec.classes.size()) ? spec.classes[static_cast<size_t>(i)] : 0);
    w.I32(spec.count >= 0 ? spec.count : static_cast<std::int32_t>(spec.cuts.size()));
    for (int i = 0; i < 25; ++i)
      for (int v = 0; v < 7; ++v) w.I32(i < static_cast<int>(spec.cuts.size()) ? spec.cuts[static_cast<size_t>(i)][static_cast<size_t>(v)] : 0);
  }
  Bytes b = w.Take();
  b.resize(size);
  return b;
}

TEST(TexCuts, TableLayoutsCutRectanglesWithEdgeClamping) {
  test::TempInstall install;
  // 100 x 40 is 7 x 3 tiles: record 3 x 25 + 7 = 82. A 128-pixel texture covers the left
  // 8 x 3 tiles (clamped to the picture's 100 pixels) and a 16-pixel texture one more tile.
  install.Write("dat/cuts.dat", BuildCutsFile({{82, {{4, 1, -1, 3}, {{0, 0, 0, 0, 8, 3, 0}, {6, 2, 0, 0, 1, 1, 1}}}},
                                               {83, {{9}, {}}}}));
  ASSERT_TRUE(TexCuts_LoadTable());
  // The list ends at the first value below 1, so the 3 after -1 is not read.
  EXPECT_EQ(TexCuts_Layout(7, 3).classes, (std::vector<std::int32_t>{4, 1}));
  EXPECT_TRUE(TexCuts_Layout(8, 3).classes.empty());  // class 9 does not exist: record dropped

  Twb_TexPicRects cuts;
  cuts.AddRect(Rect(0, 0, 4, 4));  // 1 x 1 tiles: empty record, nothing added
  cuts.AddRect(Rect(10, 20, 110, 60));
  ASSERT_EQ(cuts.Textures().size(), 2u);
  // The file's classes count from 1 and the texture's from 0, so 4 becomes 3.
  EXPECT_EQ(cuts.Textures()[0].sizeClass, 3);
  EXPECT_EQ(cuts.Textures()[1].slot, -1);
  ASSERT_EQ(cuts.Cuts().size(), 2u);
  const auto& a = cuts.Cuts()[0];
  EXPECT_EQ(std::tuple(a.x, a.y, a.left, a.top, a.right, a.bottom, a.texture), std::tuple(10, 20, 0, 0, 100, 40, 0));
  const auto& b = cuts.Cuts()[1];
  // Tile (6, 2) starts at 10 + 96 and 20 + 32; only 100 - 96 = 4 by 40 - 32 = 8 pixels of the
  // picture remain there.
  EXPECT_EQ(std::tuple(b.x, b.y, b.right, b.bottom, b.texture), std::tuple(106, 52, 4, 8, 1));

  // A second rectangle numbers its textures after the first one's.
  cuts.AddRect(Rect(0, 0, 100, 40));
  EXPECT_EQ(cuts.Cuts()[3].texture, 3);
}

TEST(TexCuts, LargeRectanglesUseTheGrid) {
  Twb_TexPicRects cuts;
  cuts.AddRect(Rect(0, 0, 500, 100));
  ASSERT_EQ(cuts.Cuts().size(), 2u);
  EXPECT_EQ(cuts.Cuts()[0].right, 256);
  EXPECT_EQ(cuts.Cuts()[1].x, 256);
  // 500 - 256 = 244 pixels are left for the second piece.
  EXPECT_EQ(cuts.Cuts()[1].right, 244);
  EXPECT_EQ(cuts.Cuts()[1].bottom, 100);
  EXPECT_EQ(cuts.Textures()[1].sizeClass, 4);
  cuts.ResetSlots();
  EXPECT_EQ(cuts.Cuts()[1].uploaded, 0);
}

TEST(TexCuts, MissingOrShortFileLeavesEveryLayoutEmpty) {
  test::TempInstall install;
  install.Write("dat/cuts.dat", BuildCutsFile({{82, {{1}, {{0, 0, 0, 0, 1, 1, 0}}}}}, kTexCutsFileSize - 1));
  EXPECT_FALSE(TexCuts_LoadTable());
  install.Write("dat/cuts.dat", "");
  EXPECT_FALSE(TexCuts_LoadTable("dat\\none.dat"));
  Twb_TexPicRects cuts;
  // 384 pixels are 24 tiles, giving 24 x 25 + 24 = 624, the last record, so this size still
  // depends on the table.
  for (int w : {16, 100, 384}) cuts.AddRect(Rect(0, 0, w, w));
  EXPECT_TRUE(cuts.Textures().empty());
  EXPECT_TRUE(cuts.Cuts().empty());
}

}  // namespace
}  // namespace qel
