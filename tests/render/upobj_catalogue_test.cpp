#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "common/errors.h"
#include "media/damaged_files.h"
#include "media/hp_image16.h"
#include "media/mrg_file.h"
#include "media/plain_pic.h"
#include "media/plus_cache_pic_db.h"
#include "render/grd_spell.h"
#include "render/up_obj.h"
#include "render/up_obj_file.h"
#include "support/headless.h"
#include "support/map_writers.h"
#include "support/mrg_writer.h"
#include "support/pic_writer.h"
#include "support/quad_writer.h"

namespace qel {
namespace {

class UpObjCatalogueTest : public ::testing::Test {
 protected:
  test::Headless h;
  void Catalogue(int n, const std::vector<std::string>& lines, std::uint8_t delta = 0) {
    h.install.Write("upobj/upobj" + std::to_string(n) + ".dat", test::BuildUpObjCatalogue(lines, delta));
  }
};

TEST_F(UpObjCatalogueTest, OnlyTheHighestCatalogueIsRead) {
  Catalogue(3, {"old old.bmp 0 UPOBJ_SINGLE 0"});
  Catalogue(7, {"tree tree01.bmp 1 UPOBJ_SINGLE 0", "fire fire01.bmp 2 UPOBJ_ANM 4",
                "hall hall01.bmp 1 UPOBJ_MULTI 2", "odd odd01.bmp 0 SOMETHING 3", "", "\t "});
  CUpObjFile f(nullptr, nullptr);
  f.LoadAll();
  ASSERT_EQ(f.Count(), 4);
  EXPECT_EQ(f.Record(0).PicName, "tree01.bmp");
  EXPECT_EQ(f.Record(1).Pass, 2);
  EXPECT_EQ(f.GetKind(1), UPOBJ_ANM);
  EXPECT_EQ(f.Record(1).Frames, 4);
  EXPECT_EQ(f.GetKind(2), UPOBJ_MULTI);
  EXPECT_EQ(f.GetKind(3), UPOBJ_SINGLE);
  EXPECT_EQ(f.FindId("hall01.bmp"), 2);
  EXPECT_EQ(f.FindId("HALL01.bmp"), 0);  // exact names only; an unknown name answers 0
  EXPECT_THROW(f.Record(4), RangeError);
}

TEST_F(UpObjCatalogueTest, BadLinesEndTheReadingAndKeepWhatWasRead) {
  for (const std::string bad : {"short short.bmp 0 UPOBJ_SINGLE", "big big.bmp 256 UPOBJ_SINGLE 0",
                                "neg neg.bmp 0 UPOBJ_SINGLE -1", "word word.bmp x UPOBJ_SINGLE 0"}) {
    Catalogue(0, {"a a.bmp 0 UPOBJ_SINGLE 0", bad, "b b.bmp 0 UPOBJ_SINGLE 0"});
    CUpObjFile f(nullptr, nullptr);
    EXPECT_FALSE(f.LoadInfo("upobj\\upobj0.dat")) << bad;
    EXPECT_EQ(f.Count(), 1) << bad;
  }
  Catalogue(0, {"a a.bmp 0 UPOBJ_SINGLE 0"});
  CUpObjFile good(nullptr, nullptr);
  EXPECT_TRUE(good.LoadInfo("upobj\\upobj0.dat"));
  Catalogue(0, {"a a.bmp 0 UPOBJ_SINGLE 0"}, 1);
  CUpObjFile wrongCheck(nullptr, nullptr);
  EXPECT_FALSE(wrongCheck.LoadInfo("upobj\\upobj0.dat"));
  EXPECT_EQ(wrongCheck.Count(), 1);  // used all the same
  // A file cut inside a line keeps the lines before it.
  Bytes cut = test::BuildUpObjCatalogue({"a a.bmp 0 UPOBJ_SINGLE 0", "b b.bmp 0 UPOBJ_SINGLE 0"});
  cut.resize(cut.size() - 20);
  h.install.Write("upobj/upobj0.dat", cut);
  CUpObjFile shortFile(nullptr, nullptr);
  EXPECT_FALSE(shortFile.LoadInfo("upobj\\upobj0.dat"));
  EXPECT_EQ(shortFile.Count(), 1);
}

// Loading names only a catalogue it could not read through as damaged: one with a wrong check byte
// or one that filled the catalogue is used as it is, untold.
TEST_F(UpObjCatalogueTest, OnlyABrokenCatalogueIsNamedAsDamaged) {
  std::vector<std::string> full;
  for (int i = 0; i <= CUpObjFile::MAX_UPOBJ_IMAGE; ++i) full.push_back("o o" + std::to_string(i) + ".bmp 0 A 0");
  Bytes cut = test::BuildUpObjCatalogue({"a a.bmp 0 UPOBJ_SINGLE 0", "b b.bmp 0 UPOBJ_SINGLE 0"});
  cut.resize(cut.size() - 20);
  struct Case {
    const char* name;
    Bytes file;
    int count;
    bool named;
  } cases[] = {
      {"wrong check byte", test::BuildUpObjCatalogue({"a a.bmp 0 UPOBJ_SINGLE 0"}, 1), 1, false},
      {"full", test::BuildUpObjCatalogue(full), CUpObjFile::MAX_UPOBJ_IMAGE, false},
      {"cut short", cut, 1, true},
      {"bad line", test::BuildUpObjCatalogue({"a a.bmp 0 UPOBJ_SINGLE 0", "b b.bmp x UPOBJ_SINGLE 0"}), 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DamagedFile_Forget();
    h.install.Write("upobj/upobj0.dat", c.file);
    CUpObjFile f(nullptr, nullptr);
    testing::internal::CaptureStderr();
    f.LoadAll();
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(f.Count(), c.count);
    EXPECT_EQ(told.find("upobj\\upobj0.dat") != std::string::npos, c.named) << told;
  }
  DamagedFile_Forget();
}

TEST_F(UpObjCatalogueTest, CatalogueStopsAtItsCapacity) {
  std::vector<std::string> lines;
  for (int i = 0; i < CUpObjFile::MAX_UPOBJ_IMAGE + 5; ++i) lines.push_back("o o" + std::to_string(i) + ".bmp 0 A 0");
  Catalogue(0, lines);
  CUpObjFile f(nullptr, nullptr);
  EXPECT_FALSE(f.LoadInfo("upobj\\upobj0.dat"));
  EXPECT_EQ(f.Count(), CUpObjFile::MAX_UPOBJ_IMAGE);
}

TEST_F(UpObjCatalogueTest, NamesAreCutToThirtyBytesWithoutSplittingACharacter) {
  // 29 ASCII bytes then a two-byte character: the character does not fit whole and is left out.
  const std::string pic = std::string(29, 'p') + "\xA4\xA4" + ".bmp";
  UpObjRecord rec;
  ASSERT_TRUE(CUpObjFile::ParseLine("n " + pic + " 0 UPOBJ_SINGLE 0", rec));
  EXPECT_EQ(rec.PicName, std::string(29, 'p'));
  EXPECT_FALSE(CUpObjFile::ParseLine(" \t ", rec));
}

TEST_F(UpObjCatalogueTest, CollisionFilesFillAtlasesAndCutsInOrder) {
  Catalogue(0, {"a a.bmp 0 UPOBJ_SINGLE 0", "b b.bmp 0 UPOBJ_SINGLE 0", "a2 a.bmp 0 UPOBJ_SINGLE 0"});
  // grdupobj0 and grdupobj2 without grdupobj1: only grdupobj0 is read.
  h.install.Write("upobj/grdupobj0.col", test::BuildColFile(2, {{"a.bmp", test::MakeCut(0, 0, 10, 10, 1, 1, 5)}}, 10));
  h.install.Write("upobj/grdupobj2.col", test::BuildColFile(2, {{"b.bmp", test::MakeCut(0, 0, 3, 3)}}, 50));
  // Object files: a later file replaces an earlier cut; unknown names are dropped.
  h.install.Write("upobj/upobj0.col", test::BuildColFile(9, {{"b.bmp", test::MakeCut(0, 0, 20, 20)},
                                                             {"zz.bmp", test::MakeCut(0, 0, 1, 1)}}));
  h.install.Write("upobj/upobj4.col", test::BuildColFile(0, {{"b.bmp", test::MakeCut(1, 2, 30, 40, 39, 39, 7)}}));
  CUpObjFile f(nullptr, nullptr);
  f.LoadAll();
  EXPECT_EQ(f.Cut(0).Parts[0].Right, 10);
  EXPECT_EQ(f.Cut(0).Pattern[41], 5);
  EXPECT_FALSE(f.Cut(2).AnyPartUsed());  // the first record of a name gets the cut
  EXPECT_EQ(f.Cut(1).Parts[0].Left, 1);
  EXPECT_EQ(f.Cut(1).Parts[0].Bottom, 40);
  EXPECT_EQ(f.Cut(1).Pattern[39 * 40 + 39], 7);
  EXPECT_TRUE(h.messages.shown.empty());
}

TEST_F(UpObjCatalogueTest, GroundAtlasesFollowTheLastGroundFile) {
  Catalogue(0, {"a a.bmp 0 UPOBJ_SINGLE 0"});
  h.install.Write("upobj/grdupobj0.col", test::BuildColFile(2, {}, 10));
  h.install.Write("upobj/grdupobj1.col", test::BuildColFile(1, {}, 50));
  // Another version reads neither atlases nor cuts.
  h.install.Write("upobj/grdupobj2.col", test::BuildColFile(3, {{"a.bmp", test::MakeCut(0, 0, 9, 9)}}));
  Twb_PlainPic work(8, 8);
  Twb_PlusCachePicDB cache(&work);
  CGrdSpell ground(cache, &work);
  CUpObjFile f(&cache, &ground);
  f.LoadAll();
  ASSERT_EQ(ground.Atlas96.Rows, 30);
  ASSERT_EQ(ground.Atlas192.Columns, 180);
  // Version 1 overwrote the first 18 and 36 rows; the rows below keep version 2's bytes.
  EXPECT_EQ(ground.Atlas96.At(0, 0), 51);
  EXPECT_EQ(ground.Atlas96.At(17, 89), 50 + (17 * 90 + 89) % 7 + 1);
  EXPECT_EQ(ground.Atlas96.At(18, 0), 10 + (18 * 90) % 7 + 1);
  EXPECT_EQ(ground.Atlas192.At(35, 179), 50 + (35 * 180 + 179) % 7 + 1);
  EXPECT_EQ(ground.Atlas192.At(59, 179), 10 + (59 * 180 + 179) % 7 + 1);
  EXPECT_FALSE(f.Cut(0).AnyPartUsed());
}

TEST_F(UpObjCatalogueTest, CollisionFileCountsAreChecked) {
  Catalogue(0, {"a a.bmp 0 UPOBJ_SINGLE 0"});
  CUpObjFile f(nullptr, nullptr);
  f.LoadAll();
  for (std::int32_t count : {-1, 2, 0x7FFFFFFF}) {
    Bytes file = test::BuildColFile(0, {{"a.bmp", test::MakeCut(0, 0, 9, 9)}});
    ByteWriter patch;
    patch.I32(count);
    std::copy(patch.Data().begin(), patch.Data().end(), file.begin() + CUpObjFile::kColHeaderSize);
    h.install.Write("upobj/upobj1.col", file);
    EXPECT_ANY_THROW(f.LoadObjectCuts("upobj\\upobj1.col")) << count;
  }
  h.install.Write("upobj/upobj1.col", Bytes(100, 0));  // shorter than the header
  EXPECT_THROW(f.LoadObjectCuts("upobj\\upobj1.col"), ReadError);
  // A ground collision file gone since its existence test is told in a box, and loading goes on.
  DamagedFile_Forget();
  f.LoadCollideCut("upobj\\grdupobj0.col");
  EXPECT_EQ(h.messages.shown, std::vector<std::string>{"CUpObjFile.LoadCollideCut()=upobj\\grdupobj0.col"});
  h.messages.shown.clear();
  // LoadAll names a damaged collision file (upobj1.col, still cut short) instead of ending there.
  testing::internal::CaptureStderr();
  EXPECT_NO_THROW(f.LoadAll());
  EXPECT_NE(testing::internal::GetCapturedStderr().find("upobj\\upobj1.col"), std::string::npos);
  DamagedFile_Forget();
}

TEST_F(UpObjCatalogueTest, PrepareTakesIndexAndSizeAndMakesTheDefaultCut) {
  Catalogue(0, {"a tree.bmp 0 UPOBJ_SINGLE 0", "b fire.bmp 0 UPOBJ_ANM 4", "c cut.bmp 0 UPOBJ_SINGLE 0",
                "d gone.bmp 0 UPOBJ_SINGLE 0"});
  h.install.Write("upobj/grdupobj0.col", test::BuildColFile(2, {{"cut.bmp", test::MakeCut(2, 3, 4, 5)}}));
  test::MrgWriter w;
  w.Add("cut", test::EncodeRawPic(6, 6, std::vector<std::uint16_t>(36, 1)), kMrgRaw);
  w.Add("fire", test::EncodeRawPic(10, 40, std::vector<std::uint16_t>(400, 1)), kMrgRaw);
  std::vector<std::uint16_t> tree(240, 1);
  tree[0] = 0;  // the top-left pixel is the key colour of the hit tests below
  w.Add("tree", test::EncodeRawPic(12, 20, tree), kMrgRaw);
  h.install.Write("upobj/obj.mrg", w.SortByName().Build());
  Twb_PlainPic work(8, 8);
  Twb_PlusCachePicDB cache(&work);
  CUpObjFile f(&cache, nullptr);
  f.LoadAll();
  for (int i = 0; i < 4; ++i) f.PrepareObject(i);
  EXPECT_EQ(f.PicIndex(0), cache.FindPicIndex("tree"));
  EXPECT_EQ(f.GetObjectSize(0), Rect(0, 0, 12, 20));
  EXPECT_TRUE(f.IsPrepared(0));
  EXPECT_EQ(f.Cut(0).Parts[0].Used, 1);
  EXPECT_EQ(f.Cut(0).Parts[0].Bottom, 20);
  EXPECT_EQ(f.SizeRectByKind(1), TRect{});  // no whole image yet
  EXPECT_EQ(f.Cut(2).Parts[0].Left, 2);  // a cut from a file stays
  EXPECT_EQ(f.PicIndex(3), CUpObjFile::kNoPicture);
  EXPECT_FALSE(f.IsPrepared(3));
  EXPECT_THROW(f.PrepareObject(4), RangeError);

  // The drawing family: the mouse and a second point are tested on the drawn picture.
  const TRect clip = Rect(0, 0, 12, 20);
  std::fill(work.Pixels(), work.Pixels() + 64, std::uint16_t{7});
  EXPECT_TRUE(f.HitTestObject(0, 2, 3, clip, 4, 4, 0));  // tested, not drawn
  // An object placed at the far end of the coordinates: the mouse is on no picture there.
  EXPECT_FALSE(f.HitTestObject(0, std::numeric_limits<int>::min(), 3, clip, 4, 4, 0));
  EXPECT_FALSE(f.HitTestObject(0, 2, std::numeric_limits<int>::max(), clip, 4, -4, 0));
  EXPECT_EQ(work.Pixels()[4 * 8 + 4], 7);
  UpObjHit second{3, 3, 9};
  EXPECT_TRUE(f.DrawObject(0, 2, 3, clip, 5, 6, 0, &second));
  EXPECT_EQ(work.Pixels()[6 * 8 + 5], 1);
  EXPECT_EQ(second.Result, 1);
  second = {2, 3, 9};  // the key pixel
  EXPECT_FALSE(f.DrawObject(0, 2, 3, clip, 1, 1, 0, &second));
  EXPECT_EQ(second.Result, 0);
  EXPECT_TRUE(f.DrawObject(0, 2, 3, clip, 2, 3, 5));  // another key: the pixel counts
  EXPECT_TRUE(f.DrawObjectDithered(0, 0, 0, Rect(2, 2, 12, 20), 0, 0, 0));  // picture point (2, 2)
  EXPECT_FALSE(f.DrawObject(3, 0, 0, clip, 1, 1, 0));  // no picture
  EXPECT_THROW(f.DrawObject(4, 0, 0, clip, 1, 1, 0), RangeError);

  // Sizes by name load the picture from the archives; one frame's height for framed objects.
  EXPECT_EQ(f.WidthByName("fire.bmp"), 10);
  EXPECT_EQ(f.HeightByName("fire.bmp"), 10);
  EXPECT_EQ(f.FramesByName("fire.bmp"), 4);
  EXPECT_EQ(f.SizeRectByName("tree.bmp"), Rect(0, 0, 12, 20));
  EXPECT_EQ(f.SizeRectByName("gone.bmp"), TRect{});
  CUpObjFile empty(&cache, nullptr);
  EXPECT_EQ(empty.WidthByName("tree.bmp"), -1);
  EXPECT_EQ(empty.HeightByName("tree.bmp"), -1);

  // Whole images follow the list; an object without a cut gets one frame of its image.
  CUpObjFile sync(&cache, nullptr);
  sync.LoadAll();
  sync.SyncImages({"fire.bmp", "tree.bmp"});
  ASSERT_NE(sync.Image(1), nullptr);
  EXPECT_EQ(sync.Cut(1).Parts[0].Bottom, 10);
  EXPECT_EQ(sync.SizeRectByKind(1), Rect(0, 0, 10, 10));
  EXPECT_EQ(sync.SizeRectByKind(0), Rect(0, 0, 12, 20));
  EXPECT_EQ(sync.Image(0)->GetHeight(), 20);
  EXPECT_EQ(sync.Image(2), nullptr);
  sync.SyncImages({"tree.bmp"});
  EXPECT_EQ(sync.Image(1), nullptr);
  EXPECT_NE(sync.Image(0), nullptr);
}

// A picture let go of and named again is taken from the kept pictures while its archive stays the
// same file, read again once the archive is replaced; one that did not load is not kept.
TEST_F(UpObjCatalogueTest, PicturesNamedAgainAreKeptUntilTheirArchiveChanges) {
  namespace fs = std::filesystem;
  Catalogue(0, {"a tree.bmp 0 UPOBJ_SINGLE 0", "b gone.bmp 0 UPOBJ_SINGLE 0"});
  auto archive = [&](std::uint16_t colour) {
    test::MrgWriter w;
    w.Add("tree", test::EncodeRawPic(12, 20, std::vector<std::uint16_t>(240, colour)), kMrgRaw);
    h.install.Write("upobj/obj.new", w.SortByName().Build());
    const std::string root = h.install.Root();
    fs::last_write_time(root + "upobj/obj.new", fs::file_time_type::clock::now() - std::chrono::minutes(1));
    fs::rename(root + "upobj/obj.new", root + "upobj/obj.mrg");
  };
  archive(1);
  CUpObjFile f(nullptr, nullptr);
  f.LoadAll();
  f.SyncImages({"tree.bmp", "gone.bmp"});
  const CHpImage16* first = f.Image(0);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(f.Image(1), nullptr);
  EXPECT_EQ(f.Image(1)->State(), 255);  // not in the archives: an empty picture
  f.SyncImages({});
  EXPECT_EQ(f.Image(0), nullptr);
  f.SyncImages({"tree.bmp", "gone.bmp"});
  EXPECT_EQ(f.Image(0), first);
  EXPECT_EQ(f.Image(1)->State(), 255);
  EXPECT_EQ(f.Cut(0).Parts[0].Bottom, 20);
  // The empty picture gives its object the default cut all the same: one part of no size.
  EXPECT_EQ(f.Cut(1).Parts[0].Used, 1);
  EXPECT_EQ(f.Cut(1).Parts[0].Right, 0);
  EXPECT_EQ(f.Cut(1).Parts[0].Bottom, 0);

  archive(2);
  f.SyncImages({});
  f.SyncImages({"tree.bmp"});
  ASSERT_NE(f.Image(0), nullptr);
  EXPECT_EQ(f.Image(0)->PixelAt(0, 0), 2);
}

// An animated object of the pass below the sorted one is drawn whole: the picture cache gives one
// frame's size for an animation entry, which is the clip of the pass (not a share of it).
TEST_F(UpObjCatalogueTest, AnAnimatedObjectOfAnUnsortedPassShowsItsWholeFrame) {
  Catalogue(0, {"flame flame.bmp 0 UPOBJ_ANM 4"});
  std::vector<test::AnmFrameSpec> frames;
  for (std::uint16_t f = 0; f < 4; ++f)
    frames.push_back({{Rect(0, 0, 4, 12)}, std::vector<std::uint16_t>(48, static_cast<std::uint16_t>(100 + f))});
  test::MrgWriter w;
  w.Add("flame", test::EncodeAnmPic(4, 12, 4, 1, 31, frames), kMrgAnimation);
  h.install.Write("upobj/obj.mrg", w.SortByName().Build());
  Twb_PlainPic work(16, 16);
  Twb_PlusCachePicDB cache(&work);
  CUpObj up(&cache, nullptr);
  UpObjInstance flame;
  flame.Name = "flame.bmp";
  flame.X = 2;
  flame.Y = 1;
  flame.Frame = 2;
  up.AppendRoom(0, 0, 0, {flame});
  EXPECT_EQ(up.File().GetObjectSize(0), Rect(0, 0, 4, 12));
  std::fill_n(work.Pixels(), 256, std::uint16_t{0});
  up.DrawPass(0, 0, -1, -1, -1, -1, 0);
  EXPECT_EQ(work.Pixels()[1 * 16 + 2], 102);
  EXPECT_EQ(work.Pixels()[12 * 16 + 5], 102);  // the frame's last row
  EXPECT_EQ(work.Pixels()[13 * 16 + 5], 0);
}

}  // namespace
}  // namespace qel
