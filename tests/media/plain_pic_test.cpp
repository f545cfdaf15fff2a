/*
 * Checks how 16-bit pictures are filled from archive entries and drawn into one another. Small
 * entries are encoded in memory, put into a temporary archive and read back through the three
 * entry loaders; other cases write pixels directly and then draw, blend or query them. Results are
 * compared with pixel values worked out by hand, so a change in clipping, key handling or colour
 * packing shows at a definite pixel. A broken entry must throw and leave size and contents alone,
 * while a missing one just returns false. The screen pictures are globals and are created and
 * freed as a pair.
 */
#include "media/plain_pic.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

#include "common/errors.h"
#include "media/mrg_file.h"
#include "support/headless.h"
#include "support/installed_archive.h"
#include "support/mrg_writer.h"
#include "support/pic_writer.h"

namespace qel {
namespace {

using test::EncodePalettizedPic;
using test::EncodeRawPic;
using test::EncodeRunLengthPic;
using test::PackRuns;

// Gathers the pixels from the top row down, taking Width() of them from each Row(y). Anything a
// row holds beyond its width stays out, so the result compares directly with a plain list of width
// times height values.
std::vector<std::uint16_t> PixelsOf(const Twb_MemSur& pic) {
  std::vector<std::uint16_t> out;
  for (int y = 0; y < pic.Height(); ++y) out.insert(out.end(), pic.Row(y), pic.Row(y) + pic.Width());
  return out;
}

// An archive of the given entries, opened from a temporary install.
TEST(PlainPic, LoadsEachStoredKind) {
  const std::vector<std::uint16_t> raw = {1, 2, 3, 4, 5, 0xFFFF};
  const std::vector<std::uint16_t> palette = {0x1111, 0x2222, 0x3333, 0x4444};
  // By rows the indices are 3 3 3 3, then 0 1 2 1, then 1 1 1 1. Index 3 picks 0x4444 and index 1
  // picks 0x2222, and so on; the palettized and the run-length entry must both decode to the same
  // mapped list.
  const std::vector<std::uint8_t> idx = {3, 3, 3, 3, 0, 1, 2, 1, 1, 1, 1, 1};  // 4 x 3
  const std::vector<std::uint16_t> mapped = {0x4444, 0x4444, 0x4444, 0x4444, 0x1111, 0x2222,
                                             0x3333, 0x2222, 0x2222, 0x2222, 0x2222, 0x2222};
  test::MrgWriter w;
  // Names go in as capitals and are looked up in small letters below, so the lookup has to ignore
  // case.
  w.Add("RAW", EncodeRawPic(3, 2, raw), kMrgRaw)
      .Add("PAL", EncodePalettizedPic(4, 3, palette, idx), kMrgPalettized)
      .Add("RLE", EncodeRunLengthPic(4, 3, palette, PackRuns(4, 3, idx)), kMrgRunLength);
  test::InstalledArchive a(w);

  Twb_PlainPic pic;
  ASSERT_TRUE(pic.LoadRaw(*a.mrg, a.mrg->FindEntry("raw")));
  EXPECT_EQ(pic.Width(), 3);
  EXPECT_EQ(pic.Height(), 2);
  // The pitch counts bytes, not pixels: 3 pixels of 2 bytes make 6, and two such rows make the
  // byte size of 12 checked below.
  EXPECT_EQ(pic.Pitch(), 6);
  EXPECT_EQ(PixelsOf(pic), raw);
  EXPECT_EQ(pic.GetByteSize(), 12);
  // A second load of the same size reuses the pixel block.
  const std::uint16_t* block = pic.Pixels();
  ASSERT_TRUE(pic.LoadRaw(*a.mrg, a.mrg->FindEntry("raw")));
  EXPECT_EQ(pic.Pixels(), block);

  Twb_PlainPic pal, rle;
  ASSERT_TRUE(pal.LoadPalettized(*a.mrg, a.mrg->FindEntry("pal")));
  EXPECT_EQ(PixelsOf(pal), mapped);
  ASSERT_TRUE(rle.LoadRunLength(*a.mrg, a.mrg->FindEntry("rle")));
  EXPECT_EQ(PixelsOf(rle), mapped);

  // A missing entry reads nothing and keeps the picture.
  EXPECT_FALSE(pic.LoadPalettized(*a.mrg, -1));
  EXPECT_EQ(PixelsOf(pic), raw);
}

TEST(PlainPic, UnpacksRunsAndLiterals) {
  // A code above zero is a run length followed by its value, so 3, 7 gives three 7s. A zero code
  // carries no count: it makes the rest of the row literal, here 10 - 3 = 7 bytes, and the next
  // code then belongs to the next row.
  const std::vector<std::uint8_t> packed = {3, 7, 0, 1, 2, 3, 4, 5, 6, 8,  // row 0: run + literal tail
                                            10, 4};                        // row 1: one run, no zero code
  std::vector<std::uint8_t> out(20, 0xEE);
  Pic_UnpackRuns(packed, 10, 2, out);
  EXPECT_EQ(out, (std::vector<std::uint8_t>{7, 7, 7, 1, 2, 3, 4, 5, 6, 8, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}));
  // A run passing the row end is cut there; the next row's codes follow.
  std::vector<std::uint8_t> cut(8, 0xEE);
  // Width 4: the run of six 1s is cut to four and its surplus does not spill into row 1, which
  // starts with the codes 2, 2 and ends with the literals 3 and 9.
  Pic_UnpackRuns(std::vector<std::uint8_t>{6, 1, 2, 2, 0, 3, 9}, 4, 2, cut);
  EXPECT_EQ(cut, (std::vector<std::uint8_t>{1, 1, 1, 1, 2, 2, 3, 9}));
  // Packed data that ends early, or output too small.
  std::vector<std::uint8_t> small(4);
  // The first input fills two of four pixels and then has no more codes; the second promises a
  // literal row of four but holds two bytes. In the third the codes are complete, but a row of 8
  // does not fit in 4 bytes of output, hence the other error type.
  EXPECT_THROW(Pic_UnpackRuns(std::vector<std::uint8_t>{2, 1}, 4, 1, small), ReadError);
  EXPECT_THROW(Pic_UnpackRuns(std::vector<std::uint8_t>{0, 1, 2}, 4, 1, small), ReadError);
  EXPECT_THROW(Pic_UnpackRuns(std::vector<std::uint8_t>{8, 1}, 8, 1, small), RangeError);
}

TEST(PlainPic, PaletteOfTwoColoursMapsIndexOneToTheSecond) {
  const std::vector<std::uint16_t> palette = {0xAAAA, 0xBBBB};
  test::MrgWriter w;
  w.Add("P", EncodePalettizedPic(2, 1, palette, std::vector<std::uint8_t>{1, 0}));
  // Indices beyond the stored colours read colour 0 (black).
  w.Add("Q", EncodePalettizedPic(2, 1, palette, std::vector<std::uint8_t>{2, 255}));
  test::InstalledArchive a(w);
  Twb_PlainPic pic;
  ASSERT_TRUE(pic.LoadPalettized(*a.mrg, 0));
  EXPECT_EQ(PixelsOf(pic), (std::vector<std::uint16_t>{0xBBBB, 0xAAAA}));
  ASSERT_TRUE(pic.LoadPalettized(*a.mrg, 1));
  EXPECT_EQ(PixelsOf(pic), (std::vector<std::uint16_t>{0, 0}));
}

// Broken entries fail their load and leave the picture as it was.
struct BrokenCase {
  const char* what;
  Bytes data;
  // Calls the loader that the entry is meant for, so one table can cover all three formats.
  std::function<bool(Twb_PlainPic&, Twb_MrgFile&)> load;
};

TEST(PlainPic, BrokenEntriesFailTheirLoad) {
  const std::vector<std::uint16_t> pal = {1, 2};
  const std::vector<std::uint8_t> idx = {0, 1, 0, 1};
  // Each case builds an archive with a single entry, so index 0 is the broken one.
  auto raw = [](Twb_PlainPic& p, Twb_MrgFile& m) { return p.LoadRaw(m, 0); };
  auto palLoad = [](Twb_PlainPic& p, Twb_MrgFile& m) { return p.LoadPalettized(m, 0); };
  auto rle = [](Twb_PlainPic& p, Twb_MrgFile& m) { return p.LoadRunLength(m, 0); };
  // Declared sizes disagree with the stored bytes or with the format's limits. For example, 100000
  // x 100000 is 10^10 pixels, beyond 32-bit arithmetic; 20 x 20 asks for 400 indices where 4 are
  // stored; and in the 2 x 3 case two runs of 2 fill just two of the three rows.
  const std::vector<BrokenCase> cases = {
      {"raw negative width", EncodeRawPic(-2, 2, std::vector<std::uint16_t>(4)), raw},
      {"raw huge size", EncodeRawPic(100000, 100000, {}), raw},
      {"raw pixels past the end", EncodeRawPic(50, 50, std::vector<std::uint16_t>(10)), raw},
      {"raw header cut short", Bytes{4, 0, 0}, raw},
      {"palette above 512", EncodePalettizedPic(2, 2, pal, idx, 514), palLoad},
      {"negative palette", EncodePalettizedPic(2, 2, pal, idx, -2), palLoad},
      {"indices past the end", EncodePalettizedPic(20, 20, pal, idx), palLoad},
      {"negative packed size", EncodeRunLengthPic(2, 2, pal, Bytes{2, 0, 2, 1}, -1), rle},
      {"packed size past the end", EncodeRunLengthPic(2, 2, pal, Bytes{2, 0, 2, 1}, 1000), rle},
      {"packed rows end early", EncodeRunLengthPic(2, 3, pal, Bytes{2, 0, 2, 1}), rle},
      {"literal past the packed bytes", EncodeRunLengthPic(4, 1, pal, Bytes{0, 1}), rle},
  };
  for (const BrokenCase& c : cases) {
    test::MrgWriter w;
    w.Add("X", c.data);
    test::InstalledArchive a(w);
    Twb_PlainPic pic(1, 1);
    // This marker pixel and the 1 x 1 size must survive the failed load, so a loader may not
    // resize or overwrite the picture before its input has proved good.
    pic.Pixels()[0] = 0x1234;
    EXPECT_THROW(c.load(pic, *a.mrg), std::exception) << c.what;
    EXPECT_EQ(pic.Width(), 1) << c.what;
    EXPECT_EQ(pic.Pixels()[0], 0x1234) << c.what;
  }
}

TEST(PlainPic, ConvertsBGR24Rows) {
  Twb_PlainPic pic(2, 2);
  // Rows padded to 8 bytes.
  const std::vector<std::uint8_t> bgr = {0, 0, 255, 255, 255, 255, 0, 0, 8, 4, 16, 0, 0, 0, 0, 0};
  // Two rows at a stride of 8 need 8 + 6 = 14 bytes, because the padding after the last row may be
  // absent. With 13 the last pixel is incomplete. Unpadded rows need 2 * 6 = 12 bytes, so 11 fails
  // as well.
  pic.LoadBGR24Stride(std::span<const std::uint8_t>(bgr).first(14), 8);
  // Bytes come as blue, green, red and are cut to 5, 6 and 5 bits. The third pixel 8, 4, 16
  // becomes blue 8 >> 3 = 1, green 4 >> 2 = 1 and red 16 >> 3 = 2.
  EXPECT_EQ(PixelsOf(pic), (std::vector<std::uint16_t>{0xF800, 0xFFFF, (2 << 11) | (1 << 5) | 1, 0}));
  EXPECT_THROW(pic.LoadBGR24Stride(std::span<const std::uint8_t>(bgr).first(13), 8), ReadError);
  EXPECT_THROW(pic.LoadBGR24(std::span<const std::uint8_t>(bgr).first(11)), ReadError);
}

TEST(MemSur, PointTests) {
  Twb_PlainPic pic(4, 4);
  for (int i = 0; i < 16; ++i) pic.Pixels()[i] = static_cast<std::uint16_t>(i);
  pic.SetKeyColour(31);
  // Outside the picture the test answers true whatever colour is asked for, whereas GetPixel
  // returns the key colour there, 31 in the check further down.
  EXPECT_TRUE(pic.IsColourAt(-1, 0, 12345));
  EXPECT_TRUE(pic.IsColourAt(4, 0, 12345));
  EXPECT_TRUE(pic.IsColourAt(1, 1, 5));
  EXPECT_FALSE(pic.IsColourAt(1, 1, 6));
  EXPECT_TRUE(pic.IsColourAtChecker(2, 2, 999));  // even x + y
  EXPECT_TRUE(pic.IsColourAtChecker(2, 3, 14));
  EXPECT_FALSE(pic.IsColourAtChecker(2, 3, 15));
  EXPECT_EQ(pic.GetPixel(3, 3), 15);
  EXPECT_EQ(pic.GetPixel(4, 3), 31);
  Twb_MemSur empty;
  EXPECT_EQ(empty.GetByteSize(), 0);
}

TEST(PlainPic, KeyedDrawIsClippedAndLeavesKeyPixelsOut) {
  Twb_PlainPic src(10, 10), dst(20, 20);
  for (int i = 0; i < 100; ++i) src.Pixels()[i] = static_cast<std::uint16_t>(i % 7 == 0 ? 31 : 1000 + i);
  src.SetKeyColour(31);
  src.SetUseKey(true);
  std::fill(dst.Pixels(), dst.Pixels() + 400, 7);
  dst.DrawPic(-5, -5, true, src);
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 20; ++x) {
      std::uint16_t want = 7;
      if (x < 5 && y < 5) {
        // Drawn at (-5, -5), the source's lower right quarter lands in the target's top left
        // corner: target (0, 0) shows source (5, 5), which is index 55.
        const int i = (y + 5) * 10 + (x + 5);
        want = i % 7 == 0 ? 7 : static_cast<std::uint16_t>(1000 + i);
      }
      ASSERT_EQ(dst.GetPixel(x, y), want) << x << "," << y;
    }
  }
  // Unkeyed: a plain copy, key pixels included; a rectangle reaching outside the source is cut.
  dst.DrawPicRect(15, 15, false, TRect{-2, -2, 30, 30}, src);
  // Cutting the rectangle's left and top by 2 moves the target by 2 as well, so source (0, 0)
  // lands at (17, 17) rather than (15, 15). Target (19, 19) then shows source (2, 2), index 22.
  EXPECT_EQ(dst.GetPixel(17, 17), 31);
  EXPECT_EQ(dst.GetPixel(16, 16), 7);
  EXPECT_EQ(dst.GetPixel(19, 19), static_cast<std::uint16_t>(1000 + 22));
}

