// Sprite frames kept as rendered pixels: draws from the kept pixels match a fresh render of the
// frame in every keepable mode, a changed palette or a reloaded slot never shows old pixels, and
// the cache stays within its entry count and pixel budget.
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "media/plain_pic.h"
#include "render/mainrole.h"
#include "support/mrg_writer.h"
#include "support/sprite_writer.h"
#include "support/temp_install.h"

namespace qel {
namespace {

using test::MrgWriter;
using test::SpriteActionEntry;
using test::SpriteFrameSpec;
using test::SpritePaletteSpec;

// Mixed indices with runs of 0, like a figure.
SpriteFrameSpec Figure(std::uint16_t w, std::uint16_t h, std::uint32_t seed) {
  SpriteFrameSpec f;
  f.width = w;
  f.height = h;
  // The offsets are non-zero so that a draw which forgets to add them lands elsewhere than the
  // reference.
  f.dx = -3;
  f.dy = -5;
  std::mt19937 rng(seed);
  // The first random value makes about a third of the pixels index 0; the others fall in 1..255,
  // so they never add a transparent one.
  for (int i = 0; i < w * h; ++i) f.pixels.push_back(rng() % 3 == 0 ? 0 : static_cast<std::uint8_t>(1 + rng() % 255));
  return f;
}

SpritePaletteSpec RandomPalette(std::uint32_t seed) {
  SpritePaletteSpec p{};
  std::mt19937 rng(seed);
  // Setting the low bit keeps each colour non-zero, because a rendered pixel of 0 counts as empty.
  // Entry 0 stays 0.
  for (std::size_t i = 1; i < 256; ++i) p[i] = static_cast<std::uint16_t>(rng() | 1);
  return p;
}

std::vector<std::uint16_t> PicPixels(const Twb_PlainPic& pic) {
  std::vector<std::uint16_t> out;
  for (int y = 0; y < pic.Height(); ++y)
    for (int x = 0; x < pic.Width(); ++x) out.push_back(pic.GetPixel(x, y));
  return out;
}

// Holds one archive, the database reading it and the source frames, so the same frame can be drawn
// through the cache and rendered without it.
struct KeptFixture {
  test::TempInstall install;
  std::unique_ptr<Tmainrole> db;
  // Widths run from 13 to 44, so a mix-up between two frames changes the picture's outline as well
  // as its colours.
  std::vector<SpriteFrameSpec> frames;
  SpritePaletteSpec palette = RandomPalette(1);

  KeptFixture() {
    // Four frames a direction; direction 0 holds frames 0..3.
    for (int i = 0; i < 32; ++i) frames.push_back(Figure(static_cast<std::uint16_t>(13 + i), 17, static_cast<std::uint32_t>(i)));
    MrgWriter w;
    w.Add("cp\\30001w.cp", SpriteActionEntry(palette, frames));
    w.Add("cp\\30002w.cp", SpriteActionEntry(RandomPalette(2), frames));
    install.Write("role/NPC01.MRG", w.Build());
    // Created only now, after the archive is written, which is why db is a pointer and not a plain
    // member.
    db = std::make_unique<Tmainrole>();
  }

