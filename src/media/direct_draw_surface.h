#pragma once
// Display surfaces: 16-bit pixel surfaces in the display's format, with a colour key, nested
// locks, clipped (keyed) blits, rectangle fills and a small drawing canvas. Every surface lives in
// ordinary memory: off-screen surfaces own their pixels, the back surface of the display control
// views the display's back buffer. Surfaces work without a window.
#include <cstdint>
#include <vector>

#include "common/rect.h"
#include "common/zeroed_buffer.h"

namespace qel {

class TCustomDXDraw;
class TDirectDrawSurface;

// What a lock yields: 16-bit pixels at Bits + y x Pitch + 2x.
struct TDDSurfaceLock {
  std::uint16_t* Bits = nullptr;
  std::int32_t Pitch = 0;  // bytes
  std::int32_t Width = 0;
  std::int32_t Height = 0;
};

// A Windows colour value $00BBGGRR as a 5-6-5 pixel.
constexpr std::uint16_t Colour_FromGdi(std::uint32_t gdi) {
  const std::uint32_t r = gdi & 0xFF, g = (gdi >> 8) & 0xFF, b = (gdi >> 16) & 0xFF;
  return static_cast<std::uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

// The drawing context of a surface: pen colour and width, brush (clear or solid), lines and
// rectangles. Colours are Windows colour values.
class TDDCanvas {
 public:
  explicit TDDCanvas(TDirectDrawSurface& surface) : surface_(surface) {}
  void SetPenColor(std::uint32_t gdi) { pen_ = Colour_FromGdi(gdi); }
  void SetPenWidth(int width) { penWidth_ = width < 1 ? 1 : width; }
  void SetBrushColor(std::uint32_t gdi) { brush_ = Colour_FromGdi(gdi), brushClear_ = false; }
  void SetBrushClear() { brushClear_ = true; }
  void MoveTo(int x, int y) { penX_ = x, penY_ = y; }
  // A line from the pen position to (x, y), the end point left out; the pen moves there.
  void LineTo(int x, int y);
  // Outline with the pen, inside filled with the brush unless it is clear; right and bottom
  // exclusive.
  void Rectangle(int left, int top, int right, int bottom);

 private:
  void Plot(int x, int y);
  TDirectDrawSurface& surface_;
  std::uint16_t pen_ = 0;
  std::uint16_t brush_ = 0xFFFF;
  bool brushClear_ = false;
  int penWidth_ = 1;
  int penX_ = 0;
  int penY_ = 0;
};

class TDirectDrawSurface {
 public:
  // The display control the surface belongs to may be null (a surface made without a display).
  explicit TDirectDrawSurface(TCustomDXDraw* dxDraw = nullptr);
  ~TDirectDrawSurface();
  TDirectDrawSurface(const TDirectDrawSurface&) = delete;
  TDirectDrawSurface& operator=(const TDirectDrawSurface&) = delete;

  // An off-screen surface of exactly that size (contents 0); a size <= 0 releases the surface.
  // Throws std::runtime_error "Surface cannot be made" when the memory cannot be had.
  void SetSize(int width, int height);
  // Views pixels owned elsewhere (the display's back buffer); pitch in bytes.
  void AttachMemory(std::uint16_t* pixels, int width, int height, int pitch);
  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Exists() const { return pixels_ != nullptr; }

  void SetTransparentColor(std::uint16_t colour) { key_ = colour; }
  std::uint16_t TransparentColor() const { return key_; }

  // Locks nest; the surface is released at the last unlock. False when the surface has no pixels.
  bool Lock(TDDSurfaceLock& out);
  void Unlock();
  int LockCount() const { return lockCount_; }

  // Copies the source rectangle (cut to the source) to (x, y), clipped to this surface, leaving
  // out the source's key pixels when keyed.
  void Draw(int x, int y, const TRect& srcRect, const TDirectDrawSurface& source, bool keyed);
  void Draw(int x, int y, const TDirectDrawSurface& source, bool keyed);
  // The rectangle clipped to the surface, filled.
  void FillRect(const TRect& rect, std::uint16_t colour);
  void Fill(std::uint16_t colour) { FillRect(TRect{0, 0, width_, height_}, colour); }
  TDDCanvas& Canvas() { return canvas_; }
  // Frees the pixels (same as SetSize(0, 0)).
  void Free() { SetSize(0, 0); }

  // Direct pixel access for code that already holds the surface (and for tests).
  std::uint16_t* Pixels() { return pixels_; }
  const std::uint16_t* Pixels() const { return pixels_; }
  std::int32_t Pitch() const { return pitch_; }
  // The pixel at (x, y), or 0 outside the surface.
  std::uint16_t PixelAt(int x, int y) const;
  void SetPixel(int x, int y, std::uint16_t colour);
  TCustomDXDraw* DXDraw() const { return dxDraw_; }

 private:
  TCustomDXDraw* dxDraw_;
  ZeroedBuffer<std::uint16_t> store_;
  std::uint16_t* pixels_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  std::int32_t pitch_ = 0;
  std::uint16_t key_ = 0;
  int lockCount_ = 0;
  TDDCanvas canvas_{*this};
};

}  // namespace qel