TEST(PlainPic, CheckerAtOddPositionWritesAlternateLanes) {
  Twb_PlainPic src(4, 2), dst(8, 4);
  for (int i = 0; i < 8; ++i) src.Pixels()[i] = static_cast<std::uint16_t>(100 + i);
  std::fill(dst.Pixels(), dst.Pixels() + 32, 0);
  // The pattern follows target coordinates: pixels are written where x + y is even. With the
  // picture moved right by 1, row 0 therefore takes source columns 1 and 3, and row 1 takes
  // columns 0 and 2.
  dst.DrawPicRectChecker(1, 0, 31, TRect{0, 0, 4, 2}, src);
  // Row 0: the source's second and fourth pixels; row 1: the first and third.
  EXPECT_EQ(PixelsOf(dst), (std::vector<std::uint16_t>{0, 0, 101, 0, 103, 0, 0, 0,  //
                                                      0, 104, 0, 106, 0, 0, 0, 0,  //
                                                      0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  // The tint is added to the source pixel, 100 + 1 = 101, and the same even x + y rule leaves (1,
  // 2) alone.
  dst.DrawPicRectCheckerTint(0, 2, 0x0001, TRect{0, 0, 2, 1}, src);
  EXPECT_EQ(dst.GetPixel(0, 2), 101);
  EXPECT_EQ(dst.GetPixel(1, 2), 0);
}

TEST(PlainPic, BlendsWithTheSourceKey) {
  Twb_PlainPic src(2, 1), dst(2, 1), light(2, 1);
  src.Pixels()[0] = 0x0821;
  src.Pixels()[1] = 31;
  src.SetKeyColour(31);
  src.SetUseKey(true);
  dst.Pixels()[0] = dst.Pixels()[1] = 0x0821;
  dst.DrawPicAdd(0, 0, true, src);
  // 0x0821 is 1 in each of red, green and blue, so adding it to itself gives 2 in each, 0x1042.
  // The second source pixel is the key and leaves its target unchanged.
  EXPECT_EQ(PixelsOf(dst), (std::vector<std::uint16_t>{0x1042, 0x0821}));
  dst.DrawPicRectTint(0, 0, 0x2945, TRect{0, 0, 2, 1}, src);
  // The tint 0x2945 is red 5, green 10, blue 5. Added to the source's 1, 1, 1 it gives 6, 11, 6,
  // which is 0x3166; the target's earlier 0x1042 plays no part in the sum.
  EXPECT_EQ(PixelsOf(dst), (std::vector<std::uint16_t>{0x3166, 0x0821}));
  light.Pixels()[0] = light.Pixels()[1] = 100;
  dst.DrawPicScreen(0, 0, true, src, light, 80);
  // The light picture is written too, not just read: its values of 100 come back capped at the
  // limit of 80. It must match the source's size, as the 3-wide one below is refused.
  EXPECT_EQ(light.Pixels()[0], 80);
  EXPECT_EQ(light.Pixels()[1], 80);  // key pixel inside a processed group: capped
  Twb_PlainPic wrongLight(3, 1);
  EXPECT_THROW(dst.DrawPicScreen(0, 0, true, src, wrongLight, 80), RangeError);
}

TEST(PlainPic, DrawingIntoAPictureWithoutPixelsFails) {
  Twb_PlainPic src(2, 2), none;
  try {
    none.DrawPic(0, 0, false, src);
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "memory not load");
  }
}

TEST(PlainPic, PointOnPicture) {
  Twb_PlainPic pic(10, 10);
  std::fill(pic.Pixels(), pic.Pixels() + 100, 5);
  pic.Pixels()[0] = 31;
  pic.SetKeyColour(31);
  EXPECT_TRUE(Pic_IsPointOnPic(105, 105, 100, 100, true, pic));  // key not in use
  pic.SetUseKey(true);
  // The point minus the picture's position gives (0, 0), the one key pixel. It misses here because
  // both the call's flag and the picture's own key switch are on; with the flag false the same
  // point hits.
  EXPECT_FALSE(Pic_IsPointOnPic(100, 100, 100, 100, true, pic));
  EXPECT_TRUE(Pic_IsPointOnPic(101, 100, 100, 100, true, pic));
  EXPECT_TRUE(Pic_IsPointOnPic(100, 100, 100, 100, false, pic));
  EXPECT_FALSE(Pic_IsPointOnPic(110, 100, 100, 100, false, pic));
  EXPECT_FALSE(Pic_IsPointOnPic(805, 5, 800, 0, false, pic));  // off the screen
}

TEST(PlainPic, TextureCutsFollowTheSizeOnlyWhenWanted) {
  Twb_PlainPic pic(500, 20);
  EXPECT_EQ(pic.TexCuts(), nullptr);
  pic.SetTexCuts(true);
  // Cuts are wanted from the line above, and setting the size, even to the same values, must leave
  // them built. A width of 500 needs two pieces of 256, while the height of 20 fits in one.
  pic.SetSize(500, 20);
  ASSERT_NE(pic.TexCuts(), nullptr);
  EXPECT_EQ(pic.TexCuts()->Cuts().size(), 2u);  // two 256-pixel pieces side by side
}

TEST(PlainPic, ScreenPicturesLiveUntilFreed) {
  Pic_CreateScreenPics();
  ASSERT_NE(WorkPic, nullptr);
  EXPECT_EQ(WorkPic->Width(), 800);
  EXPECT_EQ(LightMapPic->Height(), 600);
  Pic_FreeScreenPics();
  EXPECT_EQ(WorkPic, nullptr);
}

}  // namespace
}  // namespace qel
