/*
 * Splits 16-bit colours, resizes one memory picture into another, and puts a picture or a
 * rectangle's outline on a surface. Rescale touches memory only, DrawPicToSurface holds the
 * surface locked around its copy, and OutlineRect goes through the surface's canvas. Resizing and
 * drawing both take the transparent key from the source picture.
 */
#include "media/picture_process_unit.h"

#include <algorithm>

#include "common/math_util.h"
#include "media/direct_draw_surface.h"
#include "media/mem_sur.h"
#include "media/mmx.h"

namespace qel {

Tcs_PictureProcessUnit* g_PictureProcessUnit = nullptr;

// Green has six bits, the others five, and the outputs run red, blue, green: 0xFFE0 gives 31, 0,
// 63.
void Tcs_PictureProcessUnit::SplitColour(std::uint16_t colour, int& red, int& blue, int& green) {
  red = colour >> 11;
  green = (colour >> 5) & 63;
  blue = colour & 31;
}

void Tcs_PictureProcessUnit::Rescale(const Twb_MemSur& source, Twb_MemSur& target, int mode) const {
  const std::int32_t h = source.Width(), e = source.Height();
  const std::int32_t l = target.Width(), f = target.Height();
  if (h < 1 || e < 1 || l < 1 || f < 1 || !source.Pixels() || !target.Pixels()) return;
  // The gcd cuts each axis into equal blocks: from width 60 to 40, m is 20 and 3 source columns
  // (o) give 2 target columns (t), so target column 3 reads source column 4.
  const std::int32_t m = Math_Gcd(h, l), o = h / m, t = l / m;
  const std::int32_t n = Math_Gcd(e, f), a = e / n, u = f / n;
  const std::uint16_t key = source.KeyColour();
  // Source reads are kept inside the picture (enlargements would otherwise read past it).
  auto src = [&](std::int32_t x, std::int32_t y) {
    // Widening 20 to 40 makes the last target column ask for source column 20, which is held at
    // 19.
    return source.Row(std::min(y, e - 1))[std::min(x, h - 1)];
  };
  if (mode == 0) {
    for (std::int32_t y = 0; y < f; ++y) {
      const std::int32_t sy = static_cast<std::int32_t>(std::int64_t{e} * y / f);
      std::uint16_t* out = target.Row(y);
      for (std::int32_t k = 0; k < m; ++k)
        for (std::int32_t i = 0; i < t; ++i) out[k * t + i] = src(k * o + i, sy);
    }
  } else if (mode == 1) {
    for (std::int32_t b = 0; b < n; ++b) {
      for (std::int32_t j = 0; j < u; ++j) {
        std::uint16_t* out = target.Row(b * u + j);
        const std::int32_t sy = b * a + j;
        for (std::int32_t k = 0; k < m; ++k) {
          for (std::int32_t i = 0; i < t; ++i) {
            const std::int32_t sx = k * o + i;
            const std::uint16_t px[4] = {src(sx, sy), src(sx + 1, sy), src(sx, sy + 1), src(sx + 1, sy + 1)};
            int keyed = 0, red = 0, green = 0, blue = 0;
            for (std::uint16_t p : px) {
              if (p == key) {
                ++keyed;
                continue;
              }
              red += p >> 11, green += (p >> 5) & 63, blue += p & 31;
            }
            // Key pixels stay out of the average: reds 10, 20, 31 and one key pixel give 61 / 3 =
            // 20. Four key pixels make div 0, but the key is then chosen without dividing.
            const int div = 4 - keyed;
            out[k * t + i] = keyed >= 3 ? key
                                        : static_cast<std::uint16_t>((red / div) << 11 | (green / div) << 5 | (blue / div));
          }
        }
      }
    }
  }
}

void Tcs_PictureProcessUnit::DrawPicToSurface(int x, int y, const Twb_MemSur& pic, TDirectDrawSurface& surface) const {
  TDDSurfaceLock lock;
  if (!surface.Lock(lock)) return;
  // The visible part in picture coordinates.
  const TRect visible = Rect_Intersect(Rect(0, 0, pic.Width(), pic.Height()), Rect(-x, -y, lock.Width - x, lock.Height - y));
  // At x = -10 visible.Left is 10, so the copy starts at surface column 0.
  if (!visible.IsEmpty() && pic.Pixels()) {
    if (display555_)
      Mmx_BlitKey555(pic.Pixels(), lock.Bits, visible, x + visible.Left, y + visible.Top, pic.Pitch(), lock.Pitch, pic.KeyColour());
    else
      Mmx_BlitKey(pic.Pixels(), lock.Bits, visible, x + visible.Left, y + visible.Top, pic.Pitch(), lock.Pitch, pic.KeyColour());
  }
  // Reached even when nothing was visible, so a successful Lock is paired with an Unlock.
  surface.Unlock();
}

void Tcs_PictureProcessUnit::OutlineRect(const TRect& rect, TDirectDrawSurface& surface, std::uint32_t penColour) const {
  TDDCanvas& canvas = surface.Canvas();
  canvas.SetPenColor(penColour);
  canvas.SetBrushClear();
  // The path runs through Right and Bottom themselves, not one less.
  canvas.MoveTo(rect.Left, rect.Top);
  canvas.LineTo(rect.Left, rect.Bottom);
  canvas.LineTo(rect.Right, rect.Bottom);
  canvas.LineTo(rect.Right, rect.Top);
  canvas.LineTo(rect.Left, rect.Top);
}

}  // namespace qel
