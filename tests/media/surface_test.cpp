#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "media/custom_dx_draw.h"
#include "media/direct_draw_surface.h"
#include "platform/display.h"

namespace qel {
namespace {

TEST(Surface, SizeKeyAndNestedLocks) {
  TDirectDrawSurface s;
  EXPECT_FALSE(s.Exists());
  TDDSurfaceLock lock;
  EXPECT_FALSE(s.Lock(lock));
  s.SetSize(5, 3);
  EXPECT_EQ(s.Width(), 5);
  EXPECT_EQ(s.Height(), 3);
  s.SetTransparentColor(31);
  EXPECT_EQ(s.TransparentColor(), 31);
  ASSERT_TRUE(s.Lock(lock));
  ASSERT_TRUE(s.Lock(lock));
  EXPECT_EQ(s.LockCount(), 2);
  EXPECT_EQ(lock.Pitch, 10);
  lock.Bits[2 * (lock.Pitch / 2) + 4] = 0xABCD;
  s.Unlock();
  s.Unlock();
  s.Unlock();  // an extra unlock changes nothing
  EXPECT_EQ(s.LockCount(), 0);
  EXPECT_EQ(s.PixelAt(4, 2), 0xABCD);
  s.SetSize(0, 7);
  EXPECT_FALSE(s.Exists());
  try {
    s.SetSize(100000, 100000);
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Surface cannot be made");
  }
}

TEST(Surface, KeyedDrawIsClippedToBothSurfaces) {
  TDirectDrawSurface src, dst;
  src.SetSize(4, 4);
  dst.SetSize(6, 6);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) src.SetPixel(x, y, static_cast<std::uint16_t>(x == y ? 31 : 10 * y + x + 1));
  src.SetTransparentColor(31);
  dst.Fill(7);
  dst.Draw(4, -1, src, true);
  // Source rows 1..3, columns 0..1 land at (4..5, 0..2); the diagonal keeps the target.
  EXPECT_EQ(dst.PixelAt(4, 0), 11);
  EXPECT_EQ(dst.PixelAt(5, 0), 7);
  EXPECT_EQ(dst.PixelAt(4, 1), 21);
  EXPECT_EQ(dst.PixelAt(5, 1), 22);
  EXPECT_EQ(dst.PixelAt(3, 0), 7);
  EXPECT_EQ(dst.PixelAt(4, 3), 7);
  // Opaque draw of a rectangle that reaches outside the source.
  dst.Draw(0, 0, TRect{2, 2, 9, 9}, src, false);
  EXPECT_EQ(dst.PixelAt(0, 0), 31);
  EXPECT_EQ(dst.PixelAt(1, 0), 24);
  EXPECT_EQ(dst.PixelAt(2, 0), 7);
}

// Fills with a colour of two equal bytes take a faster road: the same pixels, clipped, never the
// padding between rows, on a surface whose rows lie apart and on one whose rows lie end to end.
TEST(Surface, FillsOfEveryColourSetOnlyTheirRectangle) {
  for (const std::uint16_t colour : {std::uint16_t{0x0000}, std::uint16_t{0xABAB}, std::uint16_t{0x1234}}) {
    std::vector<std::uint16_t> memory(6 * 5, 0x5555);
    TDirectDrawSurface padded;
    padded.AttachMemory(memory.data(), 4, 5, 12);
    padded.FillRect(TRect{1, -2, 9, 2}, colour);
    padded.Fill(colour);
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 6; ++x)
        EXPECT_EQ(memory[static_cast<std::size_t>(y * 6 + x)], x < 4 ? colour : 0x5555) << colour << " " << x << "," << y;
    TDirectDrawSurface s;
    s.SetSize(5, 4);
    s.FillRect(TRect{1, 1, 5, 3}, colour);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 5; ++x)
        EXPECT_EQ(s.PixelAt(x, y), x >= 1 && y >= 1 && y < 3 ? colour : 0) << colour << " " << x << "," << y;
    s.FillRect(TRect{0, 1, 5, 3}, 0x7777);
    s.Fill(colour);
    EXPECT_EQ(s.PixelAt(4, 3), colour);
    EXPECT_EQ(s.PixelAt(0, 0), colour);
  }
}

TEST(Surface, FillAndLinesAreClipped) {
  TDirectDrawSurface s;
  s.SetSize(8, 8);
  s.FillRect(TRect{-5, 6, 3, 100}, 0x1234);
  EXPECT_EQ(s.PixelAt(0, 7), 0x1234);
  EXPECT_EQ(s.PixelAt(2, 6), 0x1234);
  EXPECT_EQ(s.PixelAt(3, 6), 0);
  TDDCanvas& c = s.Canvas();
  c.SetPenColor(0x0000FF);  // red in a Windows colour value
  c.MoveTo(-3, 1);
  c.LineTo(20, 1);
  EXPECT_EQ(s.PixelAt(0, 1), 0xF800);
  EXPECT_EQ(s.PixelAt(7, 1), 0xF800);
  c.SetBrushClear();
  c.Rectangle(2, 2, 6, 5);
  EXPECT_EQ(s.PixelAt(2, 2), 0xF800);
  EXPECT_EQ(s.PixelAt(5, 4), 0xF800);
  EXPECT_EQ(s.PixelAt(3, 3), 0);  // clear brush: inside untouched
  EXPECT_EQ(s.PixelAt(6, 2), 0);
}

TEST(DXDraw, BackSurfaceAndReadyTest) {
  TCustomDXDraw headless;
  EXPECT_FALSE(headless.CanDraw());
  headless.Initialize();
  EXPECT_TRUE(headless.CanDraw());
  EXPECT_EQ(headless.Surface().Width(), 800);
  headless.SetUpdating(true);
  EXPECT_FALSE(headless.CanDraw());
  headless.SetUpdating(false);
  headless.Finalize();
  EXPECT_FALSE(headless.CanDraw());

  // Over the platform display: the back surface is the display's back buffer.
  Display display;
  TCustomDXDraw dx(&display);
  dx.Initialize();
  dx.Surface().FillRect(TRect{10, 20, 11, 21}, 0x4321);
  EXPECT_EQ(display.BackPixels()[20 * display.BackPitch() + 10], 0x4321);
  ScopedDXDraw installed(&dx);
  EXPECT_EQ(g_DXDraw, &dx);
  dx.Flip();
}

}  // namespace
}  // namespace qel
