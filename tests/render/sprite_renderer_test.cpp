// The palettized frame renderer: tint tables, see-through, wading and its slanted water line, and
// the three-quarter size, checked against hand-worked pixels.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/errors.h"
#include "render/keo_mem8bit.h"

namespace qel {
namespace {

// Palette: index i is colour i, except a few named colours.
struct Palette {
  std::array<std::uint16_t, 256> c{};
  Palette() {
    for (int i = 0; i < 256; ++i) c[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(i);
    c[1] = 0xFFFF;  // white
    c[2] = 0x0020;  // r 0, g 1, b 0
    c[3] = 0xF800;
  }
};

struct Fixture {
  Tkeomem8bit s;
  Palette pal;
  Fixture() { s.SetSize(64, 64); }
  // The rendered pixels as rows of '.', 'c' (the source colour) or 'S' (sparkle).
  std::vector<std::string> Rows(std::uint16_t colour) const {
    std::vector<std::string> rows;
    for (int y = 0; y < s.Height(); ++y) {
      std::string row;
      for (int x = 0; x < s.Width(); ++x) {
        const std::uint16_t p = s.PixelAt(x, y);
        row += p == 0 ? '.' : p == colour ? 'c' : p == Tkeomem8bit::kSparkleColour ? 'S' : '?';
      }
      rows.push_back(row);
    }
    return rows;
  }
};

TEST(SpriteRenderer, TintTablesKeepBrightnessAndNeverMakeTransparent) {
  struct Case {
    int table;
    std::uint16_t in, out;
  };
  const Case cases[] = {
      {7, 0xFFFF, 0xFFFF}, {1, 0xFFFF, 0xF800}, {1, 0x0020, 0x0001}, {2, 0xFFFF, 0x07E0}, {3, 0xFFFF, 0x055F},
      {4, 0xFFFF, 0xFFE0}, {5, 0xFFFF, 0xF81F}, {6, 0xFFFF, 0x07FF}, {8, 0xFFFF, 0xFD55}, {9, 0xFFFF, 0xFD40},
      // s = 10 + 20/2 + 5 = 25: R = round(775/93) = 8, G = round(1575/93) = 17.
      {7, (10 << 11) | (20 << 5) | 5, (8 << 11) | (17 << 5) | 8},
      {3, (10 << 11) | (20 << 5) | 5, (11 << 5) | 8},
  };
  for (const auto& c : cases) EXPECT_EQ(Sprite_TintTable(c.table)[c.in], c.out) << c.table << " " << c.in;
  for (int m = 1; m <= 9; ++m) {
    const auto& t = Sprite_TintTable(m);
    EXPECT_EQ(t[0], 0);
    for (int c = 1; c < 65536; ++c) ASSERT_NE(t[static_cast<std::size_t>(c)], 0) << m << " " << c;
  }
  EXPECT_THROW(Sprite_TintTable(0), RangeError);
  EXPECT_THROW(Sprite_TintTable(10), RangeError);
}

TEST(SpriteRenderer, ModesTintAndSeeThrough) {
  Fixture f;
  // A 2 x 2 frame: white, index 0, white, (r0 g1 b0).
  const std::uint8_t px[] = {1, 0, 1, 2};
  struct Case {
    int x, y, seeThrough, mode;
    std::array<std::uint16_t, 4> out;
  };
  const Case cases[] = {
      {0, 0, 0, 0, {0xFFFF, 0, 0xFFFF, 0x0020}},
      {0, 0, 0, 1, {0xF800, 0, 0xF800, 0x0001}},        // tint 1, transparent stays transparent
      {0, 0, 1, 0, {0, 0, 0xFFFF, 0}},                  // x + y even: the top-left pixel goes
      {1, 0, 1, 0, {0xFFFF, 0, 0, 0x0020}},             // one pixel over inverts the pattern
      {0, 0, 0, 17, {0, 0, 0xFFFF, 0}},                 // mode 17: see-through with tint 7
      {0, 0, 0, 13, {0, 0, 0x055F, 0}},                 // mode 13: see-through, tint 3
      {0, 0, 0, 23, {0x055F, 0, 0x055F, 0x0001}},       // mode 23: tint 3 only
      {0, 0, 2, 0, {0xFFFF, 0, 0xFFFF, 0x0020}},        // wading mode without rows: as it is
      {0, 0, 3, 0, {0, 0, 0, 0}},                       // unknown see-through mode: nothing
      {0, 0, 0, -3, {0xFFFF, 0, 0xFFFF, 0x0020}},       // a negative mode tints nothing
  };
  for (const auto& c : cases) {
    f.s.RenderFrame(1, 1, 0, c.x, c.y, c.seeThrough, 2, 2, px, f.pal.c.data(), c.mode, 0);
    ASSERT_EQ(f.s.Width(), 2);
    const std::array<std::uint16_t, 4> got{f.s.PixelAt(0, 0), f.s.PixelAt(1, 0), f.s.PixelAt(0, 1), f.s.PixelAt(1, 1)};
    EXPECT_EQ(got, c.out) << "see-through " << c.seeThrough << " mode " << c.mode << " at " << c.x;
  }
}

TEST(SpriteRenderer, WadingCheckersTheRowsBelowTheWaterLine) {
  Fixture f;
  const std::vector<std::uint8_t> px(4 * 6, 1);
  RideRequestFlag = 0;
  f.s.RenderFrame(1, 1, 0, 0, 0, 0, 4, 6, px.data(), f.pal.c.data(), 0, 3);
  // Water line at row 3: above it the frame; from it on a checkerboard; the line itself may
  // sparkle where the checkerboard leaves a hole.
  const auto rows = f.Rows(0xFFFF);
  for (int y = 0; y < 3; ++y) EXPECT_EQ(rows[static_cast<std::size_t>(y)], "cccc");
  for (int x = 0; x < 4; ++x) {
    const char p = rows[3][static_cast<std::size_t>(x)];
    if ((x + 3) % 2 == 1) EXPECT_EQ(p, 'c');
    else EXPECT_TRUE(p == '.' || p == 'S') << x;
  }
  EXPECT_EQ(rows[4], ".c.c");
  EXPECT_EQ(rows[5], "c.c.");
}

TEST(SpriteRenderer, WadingDeeperThanTheFrameCheckersItAllWithoutSparkle) {
  Fixture f;
  const std::vector<std::uint8_t> px(3 * 40, 1);
  f.s.RenderFrame(1, 1, 0, 0, 1, 0, 3, 40, px.data(), f.pal.c.data(), 0, 50);
  const auto rows = f.Rows(0xFFFF);
  for (int y = 0; y < 40; ++y) EXPECT_EQ(rows[static_cast<std::size_t>(y)], y % 2 ? ".c." : "c.c") << y;
}

TEST(SpriteRenderer, SparkleAppearsOnlyOnTheWaterLineAboutOneTimeInThree) {
  Fixture f;
  f.s.SetSize(400, 10);
  const std::vector<std::uint8_t> px(400 * 4, 1);
  f.s.SeedSparkle(12345);
  f.s.RenderFrame(1, 1, 0, 0, 0, 0, 400, 4, px.data(), f.pal.c.data(), 0, 2);
  int sparkles = 0;
  const auto rows = f.Rows(0xFFFF);
  for (char p : rows[2]) sparkles += p == 'S';
  for (char p : rows[3]) EXPECT_NE(p, 'S');
  EXPECT_GT(sparkles, 40);  // 200 holes on the line, one in three expected
  EXPECT_LT(sparkles, 100);
}

TEST(SpriteRenderer, RidingSlantsTheWaterLineOfOddDirections) {
  RideRequestFlag = 1;
  struct Line {
    std::int32_t code, direction, action, w, a, b;
  };
  const Line lines[] = {
      {30165, 0, 1, 35, 0, 0},   {130165, 4, 3, 20, 0, 0},  {130165, 4, 1, 13, 0, 0},  {130165, 1, 1, 30, 60, 0},
      {630165, 3, 3, 15, 0, 60}, {630165, 7, 1, 30, 0, 60}, {830165, 5, 1, 55, 60, 0}, {930165, 5, 1, 13, 60, 0},
      {30165, 3, 1, 13, 35, 35}, {830165, 3, 1, 55, 0, 60},
  };
  for (const auto& l : lines) {
    const auto got = Tkeomem8bit_RidingWaterLine(l.code, l.direction, l.action);
    EXPECT_EQ(got.w, l.w) << l.code << " d" << l.direction;
    EXPECT_EQ(got.a, l.a) << l.code << " d" << l.direction;
    EXPECT_EQ(got.b, l.b) << l.code << " d" << l.direction;
  }

  // Class 8, direction 1, width 60, w 55: line L = height - 55 up to the centre column, rising to
  // L - 58 at the right edge.
  Fixture f;
  f.s.SetSize(100, 200);
  const int h = 150;
  const std::vector<std::uint8_t> px(60 * h, 1);
  f.s.RenderFrame(830165, 3, 1, 0, 0, 0, 60, h, px.data(), f.pal.c.data(), 0, 50);
  auto firstWet = [&](int col) {
    // The first row whose checkerboard hole (x + y even) is not the frame's colour.
    for (int y = 0; y < h; ++y)
      if ((y + col) % 2 == 0 && f.s.PixelAt(col, y) != 0xFFFF) return y;
    return -1;
  };
  const int L = h - 55;
  for (int col : {0, 1, 30}) EXPECT_LE(std::abs(firstWet(col) - L), 1) << col;
  EXPECT_LE(std::abs(firstWet(59) - (L - 58)), 1);
  // v(45) = 15 x 60 / 30 = 30.
  EXPECT_LE(std::abs(firstWet(45) - (L - 30)), 1);

  // A frame one pixel wide wades on a straight line (no division by a zero half width).
  f.s.RenderFrame(830165, 3, 1, 0, 0, 0, 1, 60, px.data(), f.pal.c.data(), 0, 50);
  EXPECT_EQ(f.s.Width(), 1);
  RideRequestFlag = 0;
}

TEST(SpriteRenderer, SmallRenderingDropsEveryFourthRowAndColumn) {
  Fixture f;
  // 9 x 9: pixel (x, y) has index 10 y + x + 1.
  std::vector<std::uint8_t> px(81);
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x) px[static_cast<std::size_t>(y * 9 + x)] = static_cast<std::uint8_t>(10 * y + x + 1);
  f.s.RenderFrameSmall(0, 0, 0, 9, 9, px.data(), f.pal.c.data(), 0);
  ASSERT_EQ(f.s.Width(), 6);
  ASSERT_EQ(f.s.Height(), 6);
  const int kept[] = {1, 2, 3, 5, 6, 7};
  for (int oy = 0; oy < 6; ++oy)
    for (int ox = 0; ox < 6; ++ox) {
      const int idx = 10 * kept[oy] + kept[ox] + 1;
      EXPECT_EQ(f.s.PixelAt(ox, oy), f.pal.c[static_cast<std::size_t>(idx)]) << ox << "," << oy;
    }
  // Any see-through mode turns see-through on; the parity uses the output position. 4 x 4:
  // pixel (x, y) has index 4 y + x + 1.
  std::vector<std::uint8_t> px4(16);
  for (int i = 0; i < 16; ++i) px4[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i + 1);
  f.s.RenderFrameSmall(1, 0, 2, 4, 4, px4.data(), f.pal.c.data(), 0);
  ASSERT_EQ(f.s.Width(), 3);
  EXPECT_EQ(f.s.PixelAt(0, 0), f.pal.c[6]);
  EXPECT_EQ(f.s.PixelAt(1, 0), 0);
  EXPECT_EQ(f.s.PixelAt(0, 1), 0);
  // Tint and see-through from the mode.
  f.s.RenderFrameSmall(0, 0, 0, 4, 4, px4.data(), f.pal.c.data(), 11);
  EXPECT_EQ(f.s.PixelAt(0, 0), 0);
  EXPECT_EQ(f.s.PixelAt(1, 0), Sprite_TintTable(1)[f.pal.c[7]]);
}

TEST(SpriteRenderer, FramesLargerThanTheCapacityRenderNothing) {
  Fixture f;
  const std::vector<std::uint8_t> px(65 * 64, 1);
  f.s.RenderFrame(1, 1, 0, 0, 0, 0, 65, 64, px.data(), f.pal.c.data(), 0, 0);
  EXPECT_EQ(f.s.Width(), 0);
  f.s.RenderFrame(1, 1, 0, 0, 0, 0, 64, 64, px.data(), f.pal.c.data(), 0, 0);
  EXPECT_EQ(f.s.Width(), 64);
  f.s.RenderFrameSmall(0, 0, 0, 0, 5, px.data(), f.pal.c.data(), 0);
  EXPECT_EQ(f.s.Width(), 0);
}

}  // namespace
}  // namespace qel
