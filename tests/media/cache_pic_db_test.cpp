/*
 * Runs the picture cache against small archives built in a headless install folder, from name
 * lookup through loading to drawing. A name becomes an id, and drawing that id loads its pixels
 * into a fixed-size pool on first use. A use counter in each slot, raised by draws and lowered by
 * AgeFrame, decides what gives way when the pool is full or video surfaces pass their budget. The
 * tests observe this through slots, records and pixels, so the order of draws and AgeFrame calls
 * is part of what they assert. Archives are written before the cache is opened.
 */
#include "media/cache_pic_db.h"

#include <gtest/gtest.h>

#include "support/headless.h"
#include "support/mrg_writer.h"
#include "support/pic_writer.h"

namespace qel {
namespace {

// A w x h raw picture filled with one colour, its top-left pixel another.
Bytes Solid(int w, int h, std::uint16_t colour, std::uint16_t corner) {
  std::vector<std::uint16_t> px(static_cast<std::size_t>(w * h), colour);
  // A picture with no area has no corner, and indexing an empty vector is undefined.
  if (!px.empty()) px[0] = corner;
  return test::EncodeRawPic(w, h, px);
}

// Members are built in declaration order and destroyed in reverse, so the headless environment
// exists before dxDraw and outlives it.
class CachePicDBTest : public ::testing::Test {
 protected:
  test::Headless headless;
  TCustomDXDraw dxDraw;
  Twb_PlainPic target{32, 32};

  CachePicDBTest() { dxDraw.Initialize(); }

