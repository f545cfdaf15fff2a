/*
 * Checks the picture cache, which numbers the entries of all its archives in one index, loads a
 * picture into a slot on first use and draws it into a target picture. Archives are written to a
 * temporary install and the memory size is faked before a cache is built, because both are taken
 * up at construction. Slots count from 1, and slot 0 means not loaded. FrameStep marks the passing
 * of a frame: a picture's age in frames, together with the byte budget and the number of slots,
 * decides what is dropped.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <tuple>
#include <vector>

#include "common/errors.h"
#include "media/anm_pic.h"
#include "media/mmx.h"
#include "media/quad_bmp.h"
#include "media/mrg_file.h"
#include "media/plain_pic.h"
#include "media/plus_cache_pic_db.h"
#include "platform/memory_info.h"
#include "support/fixture_values.h"
#include "support/headless.h"
#include "support/jpeg_writer.h"
#include "support/mrg_writer.h"
#include "support/pic_writer.h"
#include "support/quad_writer.h"

namespace qel {
namespace {

using test::kKey;

using Pixels = std::vector<std::uint16_t>;

// Installs a fake installed-memory size while it lives.
struct FakeMemory {
  // The override is in place as soon as the object exists, so it has to be created before the
  // cache that should see it. The earlier override is kept and put back on destruction, which lets
  // these objects nest.
  explicit FakeMemory(std::uint64_t bytes) : previous(Platform_SetInstalledMemoryOverride(bytes)) {}
  ~FakeMemory() { Platform_SetInstalledMemoryOverride(previous); }
  std::optional<std::uint64_t> previous;
};

// A one-colour picture that takes 2 bytes for each pixel in the cache's tally, so a 1 x 1 one
// counts as 2.
Bytes FlatRaw(int w, int h, std::uint16_t fill) { return test::EncodeRawPic(w, h, Pixels(static_cast<size_t>(w * h), fill)); }

// The zero padding makes the order of names the same as the order of numbers up to 9999.
std::string Numbered(int i) {
  char name[16];
  std::snprintf(name, sizeof name, "p%04d", i);
  return name;
}

TEST(PlusCachePicDB, BudgetAndSlotsFollowInstalledMemory) {
  test::Headless h;
  struct Case {
    std::uint64_t memory;
    std::int64_t budget;
    int slots;
  };
  // The limits are whole mebibytes and belong to the upper step: 420478976 is 401 MiB and gives
  // 128 MiB with 2400 slots, while one byte less gives 112 MiB with 2100. The limits at 101 and 53
  // MiB are also tried from both sides. Each step down takes 16 MiB and 300 slots.
  for (const Case& c : {Case{420478976ull, 134217728, 2400}, Case{420478975ull, 117440512, 2100},
                        Case{210763776ull, 117440512, 2100}, Case{105906176ull, 100663296, 1800},
                        Case{105906175ull, 83886080, 1500}, Case{55574528ull, 83886080, 1500},
                        Case{55574527ull, 67108864, 1200}, Case{0, 67108864, 1200}}) {
    FakeMemory memory(c.memory);
    Twb_PlusCachePicDB cache;
    EXPECT_EQ(cache.Budget, c.budget) << c.memory;
    EXPECT_EQ(cache.SlotCount(), c.slots) << c.memory;
  }
}

TEST(PlusCachePicDB, UpObjectArchivesComeFirstThenLaterNames) {
  test::Headless h;
  FakeMemory memory(0);
  h.install.Write("grd/a.mrg", test::MrgWriter().Add("g1", FlatRaw(1, 1, 1), kMrgRaw).Add("tile", FlatRaw(1, 1, 2), kMrgRaw).Build());
  h.install.Write("grd/b.mrg", test::MrgWriter().Add("tile", FlatRaw(1, 1, 3), kMrgRaw).Build());
  {
    Twb_PlusCachePicDB cache;
    EXPECT_EQ(cache.FindPicIndex("tile"), 0);  // b.mrg sorts later, so it opens first
    EXPECT_EQ(cache.FindPicIndex("G1"), 1);
  }
  // The new archive takes indices 0 and 1, then b.mrg has 2 and a.mrg has 3 and 4. Every older
  // index moves up by two, so an index holds for one cache object and must not be carried over to
  // another.
  h.install.Write("upobj/u.mrg", test::MrgWriter().Add("obj", FlatRaw(1, 1, 4), kMrgRaw).Add("tile", FlatRaw(1, 1, 5), kMrgRaw).Build());
  Twb_PlusCachePicDB cache;
  EXPECT_EQ(cache.ArchiveCount(), 3);
  EXPECT_EQ(cache.TotalEntries(), 5);
  // Three archives hold a "tile", at indices 1, 2 and 4. The lookup returns the lowest, so the
  // archive opened first wins; pixel value 5 below confirms that it is the one from u.mrg.
  EXPECT_EQ(cache.FindPicIndex("tile"), 1);
  EXPECT_EQ(cache.FindPicIndex("g1"), 3);
  EXPECT_EQ(cache.FindPicIndex("none"), -1);
  EXPECT_EQ(cache.GetPixel(1, 0, 0), 5);
  EXPECT_EQ(cache.GetPixel(3, 0, 0), 1);
  // With five entries the valid indices are 0 to 4, so 5 is the first one past the end.
  EXPECT_THROW(cache.LoadPic(5), RangeError);
}

// An install with every picture kind in one up-object archive.
struct KindsInstall {
  KindsInstall() {
    Pixels raw(16, 0x1234);
    raw[5] = kKey;  // (1, 1)
    // One row of two frames. Frame (0, 0) fills its 2 x 2 area, while frame (0, 1) stores just the
    // pixel at (1, 1) and is transparent elsewhere, which the drawing and hit tests rely on.
    std::vector<test::AnmFrameSpec> frames = {{{Rect(0, 0, 2, 2)}, {0x0101, 0x0202, 0x0303, 0x0404}},
                                              {{Rect(1, 1, 2, 2)}, {0x0505}}};
    Bytes jpeg = test::EncodeJpeg({.width = 8, .height = 8}, [](int, int, int) { return 128; });
    test::MrgWriter w;
    // The quad picture is 6 x 6 but stores only the 2 x 2 block from (2, 2), 4 pixels. "broken"
    // has the same layout with 3 pixels, one too few, and "huge" claims a width of 70000 with no
    // rows.
    w.Add("raw", test::EncodeRawPic(4, 4, raw), kMrgRaw)
        .Add("quad", test::EncodeQuadBmp(6, 6, kKey, {Rect(2, 2, 4, 4)}, Pixels(4, 0x0777)), kMrgFourRect)
        .Add("anim", test::EncodeAnmPic(2, 2, 1, 2, kKey, frames), kMrgAnimation)
        .Add("pal", test::EncodePalettizedPic(4, 2, Pixels{0x1111, 0x2222}, std::vector<std::uint8_t>(8, 1)), kMrgPalettized)
        .Add("jpeg", jpeg, 1)
        .Add("broken", test::EncodeQuadBmp(6, 6, kKey, {Rect(2, 2, 4, 4)}, Pixels(3, 1)), kMrgFourRect)
        .Add("huge", test::EncodeRawPic(70000, 0, {}), kMrgRaw);
    // Sorting changes the order in which the entries were added, so tests must get their indices
    // from FindPicIndex.
    h.install.Write("upobj/kinds.mrg", w.SortByName().Build());
  }
  // Both members are set up before the constructor body runs, so the body can already write into
  // the install. Tests declare this object before their cache so that it outlives the cache.
  test::Headless h;
  FakeMemory memory{0};
};

TEST(PlusCachePicDB, DrawsEachKindIntoTheWorkPicture) {
  KindsInstall env;
  Twb_PlainPic target(16, 16);
  Twb_PlusCachePicDB cache(&target);
  auto clear = [&] { std::fill(target.Pixels(), target.Pixels() + 256, 0); };
  const int raw = cache.FindPicIndex("raw"), quad = cache.FindPicIndex("quad"), anim = cache.FindPicIndex("anim");

  clear();
  // The handle packs the picture index into the upper 16 bits and its slot into the lower 16.
  // Drawing at (1, 1) puts the source's key pixel (1, 1) at target (2, 2).
  std::uint32_t handle = cache.DrawPic(raw, 1, 1, Rect(0, 0, 4, 4), true);
  EXPECT_EQ(handle >> 16, static_cast<std::uint32_t>(raw));
  EXPECT_EQ(cache.SlotOf(raw), static_cast<int>(handle & 0xFFFF));
  EXPECT_EQ(target.GetPixel(1, 1), 0x1234);
  EXPECT_EQ(target.GetPixel(2, 2), 0);  // key left out
  EXPECT_EQ(cache.SlotUseCount(cache.SlotOf(raw)), 1);
  cache.DrawPic(raw, 1, 1, Rect(0, 0, 4, 4), false);
  EXPECT_EQ(target.GetPixel(2, 2), kKey);
  EXPECT_EQ(cache.SlotUseCount(cache.SlotOf(raw)), 2);

  clear();
  cache.DrawPicDithered(quad, 0, 0, Rect(0, 0, 6, 6));
  EXPECT_EQ(target.GetPixel(2, 2), 0x0777);  // the checkerboard writes where x + y is even
  EXPECT_EQ(target.GetPixel(3, 2), 0);
  cache.DrawPicHighlight(quad, 0, 0, Rect(0, 0, 6, 6), true);
  EXPECT_EQ(target.GetPixel(2, 2), Px_AddSat(0x0777, Twb_QuadBmp::kHoverTint));

  // Animations draw only through the frame operations, loading just the frames drawn.
  clear();
  // DrawPic accepts an animation's index but draws nothing for it, so the target stays clear.
  cache.DrawPic(anim, 0, 0, Rect(0, 0, 2, 2), true);
  EXPECT_EQ(target.GetPixel(0, 0), 0);
  cache.DrawAnmFrameAt(anim, 0, 1, 4, 4);
  EXPECT_EQ(target.GetPixel(5, 5), 0x0505);
  EXPECT_EQ(target.GetPixel(4, 4), 0);
  PlusPicObject obj = cache.GetPicObject(anim);
  ASSERT_NE(obj.anm, nullptr);
  // Drawing frame (0, 1) did not bring in frame (0, 0). Asking for one of its pixels does, and the
  // load shows through the object fetched earlier, so obj.anm points at the cached animation
  // itself.
  EXPECT_EQ(obj.anm->GetFrame(0, 0), nullptr);
  EXPECT_EQ(cache.GetAnmFramePixel(anim, 0, 0, 1, 0), 0x0202);
  EXPECT_NE(obj.anm->GetFrame(0, 0), nullptr);

  // A broken entry leaves an empty picture that draws nothing.
  clear();
  cache.DrawPic(cache.FindPicIndex("broken"), 0, 0, Rect(0, 0, 6, 6), true);
  EXPECT_EQ(target.GetPixel(2, 2), 0);
  // The failed picture still occupies a slot, so a slot other than 0 does not prove that there are
  // pixels to draw.
  EXPECT_NE(cache.SlotOf(cache.FindPicIndex("broken")), 0);
}

TEST(PlusCachePicDB, HitTestsAndHeaderInfo) {
  KindsInstall env;
  Twb_PlainPic target(16, 16);
  Twb_PlusCachePicDB cache(&target);
  const int raw = cache.FindPicIndex("raw");
  const TRect box = Rect(0, 0, 10, 10);
  EXPECT_TRUE(cache.HitTestPic(raw, 1, 1, box, false, kKey));
  EXPECT_FALSE(cache.HitTestPic(raw, 1, 1, box, true, kKey));
  EXPECT_TRUE(cache.HitTestPic(raw, 0, 0, box, true, kKey));
  // (8, 8) lies inside the 10 x 10 box but outside the 4 x 4 picture. Without the key test the box
  // alone decides, and its right edge is exclusive, so x = 10 misses.
  EXPECT_TRUE(cache.HitTestPic(raw, 8, 8, box, false, kKey));
  EXPECT_FALSE(cache.HitTestPic(raw, 8, 8, box, true, kKey));  // outside the picture: its key
  EXPECT_FALSE(cache.HitTestPic(raw, 10, 0, box, false, kKey));
  const int anim = cache.FindPicIndex("anim");
  EXPECT_TRUE(cache.HitTestAnmFrame(anim, 0, 1, 1, 1, box, true, kKey));
  EXPECT_FALSE(cache.HitTestAnmFrame(anim, 0, 1, 0, 0, box, true, kKey));

  struct Case {
    const char* name;
    PlusPicInfo want;
  };
  for (const Case& c : {Case{"raw", {4, 4, 1, 1}}, Case{"quad", {6, 6, 1, 1}}, Case{"anim", {2, 2, 1, 2}},
                        Case{"pal", {4, 2, 1, 1}}, Case{"jpeg", {8, 8, 1, 1}}}) {
    PlusPicInfo info = cache.ReadPicInfo(cache.FindPicIndex(c.name));
    EXPECT_EQ(std::tuple(info.width, info.height, info.frameRows, info.frameColumns),
              std::tuple(c.want.width, c.want.height, c.want.frameRows, c.want.frameColumns))
        << c.name;
  }
  // The size is checked when the header is read, so the entry is refused although a height of 0
  // leaves no pixels to load.
  EXPECT_THROW(cache.ReadPicInfo(cache.FindPicIndex("huge")), RangeError);
}

TEST(PlusCachePicDB, PlainKindsCountInTheTallyBothWays) {
  KindsInstall env;
  Twb_PlainPic target(16, 16);
  Twb_PlusCachePicDB cache(&target);
  cache.Budget = 0;
  cache.FindAndLoad("pal");
  cache.FindAndLoad("jpeg");
  // The palettized picture counts as 16 bytes and the JPEG as 128, the size of their unpacked
  // 16-bit pixels. With a budget of 0 both are over it, and seven unused frames exceed the five
  // allowed, so the tally must return to exactly 0.
  EXPECT_EQ(cache.MemoryTally(), 4 * 2 * 2 + 8 * 8 * 2);
  for (int f = 0; f < 7; ++f) cache.FrameStep();
  EXPECT_EQ(cache.MemoryTally(), 0);
  EXPECT_EQ(cache.SlotOf(cache.FindPicIndex("pal")), 0);
}

TEST(PlusCachePicDB, EvictsOnlyPicturesUnusedForMoreThanFiveFrames) {
  KindsInstall env;
  Twb_PlainPic target(16, 16);
  Twb_PlusCachePicDB cache(&target);
  const int raw = cache.FindPicIndex("raw"), quad = cache.FindPicIndex("quad");
  cache.DrawPic(raw, 0, 0, Rect(0, 0, 4, 4), true);
  cache.DrawPic(quad, 0, 0, Rect(0, 0, 6, 6), true);
  // The raw picture counts 16 pixels, 32 bytes. The quad picture counts the 4 pixels it stores, 8
  // bytes, not its full 6 x 6 area.
  EXPECT_EQ(cache.MemoryTally(), 32 + 8);
  // At the budget nothing is freed, however old.
  cache.Budget = 40;
  for (int f = 0; f < 8; ++f) cache.FrameStep();
  EXPECT_NE(cache.SlotOf(quad), 0);
  // Over it, what was not used in the last five frames goes; a picture drawn every frame stays.
  cache.Budget = 1;
  for (int f = 0; f < 8; ++f) {
    // The raw picture is already eight frames old when this loop starts, so it must be drawn
    // before the step, which would otherwise find it too old. It then stays although its 32 bytes
    // are still over the budget of 1.
    cache.DrawPic(raw, 0, 0, Rect(0, 0, 4, 4), true);
    cache.FrameStep();
  }
  EXPECT_EQ(cache.SlotOf(quad), 0);
  EXPECT_NE(cache.SlotOf(raw), 0);
  EXPECT_EQ(cache.MemoryTally(), 32);
}

struct ManyInstall {
  ManyInstall() {
    test::MrgWriter w;
    // The loop runs to 1200 inclusive and so makes 1201 entries, one more than there are slots. At
    // 2 bytes each they stay far below the 64 MiB budget, so running out of slots is the only
    // pressure.
    for (int i = 0; i <= 1200; ++i) w.Add(Numbered(i), FlatRaw(1, 1, static_cast<std::uint16_t>(i)), kMrgRaw);
    h.install.Write("grd/many.mrg", w.Build());
  }
  test::Headless h;
  FakeMemory memory{0};  // 1,200 slots
};

TEST(PlusCachePicDB, FullCacheOfRecentSlotsIsFlushed) {
  ManyInstall env;
  Twb_PlainPic target(4, 4);
  Twb_PlusCachePicDB cache(&target);
  for (int i = 0; i < 1200; ++i) cache.DrawPic(i, 0, 0, Rect(0, 0, 1, 1), true);
  EXPECT_EQ(cache.SlotOf(1199), 1200);
  cache.FrameStep();
  cache.DrawPic(1200, 0, 0, Rect(0, 0, 1, 1), true);
  // All slots were used one frame ago, so none is old enough to be taken singly. The whole cache
  // is emptied and numbering starts again at slot 1, leaving a tally of one 2-byte picture.
  EXPECT_EQ(cache.SlotOf(1200), 1);
  EXPECT_EQ(cache.SlotOf(0), 0);
  EXPECT_EQ(cache.SlotOf(1199), 0);
  EXPECT_EQ(cache.MemoryTally(), 2);
  cache.DrawPic(5, 0, 0, Rect(0, 0, 1, 1), true);  // loaded afresh
  EXPECT_EQ(cache.SlotOf(5), 2);
}

TEST(PlusCachePicDB, OlderSlotsAreReusedFirst) {
  ManyInstall env;
  Twb_PlainPic target(4, 4);
  Twb_PlusCachePicDB cache(&target);
  for (int i = 0; i < 1200; ++i) cache.DrawPic(i, 0, 0, Rect(0, 0, 1, 1), true);
  cache.FrameStep();
  cache.FrameStep();
  // Frames counted from the fill at 0: this draw happens in frame 2 and the load below in frame 4.
  // Slot 1 is then two frames old and the others four, so slot 1 is passed over and slot 2 gives
  // up picture 1.
  cache.DrawPic(0, 0, 0, Rect(0, 0, 1, 1), true);  // slot 1 used two frames before the load
  cache.FrameStep();
  cache.FrameStep();
  cache.DrawPic(1200, 0, 0, Rect(0, 0, 1, 1), true);
  EXPECT_EQ(cache.SlotOf(1200), 2);  // slot 2, unused for four frames, goes first
  EXPECT_EQ(cache.SlotOf(1), 0);
  EXPECT_EQ(cache.SlotOf(0), 1);
  EXPECT_EQ(cache.SlotIndex(2), 1200);
}

}  // namespace
}  // namespace qel
