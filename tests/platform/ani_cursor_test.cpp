// The cursor file reader and the cursor table.
#include "platform/ani_cursor.h"

#include <gtest/gtest.h>

#include "common/errors.h"
#include "platform/cursor_table.h"
#include "support/ani_writer.h"
#include "support/headless.h"

namespace qel {
namespace {

// The cases encode small cursors in memory, parse them or load them into a cursor table, and check
// the resulting frames, step order and timing, or the error. The pixels built here are rows of
// 0xAARRGGBB values, so a zero is fully transparent, and the same vector serves as encoder input
// and as the expected parse result.
std::vector<std::uint32_t> Frame(std::uint32_t colour) {
  // 4 x 2: the right half transparent.
  return {colour, colour, 0, 0, colour, colour, 0, 0};
}

TEST(AniCursor, AnimatedCursorFramesSequenceAndRates) {
  test::AniLayout layout;
  layout.frames = {test::EncodeCursor32(4, 2, 1, 1, Frame(0xFFFF0000)), test::EncodeCursor32(4, 2, 1, 1, Frame(0xFF00FF00))};
  layout.steps = 3;
  // Three steps play two frames, so frame 1 is shown twice; steps and frames are counted
  // separately.
  layout.seq = {1, 0, 1};
  // Rates are in sixtieths of a second, one per step: 6 * 1000 / 60 = 100 ms, 12 gives 200 and 60
  // gives 1000.
  layout.rates = {6, 12, 60};
  AniCursor c = Ani_Parse(test::EncodeAni(layout));
  ASSERT_EQ(c.frames.size(), 2u);
  EXPECT_EQ(c.frames[0].width, 4);
  EXPECT_EQ(c.frames[0].height, 2);
  EXPECT_EQ(c.frames[0].hotX, 1);
  EXPECT_EQ(c.frames[1].argb, Frame(0xFF00FF00));
  EXPECT_EQ(c.sequence, (std::vector<int>{1, 0, 1}));
  EXPECT_EQ(c.stepMs, (std::vector<std::uint32_t>{100, 200, 1000}));
}

TEST(AniCursor, DefaultRateAndFrameOrderWithoutSequence) {
  test::AniLayout layout;
  layout.frames = {test::EncodeCursor32(4, 2, 0, 0, Frame(0xFF0000FF)), test::EncodeCursor32(4, 2, 0, 0, Frame(0xFF0000FF))};
  // With no rate list, this one rate applies to each step: 30 sixtieths are 500 ms.
  layout.jiffies = 30;
  AniCursor c = Ani_Parse(test::EncodeAni(layout));
  EXPECT_EQ(c.sequence, (std::vector<int>{0, 1}));
  EXPECT_EQ(c.stepMs, (std::vector<std::uint32_t>{500, 500}));
}

TEST(AniCursor, MonochromeCursorUsesItsMask) {
  // 2 x 1: a white opaque pixel and a transparent one.
  AniCursor c = Ani_Parse(test::EncodeCursor1(2, 1, 0, 0, {1, 0}, {0, 1}));
  ASSERT_EQ(c.frames.size(), 1u);
  EXPECT_EQ(c.frames[0].argb, (std::vector<std::uint32_t>{0xFFFFFFFF, 0}));
}

TEST(AniCursor, BrokenFilesAreRefused) {
  test::AniLayout layout;
  layout.frames = {test::EncodeCursor32(4, 2, 0, 0, Frame(0xFF0000FF))};
  Bytes good = test::EncodeAni(layout);
  // The sizes in the headers still describe the whole file, so the reader runs out of bytes.
  Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() - 10));
  EXPECT_THROW(Ani_Parse(cut), ReadError);

  layout.seq = {5};  // a step naming a frame that does not exist
  EXPECT_THROW(Ani_Parse(test::EncodeAni(layout)), RangeError);

  // The bad sequence has to go first, or it could cause the throw expected from the step count.
  layout.seq.clear();
  layout.steps = 2;  // more steps than frames, without a sequence
  EXPECT_THROW(Ani_Parse(test::EncodeAni(layout)), RangeError);

  // The bitmap header starts at byte 22, after a 6-byte file header and one 16-byte directory
  // entry; its little-endian width is 4 bytes further on.
  Bytes huge = test::EncodeCursor32(4, 2, 0, 0, Frame(0));
  huge[22 + 4] = 0x00;  // width in the bitmap header := 0x10000 + ...
  huge[22 + 6] = 0x01;
  EXPECT_THROW(Ani_Parse(huge), RangeError);
  EXPECT_THROW(Ani_Parse(Bytes{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}), RangeError);
  // Three bytes end inside the 6-byte file header.
  EXPECT_THROW(Ani_Parse(Bytes{0, 0, 2}), ReadError);
}

TEST(CursorTable, MissingFilesShowTheSystemArrow) {
  test::Headless env;
  test::AniLayout layout;
  layout.frames = {test::EncodeCursor32(4, 2, 0, 0, Frame(0xFF0000FF))};
  env.install.Write("cursor/CUR07.ANI", test::EncodeAni(layout));
  // Contents that don't parse make Load return false; the exception doesn't reach the caller.
  env.install.Write("cursor/cur08.ani", Bytes{1, 2, 3});
  CursorTable table;
  EXPECT_TRUE(table.Load(7, "cursor\\cur07.ani"));
  EXPECT_FALSE(table.Load(8, "cursor\\cur08.ani"));
  EXPECT_FALSE(table.Load(9, "cursor\\cur09.ani"));
  // The file is the one that loaded for 7, so it is the index that is refused.
  EXPECT_FALSE(table.Load(100, "cursor\\cur07.ani"));
  EXPECT_TRUE(table.HasEntry(7));
  EXPECT_FALSE(table.HasEntry(8));
  table.Show(7);
  table.Animate(1000);  // one step only: nothing to animate
  EXPECT_EQ(table.CurrentStep(), 0);
  table.Show(8);
  table.Show(-3);
  // The requested index is kept and the call counted even where the table has no entry.
  EXPECT_EQ(table.ShownIndex(), -3);
  EXPECT_EQ(table.ShowCalls(), 3);
}

}  // namespace
}  // namespace qel

namespace qel {
namespace {

TEST(CursorTable, AnimationStepsByTheFileRates) {
  test::AniLayout layout;
  layout.frames = {test::EncodeCursor32(4, 2, 0, 0, Frame(0xFF0000FF)), test::EncodeCursor32(4, 2, 0, 0, Frame(0xFFFF0000))};
  layout.rates = {6, 12};  // 100 ms, 200 ms
  CursorTable table;
  ASSERT_TRUE(table.LoadBytes(5, test::EncodeAni(layout)));
  table.Show(5);
  // The first call starts the clock at 1000: step 0 lasts until 1100, step 1 until 1300, then the
  // animation wraps.
  table.Animate(1000);
  table.Animate(1099);
  EXPECT_EQ(table.CurrentStep(), 0);
  table.Animate(1100);
  EXPECT_EQ(table.CurrentStep(), 1);
  table.Animate(1299);
  EXPECT_EQ(table.CurrentStep(), 1);
  table.Animate(1300);
  EXPECT_EQ(table.CurrentStep(), 0);
}

}  // namespace
}  // namespace qel
