/*
 * Checks scaling, keyed drawing, outlining and colour splitting in Tcs_PictureProcessUnit with
 * pictures small enough to work out by hand. Rescale takes a mode: 0 picks single source pixels, 1
 * averages four neighbours. Drawing goes from a Twb_PlainPic to a TDirectDrawSurface, with the key
 * colour left out and the edges clipped. The pictures get their key through SetKeyColour before
 * the calls that must respect it.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "common/math_util.h"
#include "media/direct_draw_surface.h"
#include "media/picture_process_unit.h"
#include "media/mmx.h"
#include "media/plain_pic.h"
#include "support/fixture_values.h"

namespace qel {
namespace {

using test::kKey;

// Pixel (x, y) = y x 64 + x (distinct, never the key for the sizes used).
void FillCoords(Twb_PlainPic& pic) {
  // The added 64 makes the first pixel 64 instead of 0. Values stay distinct as long as the
  // picture is at most 64 wide.
  for (int y = 0; y < pic.Height(); ++y)
    for (int x = 0; x < pic.Width(); ++x) pic.Row(y)[x] = static_cast<std::uint16_t>(y * 64 + x + 64);
}

// Packs red into 5 bits, green into 6 and blue into 5. Nothing is masked, so red and blue must
// stay within 31 and green within 63.
std::uint16_t Colour(int r, int g, int b) { return static_cast<std::uint16_t>(r << 11 | g << 5 | b); }

TEST(PictureProcessUnit, SamplingReductionPicksBlockColumnsAndScaledRows) {
  EXPECT_EQ(Math_Gcd(32, 24), 8);
  EXPECT_EQ(Math_Gcd(7, 5), 1);
  Twb_PlainPic src(32, 32), dst(24, 24);
  FillCoords(src);
  Tcs_PictureProcessUnit unit;
  unit.Rescale(src, dst, 0);
  // With a common divisor of 8, each block of 4 source columns gives 3 target columns and its last
  // column is dropped. Rows are scaled: 3 x 32 / 24 = 4, and 23 x 32 / 24 rounds down to 30.
  const int sourceColumns[] = {0, 1, 2, 4, 5, 6, 8};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(dst.Row(3)[i], src.Row(4)[sourceColumns[i]]) << i;
  EXPECT_EQ(dst.Row(23)[23], src.Row(30)[30]);
}

TEST(PictureProcessUnit, AveragingLeavesOutKeyColouredNeighbours) {
  Twb_PlainPic src(32, 32), dst(24, 24);
  src.SetKeyColour(kKey);
  std::fill(src.Pixels(), src.Pixels() + 32 * 32, Colour(4, 8, 4));
  Tcs_PictureProcessUnit unit;
  struct Case {
    std::uint16_t p00, p10, p01, p11, want;
  };
  // In the first case green is (8 + 16 + 0 + 4) / 4 = 7, and blue is 10 / 4, cut to 2. In the
  // third, the two colours left give (9 + 2) / 2 = 5 for red.
  const Case cases[] = {
      {Colour(4, 8, 2), Colour(8, 16, 4), Colour(0, 0, 0), Colour(4, 4, 4), Colour(4, 7, 2)},  // sums / 4
      {kKey, Colour(9, 9, 9), Colour(3, 3, 3), Colour(3, 3, 4), Colour(5, 5, 5)},             // one key: / 3
      {kKey, Colour(9, 9, 9), kKey, Colour(2, 4, 6), Colour(5, 6, 7)},                         // two: / 2
      {kKey, kKey, Colour(9, 9, 9), kKey, kKey},                                               // three: key
  };
  for (const Case& c : cases) {
    src.Row(0)[0] = c.p00, src.Row(0)[1] = c.p10, src.Row(1)[0] = c.p01, src.Row(1)[1] = c.p11;
    unit.Rescale(src, dst, 1);
    EXPECT_EQ(dst.Row(0)[0], c.want);
  }
  // Target column 3 averages from source column 4 (block 1).
  src.Row(0)[4] = kKey, src.Row(0)[5] = kKey, src.Row(1)[4] = kKey;
  unit.Rescale(src, dst, 1);
  EXPECT_EQ(dst.Row(0)[3], kKey);
}

TEST(PictureProcessUnit, EnlargingReadsStayInsideTheSource) {
  Twb_PlainPic src(3, 3), dst(7, 5);
  FillCoords(src);
  Tcs_PictureProcessUnit unit;
  for (int mode : {0, 1}) {
    unit.Rescale(src, dst, mode);
    // The last target pixel maps to the last source pixel, whose right and lower neighbours do not
    // exist; averaging must not reach for them.
    EXPECT_EQ(dst.Row(4)[6], src.Row(2)[2]) << mode;
  }
}

TEST(PictureProcessUnit, DrawsKeyedAndClippedOntoSurfaces) {
  Twb_PlainPic pic(10, 2);
  FillCoords(pic);
  pic.Row(0)[5] = kKey;
  pic.SetKeyColour(kKey);
  TDirectDrawSurface surface;
  surface.SetSize(20, 10);
  surface.Fill(7);
  Tcs_PictureProcessUnit unit;
  // Starting at -4 cuts off four columns, so surface x shows picture column x + 4. Column 5 is the
  // key and leaves the 7 at x = 1.
  unit.DrawPicToSurface(-4, 0, pic, surface);
  for (int x = 0; x < 6; ++x)
    EXPECT_EQ(surface.PixelAt(x, 0), x == 1 ? 7 : pic.Row(0)[x + 4]) << x;
  EXPECT_EQ(surface.PixelAt(6, 0), 7);
  // Each lock taken for drawing has been released again.
  EXPECT_EQ(surface.LockCount(), 0);
  unit.DrawPicToSurface(30, 0, pic, surface);  // nothing visible
  // A unit made with true writes pixels in 5-5-5 form. The picture is clipped to the five columns
  // left of the surface's edge.
  Tcs_PictureProcessUnit(true).DrawPicToSurface(15, 8, pic, surface);
  EXPECT_EQ(surface.PixelAt(15, 9), Px_To555(pic.Row(1)[0]));

  surface.Fill(0);
  unit.OutlineRect(Rect(2, 2, 6, 5), surface, 0x0000FF);
  // GDI colours hold red in the lowest byte.
  const std::uint16_t red = Colour_FromGdi(0x0000FF);
  EXPECT_EQ(surface.PixelAt(2, 2), red);
  EXPECT_EQ(surface.PixelAt(2, 4), red);
  // The right side is drawn at x = 6, the rectangle's own right value; the inside stays untouched.
  EXPECT_EQ(surface.PixelAt(6, 4), red);
  EXPECT_EQ(surface.PixelAt(4, 3), 0);

  int r = 0, g = 0, b = 0;
  // The call hands back red, blue, green in that order. Green is 40, more than 5 bits can hold, so
  // a mix-up of the parts would show.
  Tcs_PictureProcessUnit::SplitColour(Colour(17, 40, 3), r, b, g);
  EXPECT_EQ(std::tuple(r, g, b), std::tuple(17, 40, 3));
}

}  // namespace
}  // namespace qel