  // What a fresh render of frame `frame` of direction 0 shows at (x, y) on a picture.
  std::vector<std::uint16_t> Reference(int frame, int x, int y, int seeThrough, int mode, const std::uint16_t* pal) {
    Twb_PlainPic pic(64, 64);
    // A non-zero background shows which pixels the draw left alone; both pictures must start from
    // the same value to compare equal.
    std::fill_n(pic.Pixels(), 64 * 64, std::uint16_t{0x1234});
    Tkeomem8bit s;
    // A frame larger than this capacity would render as nothing; the largest here is 44 x 17.
    s.SetSize(500, 500);
    const SpriteFrameSpec& f = frames[static_cast<std::size_t>(frame)];
    // The position includes the frame's offset because the see-through checkerboard follows the
    // parity of x + y on the picture.
    s.RenderFrame(30001, 1, 0, x + f.dx, y + f.dy, seeThrough, f.width, f.height, f.pixels.data(), pal, mode, 0);
    s.DrawToPic(x + f.dx, y + f.dy, nullptr, true, pic, false);
    return PicPixels(pic);
  }
  std::vector<std::uint16_t> Drawn(int frame, int x, int y, int seeThrough, int mode, const std::uint16_t* pal) {
    Twb_PlainPic pic(64, 64);
    std::fill_n(pic.Pixels(), 64 * 64, std::uint16_t{0x1234});
    db->DrawNpcFrame(x, y, nullptr, 30001, 1, 0, static_cast<std::uint8_t>(frame), pic, mode, 0, seeThrough, 0, pal);
    return PicPixels(pic);
  }
};

bool SamePixels(const std::vector<std::uint16_t>& a, const std::vector<std::uint16_t>& b) { return a == b; }

TEST(SpriteRenderCache, KeptFramesDrawExactlyAsAFreshRender) {
  KeptFixture f;
  const SpritePaletteSpec own = RandomPalette(9);
  struct Case {
    int x, y, seeThrough, mode;
    bool ownPalette;
  };
  // See-through at (20, 30) and (21, 30) has opposite parity, 50 against 51, so the two need
  // separate kept pixels. Every case and frame pair must be new to the cache, or the count below
  // would not rise by one.
  const Case cases[] = {
      {20, 30, 0, 0, false},  {20, 30, 0, 3, false},  {21, 30, 0, 7, false},  {20, 30, 1, 0, false},
      {21, 30, 1, 0, false},  {20, 31, 0, 13, false}, {21, 31, 2, 14, false}, {22, 30, 0, 0, true},
  };
  for (const Case& c : cases) {
    for (int frame : {0, 2, 3}) {
      const std::uint16_t* pal = c.ownPalette ? own.data() : f.palette.data();
      // A given palette cancels the mode (the sprite database's rule).
      const int refMode = c.ownPalette ? 0 : c.mode;
      const std::vector<std::uint16_t> want = f.Reference(frame, c.x, c.y, c.seeThrough, refMode, pal);
      const int before = f.db->RenderedFrames().Count();
      EXPECT_TRUE(SamePixels(f.Drawn(frame, c.x, c.y, c.seeThrough, c.mode, c.ownPalette ? own.data() : nullptr), want))
          << c.x << " " << c.seeThrough << " " << c.mode << " frame " << frame;
      EXPECT_EQ(f.db->RenderedFrames().Count(), before + 1);
      // The second draw comes from the kept pixels.
      EXPECT_TRUE(SamePixels(f.Drawn(frame, c.x, c.y, c.seeThrough, c.mode, c.ownPalette ? own.data() : nullptr), want));
      // An unchanged count shows that the repeat draw added no second entry for the same frame.
      EXPECT_EQ(f.db->RenderedFrames().Count(), before + 1);
    }
  }
}

// Wading puts random sparkle on the water line, so kept pixels would repeat one pattern. The
// second draw differs only in WadingRows, which ties the empty cache to wading.
TEST(SpriteRenderCache, WadingFramesAreRenderedEveryTime) {
  KeptFixture f;
  Twb_PlainPic pic(64, 64);
  f.db->WadingRows = 1;
  f.db->DrawNpcFrame(20, 30, nullptr, 30001, 1, 0, 1, pic, 0, 0, 0, 0, nullptr);
  EXPECT_EQ(f.db->RenderedFrames().Count(), 0);
  f.db->WadingRows = 0;
  f.db->DrawNpcFrame(20, 30, nullptr, 30001, 1, 0, 1, pic, 0, 0, 0, 0, nullptr);
  EXPECT_EQ(f.db->RenderedFrames().Count(), 1);
}

TEST(SpriteRenderCache, APaletteChangedInPlaceOrAReloadedSlotIsRenderedAgain) {
  KeptFixture f;
  SpritePaletteSpec pal = RandomPalette(5);
  f.Drawn(2, 20, 30, 0, 0, pal.data());
  // The palette's address stays the same and only its contents change, so a match by address alone
  // would leave the count at 1.
  pal[f.frames[2].pixels[0]] ^= 0x0F0F;
  EXPECT_TRUE(SamePixels(f.Drawn(2, 20, 30, 0, 0, pal.data()), f.Reference(2, 20, 30, 0, 0, pal.data())));
  EXPECT_EQ(f.db->RenderedFrames().Count(), 2);

  // Freeing the slot drops its kept frames; the next load renders afresh.
  std::int32_t slot = -1;
  f.db->LoadFrames(30001, 1, 0, slot, 3);
  // Stops the test here if no slot was given, so that FreeSlot is never called with -1.
  ASSERT_GE(slot, 0);
  f.db->FreeSlot(Tmainrole::CacheOfKind(3), slot);
  EXPECT_EQ(f.db->RenderedFrames().Count(), 0);
  EXPECT_TRUE(SamePixels(f.Drawn(2, 20, 30, 0, 0, pal.data()), f.Reference(2, 20, 30, 0, 0, pal.data())));
  EXPECT_EQ(f.db->RenderedFrames().Count(), 1);
}

TEST(SpriteRenderCache, StaysWithinItsEntriesAndBudgetReplacingInTurn) {
  const SpritePaletteSpec pal = RandomPalette(3);
  // Six frames of 100 pixels are far below this budget, so only the limit of four entries can push
  // any out.
  SpriteRenderCache byCount(4, 1 << 20);
  for (std::uint8_t frame = 0; frame < 6; ++frame) byCount.Insert({1, frame, 0, 0}, pal.data(), 10, 10);
  EXPECT_EQ(byCount.Count(), 4);
  // Frames 0 and 1 went first, in turn.
  EXPECT_EQ(byCount.Find({1, 0, 0, 0}, pal.data()), nullptr);
  EXPECT_EQ(byCount.Find({1, 1, 0, 0}, pal.data()), nullptr);
  for (std::uint8_t frame = 2; frame < 6; ++frame) EXPECT_NE(byCount.Find({1, frame, 0, 0}, pal.data()), nullptr);
  // Key parts tell entries apart.
  EXPECT_EQ(byCount.Find({1, 2, 1, 0}, pal.data()), nullptr);
  EXPECT_EQ(byCount.Find({1, 2, 0, 1}, pal.data()), nullptr);
  EXPECT_EQ(byCount.Find({2, 2, 0, 0}, pal.data()), nullptr);

  // Here the budget is the limit: three frames take 300 pixels and a fourth would make 400, over
  // 350, so an older one has to go.
  SpriteRenderCache byBudget(100, 350);
  for (std::uint8_t frame = 0; frame < 5; ++frame) byBudget.Insert({7, frame, 0, 0}, pal.data(), 10, 10);
  EXPECT_LE(byBudget.PixelCount(), 350u);
  EXPECT_EQ(byBudget.Count(), 3);
  EXPECT_NE(byBudget.Find({7, 4, 0, 0}, pal.data()), nullptr);
  // The stamp is the first part of the key, 7 for all the entries here, so this empties the cache
  // and must give back their pixels too.
  byBudget.DropStamp(7);
  EXPECT_EQ(byBudget.Count(), 0);
  EXPECT_EQ(byBudget.PixelCount(), 0u);
}

}  // namespace
}  // namespace qel
