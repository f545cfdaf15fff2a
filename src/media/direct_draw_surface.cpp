#include "media/direct_draw_surface.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>

#include "common/errors.h"
#include "media/mem_sur.h"
#include "media/mmx.h"
#include "media/pixel_rows.h"
#include "media/plain_pic.h"

namespace qel {

TDirectDrawSurface::TDirectDrawSurface(TCustomDXDraw* dxDraw) : dxDraw_(dxDraw) {}

TDirectDrawSurface::~TDirectDrawSurface() = default;

void TDirectDrawSurface::SetSize(int width, int height) {
  store_.Reset(0);
  pixels_ = nullptr;
  width_ = height_ = pitch_ = 0;
  if (width <= 0 || height <= 0) return;
  try {
    Pic_CheckSize(width, height);
    // Four spare pixels behind the last row, as for memory pictures. A new surface reads as
    // black; its pages are touched only when drawn.
    store_.Reset(static_cast<std::size_t>(width) * height + 4);
  } catch (const RangeError&) {
    throw std::runtime_error("Surface cannot be made");
  } catch (const std::bad_alloc&) {
    throw std::runtime_error("Surface cannot be made");
  }
  pixels_ = store_.data();
  width_ = width;
  height_ = height;
  pitch_ = width * 2;
}

void TDirectDrawSurface::AttachMemory(std::uint16_t* pixels, int width, int height, int pitch) {
  if (pixels == nullptr || width <= 0 || height <= 0 || pitch < width * 2 || pitch % 2 != 0) {
    throw RangeError("surface memory does not fit its size");
  }
  store_.Reset(0);
  pixels_ = pixels;
  width_ = width;
  height_ = height;
  pitch_ = pitch;
}

bool TDirectDrawSurface::Lock(TDDSurfaceLock& out) {
  if (pixels_ == nullptr) return false;
  ++lockCount_;
  out = TDDSurfaceLock{pixels_, pitch_, width_, height_};
  return true;
}

void TDirectDrawSurface::Unlock() {
  if (lockCount_ > 0) --lockCount_;
}

std::uint16_t TDirectDrawSurface::PixelAt(int x, int y) const {
  if (pixels_ == nullptr || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return pixels_[static_cast<std::ptrdiff_t>(y) * (pitch_ / 2) + x];
}

void TDirectDrawSurface::SetPixel(int x, int y, std::uint16_t colour) {
  if (pixels_ == nullptr || x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<std::ptrdiff_t>(y) * (pitch_ / 2) + x] = colour;
}

void TDirectDrawSurface::Draw(int x, int y, const TRect& srcRect, const TDirectDrawSurface& source, bool keyed) {
  if (pixels_ == nullptr || source.pixels_ == nullptr) return;
  const Pic_Clip c = Pic_ClipDraw(x, y, srcRect, source.width_, source.height_, width_, height_);
  if (c.Empty()) return;
  if (keyed) {
    Mmx_BlitKey(source.pixels_, pixels_, c.src, c.dx, c.dy, source.pitch_, pitch_, source.key_);
    return;
  }
  // The clip keeps every row inside both surfaces; rows are moved one after the other, top first.
  PixelRect_Copy(pixels_ + static_cast<std::ptrdiff_t>(c.dy) * (pitch_ / 2) + c.dx, pitch_ / 2,
                 source.pixels_ + static_cast<std::ptrdiff_t>(c.src.Top) * (source.pitch_ / 2) + c.src.Left,
                 source.pitch_ / 2, static_cast<std::size_t>(c.src.Width()), static_cast<std::size_t>(c.src.Height()));
}

void TDirectDrawSurface::Draw(int x, int y, const TDirectDrawSurface& source, bool keyed) {
  Draw(x, y, TRect{0, 0, source.width_, source.height_}, source, keyed);
}

void TDirectDrawSurface::FillRect(const TRect& rect, std::uint16_t colour) {
  const TRect r = Rect_Intersect(rect, TRect{0, 0, width_, height_});
  if (pixels_ == nullptr || r.IsEmpty()) return;
  // A colour of two equal bytes (black, above all: the back surface is cleared every frame) is
  // set with memset, whole rows at once where the rows lie end to end; a build with the address
  // sanitizer checks each of its stores otherwise.
  if ((colour & 0xFF) == (colour >> 8)) {
    const auto byte = static_cast<int>(colour & 0xFF);
    const auto rowBytes = static_cast<std::size_t>(r.Right - r.Left) * 2;
    if (r.Left == 0 && r.Right == width_ && static_cast<std::size_t>(pitch_) == rowBytes) {
      std::memset(pixels_ + static_cast<std::ptrdiff_t>(r.Top) * (pitch_ / 2), byte,
                  rowBytes * static_cast<std::size_t>(r.Bottom - r.Top));
      return;
    }
    for (int y = r.Top; y < r.Bottom; ++y)
      std::memset(pixels_ + static_cast<std::ptrdiff_t>(y) * (pitch_ / 2) + r.Left, byte, rowBytes);
    return;
  }
  for (int y = r.Top; y < r.Bottom; ++y) {
    std::uint16_t* row = pixels_ + static_cast<std::ptrdiff_t>(y) * (pitch_ / 2);
    std::fill(row + r.Left, row + r.Right, colour);
  }
}

void TDDCanvas::Plot(int x, int y) {
  if (penWidth_ == 1) {
    surface_.SetPixel(x, y, pen_);
    return;
  }
  const int half = penWidth_ / 2;
  surface_.FillRect(TRect{x - half, y - half, x - half + penWidth_, y - half + penWidth_}, pen_);
}

void TDDCanvas::LineTo(int x, int y) {
  // Bresenham from the pen position; the end point is not drawn. Coordinates are held to a range
  // that keeps the walk short and the arithmetic in range.
  x = std::clamp(x, -32768, 32767);
  y = std::clamp(y, -32768, 32767);
  int x0 = std::clamp(penX_, -32768, 32767), y0 = std::clamp(penY_, -32768, 32767);
  const int dx = std::abs(x - x0), dy = -std::abs(y - y0);
  const int sx = x0 < x ? 1 : -1, sy = y0 < y ? 1 : -1;
  int err = dx + dy;
  while (x0 != x || y0 != y) {
    Plot(x0, y0);
    const int e2 = 2 * err;
    if (e2 >= dy) err += dy, x0 += sx;
    if (e2 <= dx) err += dx, y0 += sy;
  }
  penX_ = x;
  penY_ = y;
}

void TDDCanvas::Rectangle(int left, int top, int right, int bottom) {
  if (right <= left || bottom <= top) return;
  if (!brushClear_) surface_.FillRect(TRect{left, top, right, bottom}, brush_);
  const int r = right - 1, b = bottom - 1;
  MoveTo(left, top);
  LineTo(r, top);
  LineTo(r, b);
  LineTo(left, b);
  LineTo(left, top);
}

}  // namespace qel
