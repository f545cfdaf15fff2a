/*
 * Copies a block of pixels row by row into a locked surface, converting each pixel only when the
 * display is 5-5-5.
 */
#include "media/surface_copy.h"

#include <cstring>

#include "common/errors.h"
#include "media/mmx.h"

namespace qel {

bool Surface_StorePixels(TDirectDrawSurface& surface, int x, int y, const std::uint16_t* src, int width, int height,
                         int srcPitch, bool display555) {
  // Checked before the lock, so the exception cannot leave the surface locked.
  if (x < 0 || y < 0 || width < 0 || height < 0 || x + width > surface.Width() || y + height > surface.Height())
    throw RangeError("pixels outside the surface");
  TDDSurfaceLock lock;
  if (!surface.Lock(lock)) return false;
  for (int row = 0; row < height; ++row) {
    auto* dst = reinterpret_cast<std::uint16_t*>(reinterpret_cast<std::uint8_t*>(lock.Bits) +
                                                 static_cast<std::ptrdiff_t>(y + row) * lock.Pitch) + x;
    const auto* from = reinterpret_cast<const std::uint16_t*>(reinterpret_cast<const std::uint8_t*>(src) +
                                                              static_cast<std::ptrdiff_t>(row) * srcPitch);
    if (display555)
      for (int i = 0; i < width; ++i) dst[i] = Px_To555(from[i]);
    else
      std::memcpy(dst, from, static_cast<std::size_t>(width) * 2);
  }
  surface.Unlock();
  return true;
}

}  // namespace qel