  // Archive "Pic/<file>" of 4 x 4 pictures: each name's colour is its index + 1.
  void WriteArchive(const std::string& file, const std::vector<std::string>& names) {
    test::MrgWriter w;
    // Colours follow the order of `names`, not the sorted order, so callers pass names already
    // sorted when they rely on entry order.
    for (std::size_t i = 0; i < names.size(); ++i)
      w.Add(names[i], Solid(4, 4, static_cast<std::uint16_t>(i + 1), 0x0100));
    headless.install.Write("Pic/" + file, w.SortByName().Build());
  }
  // A cache whose pool holds `pictures` 4 x 4 pictures.
  std::unique_ptr<Twb_CachePicDB> Open(int pictures, bool display555 = false) {
    // The pool size is given in 16-bit pixels: two pictures make 32 pixels, which is 64 bytes in
    // PoolUsed's terms.
    return std::make_unique<Twb_CachePicDB>("pic\\", dxDraw, display555, pictures * 16);
  }
  // An unknown name becomes id -1, which draws nothing, so a misspelt name shows up only in later
  // expectations.
  void Draw(Twb_CachePicDB& cache, const std::string& name) {
    cache.DrawPicToPic(cache.FindPicId(name), target, 0, 0, false, 31);
  }
};

TEST_F(CachePicDBTest, ChoosesArchivesAndNumbersPictures) {
  WriteArchive("aFace.mrg", {"skipped"});
  for (const char* file : {"ItemA.mrg", "NpcFace1.Mrg", "SmallGame.mrg", "betting.mrg"}) WriteArchive(file, {"x"});
  WriteArchive("menu01.mrg", {"btn_U", "frame"});
  WriteArchive("zface.mrg", {"btn_U", "icon1", "icon2"});
  auto cache = Open(8);
  ASSERT_EQ(cache->ArchiveCount(), 2);
  EXPECT_EQ(cache->Upto(0), 3);  // "zface.mrg" sorts last: archive 0
  // Upto is a running total: "zface.mrg" takes ids 0 to 2 and "menu01.mrg" adds ids 3 and 4, so
  // "frame" is 3 + 1 = 4.
  EXPECT_EQ(cache->Upto(1), 5);
  EXPECT_EQ(cache->FindPicId("BTN_U"), 0);  // the archive that sorts later answers
  EXPECT_EQ(cache->FindPicId("btn_u"), 0);
  EXPECT_EQ(cache->FindPicId("icon2"), 2);
  EXPECT_EQ(cache->FindPicId("FRAME"), 4);
  EXPECT_EQ(cache->FindPicId("skipped"), -1);
  EXPECT_EQ(cache->FindPicId("x"), -1);
  EXPECT_NE(cache->FindArchive("menu"), nullptr);
  EXPECT_EQ(cache->FindArchive("item"), nullptr);

  cache->DrawPicToPic(4, target, 0, 0, false, 31);
  EXPECT_EQ(target.GetPixel(1, 1), 2);  // "frame", entry 1 of "menu01.mrg"
  // Five pictures make 5 the first unused id. It throws, as does an id past the tables, whereas -1
  // is accepted as "no picture".
  EXPECT_THROW(cache->DrawPicToPic(5, target, 0, 0, false, 31), RangeError);
  EXPECT_THROW(cache->DrawPicToPic(Twb_CachePicDB::kMaxPics, target, 0, 0, false, 31), RangeError);
  cache->DrawPicToPic(-1, target, 0, 0, false, 31);  // draws nothing
}

TEST_F(CachePicDBTest, NamesBeyondTheTablesAnswerNoId) {
  test::MrgWriter w;
  // The inclusive bound writes one name more than the tables hold. Starting at 10000 keeps every
  // number five digits long, so the names are already in sorted order without SortByName.
  for (int i = 0; i <= Twb_CachePicDB::kMaxPics; ++i) w.Add("p" + std::to_string(10000 + i), Solid(1, 1, 1, 1));
  headless.install.Write("Pic/menu01.mrg", w.Build());
  auto cache = Open(1);
  EXPECT_EQ(cache->FindPicId("p13399"), Twb_CachePicDB::kMaxPics - 1);
  EXPECT_EQ(cache->FindPicId("p13400"), -1);
}

TEST_F(CachePicDBTest, AnEmptyFolderServesNothing) {
  auto cache = Open(1);
  EXPECT_EQ(cache->ArchiveCount(), 0);
  EXPECT_EQ(cache->FindPicId("btn_U"), -1);
  EXPECT_EQ(cache->GetPicRect(-1), Rect(0, 0, 0, 0));
}

TEST_F(CachePicDBTest, AgeingDecidesWhatEvictionDropsAndThePoolStaysPacked) {
  WriteArchive("menu01.mrg", {"a", "b", "c", "d"});
  auto cache = Open(3);
  for (const char* n : {"a", "b", "c"}) Draw(*cache, n);
  cache->AgeFrame();
  // A first draw leaves a counter at 2. For a and b three AgeFrame calls give 1, 0, -1; c goes 2,
  // 1, then back to 2 and down to 1 in each pass.
  for (int frame = 0; frame < 2; ++frame) {  // c drawn every frame, a and b left for three frames
    Draw(*cache, "c");
    cache->AgeFrame();
  }
  EXPECT_EQ(cache->SlotAt(0).useCount, -1);
  EXPECT_EQ(cache->SlotAt(2).useCount, 1);
  // The pool is full at 96 bytes and d needs 32. Dropping a alone would do, but b has aged just as
  // far and goes too, leaving c and d in 64 bytes.
  Draw(*cache, "d");
  const int a = cache->FindPicId("a"), b = cache->FindPicId("b"), c = cache->FindPicId("c"),
            d = cache->FindPicId("d");
  EXPECT_EQ(cache->Record(a).poolOffset, Twb_CachePicDB::kNotLoaded);
  EXPECT_EQ(cache->Record(b).poolOffset, Twb_CachePicDB::kNotLoaded);
  ASSERT_EQ(cache->SlotCount(), 2);
  EXPECT_EQ(cache->PoolUsed(), 64);
  // c moved to the pool's start and to slot 0; d follows it.
  EXPECT_EQ(cache->Record(c).poolOffset, 0);
  EXPECT_EQ(cache->Record(c).slot, 0);
  EXPECT_EQ(cache->SlotAt(0).id, c);
  EXPECT_EQ(cache->Record(d).poolOffset, 32);
  EXPECT_EQ(cache->SlotAt(1).id, d);
  // Index 1 is read because index 0 holds the corner colour that all these pictures share.
  EXPECT_EQ(cache->PicPixels(c)[1], 3);
  EXPECT_EQ(cache->PicPixels(d)[1], 4);
  EXPECT_TRUE(cache->IsOpaqueAt(c, 1, 1, 31));
  // Opacity depends on the key passed in: c's fill is 3, so key 31 leaves the pixel opaque and key
  // 3 makes it transparent.
  EXPECT_FALSE(cache->IsOpaqueAt(c, 1, 1, 3));
  EXPECT_FALSE(cache->PicContains(c, 4, 0));
}

// No AgeFrame runs here, so both counters are still positive when c needs room. Only a is given
// up, and b slides from offset 32 to 0.
TEST_F(CachePicDBTest, TheThresholdRisesUntilEnoughIsFree) {
  WriteArchive("menu01.mrg", {"a", "b", "c"});
  auto cache = Open(2);
  Draw(*cache, "a");
  for (int i = 0; i < 40; ++i) Draw(*cache, "b");  // b's counter far above a's
  Draw(*cache, "c");
  EXPECT_EQ(cache->Record(cache->FindPicId("a")).poolOffset, Twb_CachePicDB::kNotLoaded);
  EXPECT_EQ(cache->Record(cache->FindPicId("b")).poolOffset, 0);
  EXPECT_EQ(cache->SlotCount(), 2);
}

// Making room for the oversized picture still empties the pool, so "small" is lost as well. The
// target keeps the 5 that "small" drew, since "big" draws nothing.
TEST_F(CachePicDBTest, APictureLargerThanThePoolIsNotLoaded) {
  test::MrgWriter w;
  w.Add("big", Solid(8, 8, 7, 7)).Add("small", Solid(4, 4, 5, 5));
  headless.install.Write("Pic/menu01.mrg", w.SortByName().Build());
  auto cache = Open(2);  // 64 bytes; "big" needs 128
  Draw(*cache, "small");
  Draw(*cache, "big");
  EXPECT_EQ(cache->SlotCount(), 0);
  EXPECT_EQ(cache->GetPicRect(cache->FindPicId("big")), Rect(0, 0, 0, 0));
  EXPECT_EQ(target.GetPixel(0, 0), 5);
}

TEST_F(CachePicDBTest, BrokenEntriesFailBeforeTouchingThePool) {
  ByteWriter huge;
  // The product is 10,000,000,000 pixels, more than 32 bits can hold, so a size check done in int
  // would overflow.
  huge.I32(100000), huge.I32(100000);
  ByteWriter negative;
  // The product is -16, which a plain "does it fit" comparison would accept.
  negative.I32(-4), negative.I32(4);
  Bytes cut = Solid(4, 4, 1, 1);
  // Twenty bytes cannot hold the 32 bytes of 16 pixels. The name sorts last so that the missing
  // data lies past the end of the file, not in a following entry.
  cut.resize(20);
  test::MrgWriter w;
  w.Add("huge", huge.Take()).Add("negative", negative.Take()).Add("ok", Solid(4, 4, 2, 2)).Add("zcut", cut);
  headless.install.Write("Pic/menu01.mrg", w.SortByName().Build());
  auto cache = Open(4);
  Draw(*cache, "ok");
  for (const char* name : {"huge", "negative"}) EXPECT_THROW(Draw(*cache, name), RangeError) << name;
  EXPECT_THROW(Draw(*cache, "zcut"), ReadError);  // the file ends inside its pixels
  // "ok" is still loaded: a failed load neither evicts nor reserves anything.
  EXPECT_EQ(cache->SlotCount(), 1);
  EXPECT_EQ(cache->PoolUsed(), 32);
}

TEST_F(CachePicDBTest, SurfacesFollowTheSoftVideoBudget) {
  WriteArchive("menu01.mrg", {"a", "b", "c"});
  auto cache = Open(3);
  // 32 bytes is the surface of one 4 x 4 picture.
  cache->SetVideoBudget(32);
  TDirectDrawSurface& back = dxDraw.Surface();
  const int a = cache->FindPicId("a"), b = cache->FindPicId("b"), c = cache->FindPicId("c");
  cache->DrawPic(a, back, 0, 0, true, 31);
  cache->DrawPic(b, back, 0, 0, true, 31);  // a is still in use: the tally passes the budget
  EXPECT_EQ(cache->VideoTally(), 64);
  cache->AgeFrame();
  cache->AgeFrame();  // a and b at 0
  // Both idle surfaces go before c's is added: 64 - 64 + 32 = 32. The slots stay, because the pool
  // itself has room for all three pictures.
  cache->DrawPic(c, back, 0, 0, true, 31);
  EXPECT_EQ(cache->VideoTally(), 32);
  EXPECT_EQ(cache->SlotAt(0).surface, nullptr);
  EXPECT_NE(cache->SlotAt(2).surface, nullptr);
  // Eviction of a picture with a surface takes it off the tally.
  cache->AgeFrame();
  cache->AgeFrame();
  cache->AgeFrame();
  // Three more frames take c from 2 to -1, and 96 bytes is the whole pool, so every slot has to
  // go.
  cache->MakeRoom(96);
  EXPECT_EQ(cache->SlotCount(), 0);
  EXPECT_EQ(cache->VideoTally(), 0);
  EXPECT_EQ(cache->VideoBudget(), 32);
}

TEST_F(CachePicDBTest, ASurfaceKeepsTheKeyOfItsFirstDraw) {
  std::vector<std::uint16_t> px(16, 31);
  px[1] = 5;
  px[2] = 0xFFFF;
  headless.install.Write("Pic/menu01.mrg", test::MrgWriter().Add("p", test::EncodeRawPic(4, 4, px)).Build());
  auto cache = Open(1, true);
  TDirectDrawSurface& back = dxDraw.Surface();
  back.Fill(0x0123);
  const int p = cache->FindPicId("p");
  cache->DrawPic(p, back, 10, 10, true, 31);
  EXPECT_EQ(back.PixelAt(10, 10), 0x0123);
  EXPECT_EQ(back.PixelAt(11, 10), 5);
  EXPECT_EQ(back.PixelAt(12, 10), 0x7FFF);  // 5-5-5 surface
  // The key 5 is ignored because the surface already exists with key 31: pixel 0 (31) stays
  // transparent and pixel 1 (5) is still drawn.
  cache->DrawPicRect(p, back, 20, 20, Rect(0, 0, 2, 1), true, 5);
  EXPECT_EQ(back.PixelAt(20, 20), 0x0123);
  EXPECT_EQ(back.PixelAt(21, 20), 5);
}

TEST_F(CachePicDBTest, GetPicRectLoadsThroughTheBackSurface) {
  WriteArchive("menu01.mrg", {"a"});
  auto cache = Open(1);
  dxDraw.Surface().Fill(0x0123);
  EXPECT_EQ(cache->GetPicRect(0), Rect(0, 0, 4, 4));
  EXPECT_EQ(dxDraw.Surface().PixelAt(0, 0), 0x0100);
  // The picture holds 1 here, yet the back surface keeps its fill, so the loading draw leaves its
  // mark only at the corner.
  EXPECT_EQ(dxDraw.Surface().PixelAt(1, 0), 0x0123);
  EXPECT_EQ(cache->SlotAt(0).useCount, 2);
  EXPECT_EQ(cache->GetPicRect(0), Rect(0, 0, 4, 4));
  // Once the picture is loaded, asking for its size does not draw, so it does not count as a use.
  EXPECT_EQ(cache->SlotAt(0).useCount, 2);
}

TEST_F(CachePicDBTest, MemoryPictureDrawsAreClipped) {
  std::vector<std::uint16_t> px(16);
  for (int i = 0; i < 16; ++i) px[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(i == 5 ? 31 : 0x0800 + i);
  headless.install.Write("Pic/menu01.mrg", test::MrgWriter().Add("p", test::EncodeRawPic(4, 4, px)).Build());
  auto cache = Open(1);
  Twb_PlainPic small(3, 3);
  std::fill_n(small.Pixels(), 9, std::uint16_t{0x0001});
  // The offset of -1 maps target (x, y) to source (x + 1, y + 1): target (1, 0) reads source (2,
  // 1), index 1 * 4 + 2 = 6, hence 0x0806.
  cache->DrawPicToPic(0, small, -1, -1, true, 31);
  EXPECT_EQ(small.GetPixel(0, 0), 0x0001);  // source (1, 1) is the key
  EXPECT_EQ(small.GetPixel(1, 0), 0x0806);
  EXPECT_EQ(small.GetPixel(2, 2), 0x080F);
  // A rectangle reaching outside the picture reads only the picture.
  cache->DrawPicRectToPic(0, small, 0, 0, Rect(2, 2, 40, 40), true, 31, true);
  EXPECT_EQ(small.GetPixel(0, 0), 0x080B);  // 0x080A + 0x0001
  EXPECT_EQ(small.GetPixel(2, 0), 0x0807);  // outside the rectangle's visible 2 x 2
  // Target (2, 1) holds 0x080B from the first draw and the source there is 0x0806, so the larger
  // value stays. With the flag false the source replaces it regardless.
  cache->DrawPicToPicMax(0, small, 0, 0, true);
  EXPECT_EQ(small.GetPixel(2, 1), 0x080B);  // the target's value is larger
  cache->DrawPicToPicMax(0, small, 0, 0, false);
  EXPECT_EQ(small.GetPixel(2, 1), 0x0806);
}

}  // namespace
}  // namespace qel
