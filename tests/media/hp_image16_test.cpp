/*
 * These tests write small archives into a headless install and read them back, first through the
 * archive lists and then through CHpImage16. MapImages builds one archive with each picture form
 * the image tests need, plus damaged entries, and opens it for direct loads; the tiled and
 * block-reuse tests find the same file by scanning its folder with a CMrgList. Pixel values are
 * derived from positions, frame numbers or tile numbers, so one sampled pixel shows which part of
 * the source landed there. A list has to be opened with BeginMrgBmp before its lookups can find
 * anything.
 */
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "common/errors.h"
#include "media/hp_image16.h"
#include "media/mrg_file.h"
#include "media/mrg_list.h"
#include "support/fixture_values.h"
#include "support/headless.h"
#include "support/mrg_writer.h"
#include "support/pic_writer.h"
#include "support/quad_writer.h"

namespace qel {
namespace {

using test::kKey;

using Pixels = std::vector<std::uint16_t>;

// The pixel at (x, y) holds base + y * w + x, so a sample reveals its source position: with w = 3
// and base 10, (2, 1) holds 10 + 3 + 2 = 15.
Bytes Raw(int w, int h, std::uint16_t base) {
  Pixels p(static_cast<size_t>(w * h));
  for (size_t i = 0; i < p.size(); ++i) p[i] = static_cast<std::uint16_t>(base + i);
  return test::EncodeRawPic(w, h, p);
}

TEST(MrgList, LaterArchivesWinAndUnopenedListsAnswerNone) {
  test::Headless h;
  h.install.Write("grd/b_coast.mrg", test::MrgWriter().Add("coast", Raw(1, 1, 2), kMrgRaw).Build());
  // Written second and holding the sole "hill", this archive still becomes Archive(0) below, so
  // the index doesn't follow the order of writing.
  h.install.Write("grd/A_coast.mrg", test::MrgWriter().Add("coast", Raw(1, 1, 1), kMrgRaw).Add("hill", Raw(1, 1, 3), kMrgRaw).Build());
  h.install.Write("grd/notes.txt", "x");
  CMrgList list;
  EXPECT_EQ(list.GetMrg("coast.bmp"), nullptr);
  list.BeginMrgBmp("grd\\");
  ASSERT_EQ(list.Count(), 2);
  // Both archives hold "coast"; the one with the higher index answers. "hill" is in one alone,
  // which shows that the search goes on to the earlier archive.
  EXPECT_EQ(list.GetMrg("coast.bmp"), list.Archive(1));
  EXPECT_EQ(list.GetMrg("HILL.bmp"), list.Archive(0));
  EXPECT_EQ(list.GetMrgNoExt("coast"), list.Archive(1));
  EXPECT_EQ(list.GetMrg("none.bmp"), nullptr);
  // Without a dot and a stem the name can't be split into an entry and an extension, and the
  // lookup answers null instead of failing.
  EXPECT_EQ(list.GetMrg("bmp"), nullptr);

  h.install.Write("Pic/Item01.mrg", test::MrgWriter().Add("100b", Raw(1, 1, 0), kMrgRaw).Build());
  h.install.Write("Pic/menu01.mrg", test::MrgWriter().Add("200b", Raw(1, 1, 0), kMrgRaw).Build());
  Tcs_MrgList items;
  EXPECT_EQ(items.FindArchive("100b"), nullptr);
  // The second argument keeps the list to archives whose names begin with it: menu01.mrg is left
  // out, so the count is 1 and "200b" isn't found.
  items.BeginMrgBmp("Pic\\", "Item");
  EXPECT_EQ(items.Count(), 1);
  EXPECT_NE(items.FindArchive("100B"), nullptr);
  EXPECT_EQ(items.FindArchive("200b"), nullptr);
  EXPECT_TRUE(h.messages.shown.empty());
}

// The members are constructed before the constructor body runs, so the install is ready for the
// archive to be written and then opened. Being declared last, mrg is destroyed first, while the
// install it was opened from still exists.
struct MapImages {
  MapImages() {
    // One value for each pixel of the 10 x 10 rectangle (5, 5) to (15, 15); the right and bottom
    // edges are exclusive.
    Pixels rect(100, 0x0700);
    // Animation: 3 x 2 frames of 16 x 8, each a 2 x 1 rectangle at (1, 2) holding the frame number.
    std::vector<test::AnmFrameSpec> frames;
    for (std::uint16_t f = 0; f < 6; ++f) frames.push_back({{Rect(1, 2, 3, 3)}, {f, f}});
    test::MrgWriter w;
    w.Add("raw", Raw(3, 2, 10), kMrgRaw)
        .Add("quad", test::EncodeQuadBmp(40, 30, kKey, {Rect(5, 5, 15, 15)}, rect), kMrgFourRect)
        .Add("anim", test::EncodeAnmPic(16, 8, 3, 2, kKey, frames), kMrgAnimation)
        .Add("jpeg", std::string_view("not decoded here"), kMrgJpeg)
        .Add("odd", std::string_view("?"), 9)
        .Add("outside", test::EncodeQuadBmp(8, 8, kKey, {Rect(4, 4, 10, 6)}, Pixels(12, 1)), kMrgFourRect)
        .Add("wide", Raw(1, 1, 0), kMrgRaw)
        .Add("quadpal", test::EncodeQuadBmp(8, 8, kKey, {Rect(2, 3, 4, 5)}, Pixels{1, 2, 2, 1}, Pixels{0, 0x1234, 0x0BAD}),
             kMrgFourRect);
    // Broken forms: rows that run past the entry, a frame rectangle outside its frame.
    auto cut = [](Bytes b) {
      // One byte less makes the last row run past the end of the entry while the sizes stated in
      // its header stay as they were.
      b.pop_back();
      return b;
    };
    std::vector<test::AnmFrameSpec> outside = frames;
    // Frames are 16 pixels wide, so a rectangle ending at x = 20 leaves its frame. The frames
    // before this one are sound.
    outside[4].rects = {Rect(10, 2, 20, 3)};
    w.Add("rawshort", cut(Raw(3, 2, 10)), kMrgRaw)
        .Add("quadshort", cut(test::EncodeQuadBmp(40, 30, kKey, {Rect(5, 5, 15, 15)}, rect)), kMrgFourRect)
        .Add("animshort", cut(test::EncodeAnmPic(16, 8, 3, 2, kKey, frames)), kMrgAnimation)
        .Add("animoutside", test::EncodeAnmPic(16, 8, 3, 2, kKey, outside), kMrgAnimation);
    // The tile name has the column digit first, but the base value is row * 10 + column: B97 is
    // column 9 of row 7 and starts at 79. B43 is left out on purpose, to test a hole in the grid.
    for (int r = 0; r < 8; ++r)
      for (int c = 0; c < 10; ++c)
        if (r != 3 || c != 4) w.Add("B" + std::to_string(c) + std::to_string(r), Raw(48, 48, static_cast<std::uint16_t>(r * 10 + c)), kMrgRaw);
    h.install.Write("grd/map.mrg", w.SortByName().Build());
    mrg = std::make_unique<Twb_MrgFile>("grd\\map.mrg");
  }
  test::Headless h;
  std::unique_ptr<Twb_MrgFile> mrg;
};

TEST(HpImage16, FlattensEveryStoredForm) {
  MapImages m;
  CHpImage16 img;
  // 255 marks an image that has loaded nothing yet; a successful load brings it to 0.
  EXPECT_EQ(img.State(), 255);
  ASSERT_TRUE(img.LoadMrgBmp(m.mrg.get(), "raw.bmp"));
  EXPECT_EQ(img.Name(), "raw.bmp");
  EXPECT_EQ(img.State(), 0);
  EXPECT_EQ(img.GetWidth(), 3);
  EXPECT_EQ(img.PixelAt(2, 1), 15);

  ASSERT_TRUE(img.LoadMrgBmp(m.mrg.get(), "quad.bmp"));
  EXPECT_EQ(img.GetWidth(), 40);
  EXPECT_EQ(img.GetHeight(), 30);
  // The samples sit on both sides of the rectangle's edges: (14, 14) is its last pixel and (15,
  // 14) the first beyond it. What no rectangle covers becomes the key colour.
  for (auto [x, y, want] : std::vector<std::tuple<int, int, int>>{{4, 5, kKey}, {5, 5, 0x0700}, {14, 14, 0x0700}, {15, 14, kKey}, {39, 29, kKey}})
    EXPECT_EQ(img.PixelAt(x, y), want) << x << "," << y;

  // Index bytes through the palette.
  ASSERT_TRUE(img.LoadMrgBmp(m.mrg.get(), "quadpal.bmp"));
  // The indices 1, 2, 2, 1 fill the 2 x 2 rectangle row by row, so (3, 3) has index 2 and takes
  // palette entry 0x0BAD.
  for (auto [x, y, want] : std::vector<std::tuple<int, int, int>>{{2, 3, 0x1234}, {3, 3, 0x0BAD}, {2, 4, 0x0BAD}, {3, 4, 0x1234}, {4, 4, kKey}})
    EXPECT_EQ(img.PixelAt(x, y), want) << x << "," << y;

  // Frame (r, c) lies at (r x W, c x H).
  ASSERT_TRUE(img.LoadMrgBmp(m.mrg.get(), "anim.bmp"));
  EXPECT_EQ(img.GetWidth(), 48);
  EXPECT_EQ(img.GetHeight(), 16);
  // Records run down a column before moving right, so frame (r, c) is record r * 2 + c: 2 * 2 + 1
  // = 5. The offset (1, 2) is where the frame's rectangle starts.
  EXPECT_EQ(img.PixelAt(32 + 1, 8 + 2), 5);  // frame (2, 1) = record 5
  EXPECT_EQ(img.PixelAt(16 + 2, 0 + 2), 2);  // frame (1, 0) = record 2
  EXPECT_EQ(img.PixelAt(0, 0), kKey);

  // A JPEG entry counts as loaded although no pixels are made from it, so a true result alone
  // doesn't mean there are pixels to read.
  ASSERT_TRUE(img.LoadMrgBmp(m.mrg.get(), "jpeg.bmp"));
  EXPECT_FALSE(img.HasPixels());
  // An unknown form fails only after the new name has been taken over, unlike the failures below,
  // which keep the old name.
  EXPECT_FALSE(img.LoadMrgBmp(m.mrg.get(), "odd.bmp"));
  EXPECT_EQ(img.Name(), "odd.bmp");

  // Loads a known picture first, so that the last two checks can show that a missing entry, a bad
  // rectangle and short data leave both name and pixels as they were.
  ASSERT_TRUE(img.LoadMrgBmp(m.mrg.get(), "raw.bmp"));
  EXPECT_FALSE(img.LoadMrgBmp(m.mrg.get(), "missing.bmp"));
  EXPECT_THROW(img.LoadMrgBmp(m.mrg.get(), "outside.bmp"), RangeError);
  EXPECT_THROW(img.LoadMrgBmp(m.mrg.get(), "animoutside.bmp"), RangeError);
  for (const char* name : {"rawshort.bmp", "quadshort.bmp", "animshort.bmp"})
    EXPECT_THROW(img.LoadMrgBmp(m.mrg.get(), name), ReadError) << name;
  EXPECT_EQ(img.Name(), "raw.bmp");
  EXPECT_EQ(img.PixelAt(2, 1), 15);
}

TEST(HpImage16, TiledImagesTakeColumnThenRowDigits) {
  MapImages m;
  CMrgList list;
  list.BeginMrgBmp("grd\\");
  CHpImage16 img;
  // The digits go between the stem and the extension. Ten columns and eight rows of 48 x 48 tiles
  // give 480 x 384.
  ASSERT_TRUE(img.LoadTiledFromList(list, "B.bmp"));
  EXPECT_EQ(img.GetWidth(), 480);
  EXPECT_EQ(img.GetHeight(), 384);
  EXPECT_EQ(img.PixelAt(0, 0), 0);                    // B00: base 0
  EXPECT_EQ(img.PixelAt(9 * 48, 7 * 48), 79);         // B97: row 7, column 9
  EXPECT_EQ(img.PixelAt(2 * 48 + 1, 5 * 48), 52 + 1); // B25
  EXPECT_EQ(img.PixelAt(4 * 48 + 5, 3 * 48 + 5), 0);  // B43 is missing: black
  // One missing tile leaves a black hole, but a name for which there are no tiles at all makes the
  // load fail.
  EXPECT_FALSE(img.LoadTiledFromList(list, "Z.bmp"));
}

TEST(HpImage16, ReusedPixelBlocksHoldOnlyTheNewPicture) {
  MapImages m;
  // This second archive supplies pictures of the same sizes as the holed ones but with every pixel
  // set, so that anything left over in a reused block would show up as a wrong value.
  test::MrgWriter w;
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 10; ++c)
      w.Add("C" + std::to_string(c) + std::to_string(r), Raw(48, 48, 0x7000), kMrgRaw);
  // Frames of 96 x 96 (a large block): the first covered whole by its rectangle, the second only
  // partly, so the rest of it is the key colour.
  std::vector<test::AnmFrameSpec> frames = {{{Rect(0, 0, 96, 96)}, Pixels(96 * 96, 0x0123)},
                                            {{Rect(10, 20, 12, 21)}, Pixels{0x0456, 0x0789}}};
  // One frame across and two down make a picture of 96 x 192, with the second frame starting at y
  // = 96.
  w.Add("big", test::EncodeAnmPic(96, 96, 1, 2, kKey, frames), kMrgAnimation);
  w.Add("bigfull",
        test::EncodeAnmPic(96, 96, 1, 2, kKey,
                           {{{Rect(0, 0, 96, 96)}, Pixels(96 * 96, 0x0555)},
                            {{Rect(0, 0, 96, 96)}, Pixels(96 * 96, 0x0555)}}),
        kMrgAnimation);
  m.h.install.Write("grd/other.mrg", w.SortByName().Build());
  CMrgList list;
  list.BeginMrgBmp("grd\\");
  // Each image is made and let go of in turn, so the next of the same size may get its block.
  auto check = [](const CHpImage16& img) {
    // The pixel buffer reaches at least five pixels beyond width * height, and these have to be
    // zero even when the block held another picture before.
    const std::size_t count = std::size_t{img.GetWidth()} * img.GetHeight();
    for (std::size_t k = 0; k < 5; ++k) EXPECT_EQ(img.Pixels()[count + k], 0) << "spare pixel " << k;
  };
  // The second round starts with blocks that the first has already filled and given back, so each
  // load can meet old content.
  for (int round = 0; round < 2; ++round) {
    {
      CHpImage16 full;
      ASSERT_TRUE(full.LoadTiledFromList(list, "C.bmp"));
      // Every C tile starts at 0x7000, and pixel (5, 5) of a tile is number 5 * 48 + 5 = 245 in
      // it. The next block samples the same spot, where B43 is missing.
      EXPECT_EQ(full.PixelAt(4 * 48 + 5, 3 * 48 + 5), 0x7000 + 5 * 48 + 5);
      check(full);
    }
    {
      CHpImage16 holed;
      ASSERT_TRUE(holed.LoadTiledFromList(list, "B.bmp"));
      EXPECT_EQ(holed.PixelAt(4 * 48 + 5, 3 * 48 + 5), 0);  // B43 is missing: black, not C43
      EXPECT_EQ(holed.PixelAt(5 * 48, 3 * 48), 35);
      check(holed);
    }
    {
      CHpImage16 full;
      ASSERT_TRUE(full.LoadFromList(list, "bigfull.bmp"));
      // Row 96 is the start of the second frame; here it is 0x0555, and the next picture must show
      // the key colour at the same place.
      EXPECT_EQ(full.PixelAt(0, 96), 0x0555);
    }
    CHpImage16 anim;
    ASSERT_TRUE(anim.LoadFromList(list, "big.bmp"));
    ASSERT_EQ(anim.GetWidth(), 96);
    ASSERT_EQ(anim.GetHeight(), 192);
    EXPECT_EQ(anim.PixelAt(95, 95), 0x0123);
    EXPECT_EQ(anim.PixelAt(10, 96 + 20), 0x0456);
    EXPECT_EQ(anim.PixelAt(11, 96 + 20), 0x0789);
    // The start of the second frame, the pixels just right of and just below its 2 x 1 rectangle,
    // and the last pixel of the picture: places that have to be filled with the key colour, since
    // no record covers them.
    for (auto [x, y] : std::vector<std::pair<int, int>>{{0, 96}, {12, 96 + 20}, {10, 96 + 21}, {95, 191}})
      EXPECT_EQ(anim.PixelAt(x, y), kKey) << x << "," << y;
    check(anim);
  }
}

}  // namespace
}  // namespace qel
