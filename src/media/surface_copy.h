#pragma once
// Storing 5-6-5 memory pixels into a surface in the display's format (converted to 5-5-5 on a
// 5-5-5 display: red, the upper five green bits and blue).
#include <cstdint>

#include "media/direct_draw_surface.h"

namespace qel {

// Copies width x height pixels (rows srcPitch bytes apart) to (x, y) of the surface, locking it for
// the copy; the rectangle must lie inside the surface. False (nothing copied) when the surface
// cannot be locked.
bool Surface_StorePixels(TDirectDrawSurface& surface, int x, int y, const std::uint16_t* src, int width, int height,
                         int srcPitch, bool display555);

}  // namespace qel
