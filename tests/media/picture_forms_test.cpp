/*
 * Encodes pictures in three stored forms, puts them into an installed archive and checks what
 * LoadFromMrg and the drawing calls make of them. Palettized rows and rectangle pictures are
 * decoded in one go; an animation first loads only its table and then fetches single frames
 * through LoadFrame. Each form also gets damaged entries, and a failed load must leave the picture
 * object as it was. That is why the tests load a good entry first and then reuse the same object
 * for the bad ones.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/errors.h"
#include "media/anm_pic.h"
#include "media/mem8bit.h"
#include "media/mmx.h"
#include "media/mrg_file.h"
#include "media/plain_pic.h"
#include "media/quad_bmp.h"
#include "support/fixture_values.h"
#include "support/headless.h"
#include "support/installed_archive.h"
#include "support/mrg_writer.h"
#include "support/pic_writer.h"
#include "support/quad_writer.h"

namespace qel {
namespace {

using test::kKey;

using test::AnmFrameSpec;
using Pixels = std::vector<std::uint16_t>;

// Gives n pixels that rise by one from start, so a pixel's value tells its place in the data.
Pixels Sequence(int n, std::uint16_t start) {
  Pixels p(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) p[static_cast<size_t>(i)] = static_cast<std::uint16_t>(start + i);
  return p;
}

TEST(Mem8bit, LoadsPackedRowsThroughThePalette) {
  const Pixels palette = {0x0001, 0x0002, 0x0003, 0x0004, 0x0005, 0x0006, 0x0007, 0x0008};
  // Row 0: three 7s, then the rest literally; row 1: ten 4s.
  const std::vector<std::uint8_t> packed = {3, 7, 0, 0, 1, 2, 3, 4, 5, 6, 10, 4};
  test::MrgWriter w;
  // BIGPAL has 300 colours, more than an 8-bit index can reach. SHORT lacks the final pair, so its
  // second row has no data.
  w.Add("PIC", test::EncodeMem8bit(10, 2, -5, 77, palette, packed))
      .Add("BIGPAL", test::EncodeMem8bit(10, 2, 0, 0, Pixels(300, 1), packed))
      .Add("SHORT", test::EncodeMem8bit(10, 2, 0, 0, palette, std::vector<std::uint8_t>(packed.begin(), packed.end() - 2)));
  test::InstalledArchive a(w);
  Twb_Mem8bit pic;
  a.mrg->SeekEntry(a.Entry("pic"), 0);
  ASSERT_TRUE(pic.LoadFromMrg(*a.mrg, a.Entry("pic")));
  EXPECT_EQ(pic.Extra1, -5);
  EXPECT_EQ(pic.Extra2, 77);
  // Ten pixels of two bytes each: the pitch counts bytes, not pixels.
  EXPECT_EQ(pic.Pitch(), 20);
  // Index v gives v + 1 in this palette, so the three 7s come out as 8 and the ten 4s as 5.
  const Pixels want = {8, 8, 8, 1, 2, 3, 4, 5, 6, 7, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5};
  EXPECT_EQ(Pixels(pic.Pixels(), pic.Pixels() + 20), want);

  for (const char* bad : {"bigpal", "short"}) {
    a.mrg->SeekEntry(a.Entry(bad), 0);
    EXPECT_ANY_THROW(pic.LoadFromMrg(*a.mrg, a.Entry(bad))) << bad;
    // Both bad entries carry 0 in this field, so a load that filled in the object before it had
    // checked the data would show here.
    EXPECT_EQ(pic.Extra1, -5);  // the picture keeps what it had
    EXPECT_EQ(pic.Pixels()[0], 8);
  }
  EXPECT_FALSE(pic.LoadFromMrg(*a.mrg, -1));
}

TEST(QuadBmp, KeepsOnlyItsRectanglesAndDrawsThemKeyed) {
  // Two rectangles in a 40 x 30 area: 3 x 2 at (5, 5) and 2 x 2 at (20, 10); the first pixel of
  // the second one is the key colour.
  Pixels data = Sequence(6, 100);
  data.insert(data.end(), {kKey, 201, 202, 203});
  const Pixels palette = {0x1000, 0x2000, 0x3000};
  test::MrgWriter w;
  // Right and bottom edges are exclusive. INDEXED holds palette indices 2 and 1, INVERTED has its
  // right edge left of its left one, and SHORT has 15 pixels for a 4 x 4 rectangle that needs 16.
  w.Add("QUAD", test::EncodeQuadBmp(40, 30, kKey, {Rect(5, 5, 8, 7), Rect(20, 10, 22, 12)}, data), kMrgFourRect)
      .Add("INDEXED", test::EncodeQuadBmp(8, 8, kKey, {Rect(0, 0, 2, 1)}, Pixels{2, 1}, palette), kMrgFourRect)
      .Add("INVERTED", test::EncodeQuadBmp(8, 8, kKey, {Rect(4, 4, 2, 6)}, Pixels(8, 1)), kMrgFourRect)
      .Add("SHORT", test::EncodeQuadBmp(8, 8, kKey, {Rect(0, 0, 4, 4)}, Pixels(15, 1)), kMrgFourRect);
  test::InstalledArchive a(w);
  Twb_QuadBmp quad;
  ASSERT_TRUE(quad.LoadFromMrg(*a.mrg, a.Entry("quad")));
  EXPECT_EQ(quad.Count(), 2);
  // Only the 6 + 4 stored pixels count, at two bytes each; the 40 x 30 area itself takes none.
  EXPECT_EQ(quad.GetByteSize(), 20);
  EXPECT_EQ(quad.GetPixel(5, 5), 100);
  EXPECT_EQ(quad.GetPixel(7, 6), 105);
  EXPECT_EQ(quad.GetPixel(21, 11), 203);
  EXPECT_EQ(quad.GetPixel(10, 10), kKey);  // inside the area, outside both rectangles
  EXPECT_EQ(quad.GetPixel(40, 0), kKey);
  // A point outside the picture counts as key colour, so callers can ask about any position
  // without clipping first.
  EXPECT_TRUE(quad.IsColourAt(-1, 0, kKey));
  EXPECT_FALSE(quad.IsColourAt(-1, 0, 100));
  EXPECT_TRUE(quad.IsColourAt(20, 10, kKey));
  EXPECT_TRUE(quad.IsColourAt(6, 5, 101));

  Twb_PlainPic target(40, 30);
  // 1200 is the full 40 x 30 target. The value 7 occurs in no source pixel, so where it remains
  // nothing was drawn.
  std::fill(target.Pixels(), target.Pixels() + 1200, 7);
  quad.DrawToPic(target, 0, 0);
  EXPECT_EQ(target.GetPixel(5, 5), 100);
  EXPECT_EQ(target.GetPixel(20, 10), 7);  // key left out
  EXPECT_EQ(target.GetPixel(21, 10), 201);
  // Drawing the area (6, 5)-(21, 11) at (0, 0): each rectangle's overlap lands at its place.
  std::fill(target.Pixels(), target.Pixels() + 1200, 7);
  // Source (x, y) lands at (x - 6, y - 5): pixel 105 from (7, 6) goes to (1, 1), and the column
  // cut off at x = 5 is not drawn.
  quad.DrawRectToPic(target, 0, 0, Rect(6, 5, 21, 11));
  EXPECT_EQ(target.GetPixel(0, 0), 101);
  EXPECT_EQ(target.GetPixel(1, 1), 105);
  EXPECT_EQ(target.GetPixel(2, 0), 7);
  EXPECT_EQ(target.GetPixel(14, 5), 7);  // (20, 10) is the key
  EXPECT_EQ(target.GetPixel(15, 5), 7);  // (21, 10) lies outside the area
  quad.DrawRectTintToPic(target, 0, 0, Rect(5, 5, 6, 6));
  // The area is the single pixel (5, 5). The tint is added to the source value 100 and not to the
  // 101 that the target held there.
  EXPECT_EQ(target.GetPixel(0, 0), Px_AddSat(100, Twb_QuadBmp::kHoverTint));

  // Loading into the same object replaces its two rectangles; the count drops to 1.
  ASSERT_TRUE(quad.LoadFromMrg(*a.mrg, a.Entry("indexed")));
  EXPECT_EQ(quad.Count(), 1);
  EXPECT_EQ(quad.GetPixel(0, 0), 0x3000);
  EXPECT_EQ(quad.GetPixel(1, 0), 0x2000);

  for (const char* bad : {"inverted", "short"}) {
    EXPECT_ANY_THROW(quad.LoadFromMrg(*a.mrg, a.Entry(bad))) << bad;
    EXPECT_EQ(quad.GetPixel(0, 0), 0x3000);
  }
}

TEST(AnmPic, LoadsFramesOnFirstUseFromTheirRecords) {
  // A 2 x 3 grid of indexed frames with a 3-colour palette (P = 6): frame (0, 1) has its record
  // at 6 + 24 + 80 = 110.
  const Pixels palette = {0x0100, 0x0200, 0x0300};
  std::vector<AnmFrameSpec> frames;
  // Frames are listed row by row, so frame f sits at row f / 3, column f % 3. Its first index
  // changes with f and so shows which frame was read.
  for (int f = 0; f < 6; ++f) frames.push_back({{Rect(1, 1, 3, 2)}, {static_cast<std::uint16_t>(f % 3), 2}});
  frames[1].rects = {Rect(0, 0, 1, 1), Rect(3, 3, 4, 4)};
  frames[1].data = {1, 0};
  Bytes anm = test::EncodeAnmPic(4, 4, 2, 3, kKey, frames, palette);
  Bytes damaged = anm;
  // Only this frame's record is spoiled. The table still loads, and the error appears when
  // LoadFrame follows the offset.
  damaged[110] = 0xF0;  // frame (0, 1)'s data offset far past the end
  // A grid whose table size overflows 64 bits when multiplied out.
  Bytes hugeGrid = test::EncodeAnmPic(4, 4, 0x7FFFFFFF, 0x7FFFFFFF, kKey, {});
  test::MrgWriter w;
  w.Add("ANM", anm, kMrgAnimation)
      .Add("HUGEGRID", hugeGrid, kMrgAnimation)
      .Add("DAMAGED", damaged, kMrgAnimation)
      .Add("TRUNCATED", Bytes(anm.begin(), anm.begin() + 200), kMrgAnimation);
  test::InstalledArchive a(w);
  const int e = a.Entry("anm");
  Twb_AnmPic anim;
  ASSERT_TRUE(anim.LoadFromMrg(*a.mrg, e));
  EXPECT_EQ(anim.Rows(), 2);
  EXPECT_EQ(anim.Columns(), 3);
  EXPECT_EQ(anim.PaletteBytes(), 6);
  // Loading the animation brings in the table but no pixels, so the size is 0 and each frame is
  // null until LoadFrame is called for it.
  EXPECT_EQ(anim.GetByteSize(), 0);
  EXPECT_EQ(anim.GetFrame(0, 1), nullptr);
  ASSERT_TRUE(anim.LoadFrame(*a.mrg, e, 0, 1));
  ASSERT_NE(anim.GetFrame(0, 1), nullptr);
  EXPECT_EQ(anim.GetFrame(0, 1)->Count(), 2);
  // Each of the two rectangles holds one pixel, with indices 1 and 0, which the palette turns into
  // 0x0200 and 0x0100.
  EXPECT_EQ(anim.GetPixel(0, 0, 0, 1), 0x0200);
  EXPECT_EQ(anim.GetPixel(3, 3, 0, 1), 0x0100);
  EXPECT_EQ(anim.GetPixel(1, 1, 0, 1), kKey);
  ASSERT_TRUE(anim.LoadFrame(*a.mrg, e, 1, 2));
  EXPECT_EQ(anim.GetPixel(1, 1, 1, 2), 0x0300);  // frame 5: index 2
  EXPECT_EQ(anim.GetPixel(2, 1, 1, 2), 0x0300);
  // Two frames are loaded, each with two 16-bit pixels: 2 x 2 x 2 = 8. Frames not yet loaded add
  // nothing.
  EXPECT_EQ(anim.GetByteSize(), 8);
  EXPECT_EQ(anim.GetFrameByteSize(1, 2), 4);
  EXPECT_EQ(anim.GetFrameByteSize(1, 1), 0);
  // A loaded frame is not read again.
  a.mrg->SeekEntry(e, 0);
  EXPECT_TRUE(anim.LoadFrame(*a.mrg, e, 1, 2));
  // Reading would have moved the entry's cursor, so its staying at 0 shows that the second call
  // used the frame in memory.
  EXPECT_EQ(a.mrg->GetEntryPos(e), 0);
  // Outside the grid.
  EXPECT_EQ(anim.GetFrame(2, 0), nullptr);
  // Column 3 of row 0 would work out as 0 x 3 + 3 = 3, a real frame of the next row, so the column
  // has to be checked on its own.
  EXPECT_FALSE(anim.LoadFrame(*a.mrg, e, 0, 3));
  EXPECT_EQ(anim.GetPixel(0, 0, 2, 0), kKey);
  EXPECT_EQ(anim.GetPixel(4, 0, 0, 1), kKey);

  Twb_AnmPic broken;
  ASSERT_TRUE(broken.LoadFromMrg(*a.mrg, a.Entry("damaged")));
  EXPECT_THROW(broken.LoadFrame(*a.mrg, a.Entry("damaged"), 0, 1), ReadError);
  EXPECT_EQ(broken.GetFrame(0, 1), nullptr);
  // The cut entry fails in LoadFromMrg itself, unlike the damaged one, since the table is read at
  // that point.
  EXPECT_THROW(broken.LoadFromMrg(*a.mrg, a.Entry("truncated")), ReadError);
  EXPECT_THROW(broken.LoadFromMrg(*a.mrg, a.Entry("hugegrid")), ReadError);
  // Still the grid of the damaged entry: neither failed load has replaced the table that was
  // there.
  EXPECT_EQ(broken.Rows(), 2);
}

TEST(AnmPic, SixteenBitFramesFollowTheTable) {
  // Without a palette the data are the colours themselves. Frame (0, 1) is one pixel wide and two
  // high, so 0x4444 lies at (1, 1).
  std::vector<AnmFrameSpec> frames = {{{Rect(0, 0, 2, 1)}, {0x1111, 0x2222}}, {{Rect(1, 0, 2, 2)}, {0x3333, 0x4444}}};
  test::MrgWriter w;
  w.Add("ANM", test::EncodeAnmPic(2, 2, 1, 2, kKey, frames), kMrgAnimation);
  test::InstalledArchive a(w);
  Twb_AnmPic anim;
  ASSERT_TRUE(anim.LoadFromMrg(*a.mrg, 0));
  // The second frame is loaded before the first, so each has to be found through its table record
  // and not by reading on from the last one.
  ASSERT_TRUE(anim.LoadFrame(*a.mrg, 0, 0, 1));
  EXPECT_EQ(anim.GetPixel(1, 1, 0, 1), 0x4444);
  EXPECT_EQ(anim.GetPixel(0, 0, 0, 1), kKey);
  ASSERT_TRUE(anim.LoadFrame(*a.mrg, 0, 0, 0));
  EXPECT_EQ(anim.GetPixel(1, 0, 0, 0), 0x2222);
}

}  // namespace
}  // namespace qel
