#pragma once
// The display control: owns the back surface (a view of the platform display's back buffer, or
// of its own 800 x 600 buffer when no display is given, as in tests), knows whether drawing is
// possible, and presents the back surface.
#include <cstdint>
#include <memory>
#include <vector>

#include "media/direct_draw_surface.h"

namespace qel {

class Display;

class TCustomDXDraw {
 public:
  static constexpr int kWidth = 800;
  static constexpr int kHeight = 600;

  // display may be null: the control then draws into its own buffer.
  explicit TCustomDXDraw(Display* display = nullptr);
  ~TCustomDXDraw();
  TCustomDXDraw(const TCustomDXDraw&) = delete;
  TCustomDXDraw& operator=(const TCustomDXDraw&) = delete;

  // Makes the back surface; the control can draw from then on.
  void Initialize();
  // Drops the back surface.
  void Finalize();
  bool Initialized() const { return initialized_; }
  // Set while the display is being rebuilt (mode change); nothing may draw meanwhile.
  void SetUpdating(bool updating) { updating_ = updating; }

  // The ready test: initialised, not updating, and the back surface exists.
  bool CanDraw() const { return initialized_ && !updating_ && surface_.Exists(); }
  TDirectDrawSurface& Surface() { return surface_; }
  // Shows the back surface (nothing without a display window).
  void Flip();
  Display* GetDisplay() const { return display_; }

 private:
  Display* display_;
  std::vector<std::uint16_t> ownBuffer_;
  TDirectDrawSurface surface_;
  bool initialized_ = false;
  bool updating_ = false;
};

// The main window's display control, set by its owner; null until then.
extern TCustomDXDraw* g_DXDraw;

// Installs a display control as g_DXDraw while it lives (tests).
class ScopedDXDraw {
 public:
  explicit ScopedDXDraw(TCustomDXDraw* dxDraw) : previous_(g_DXDraw) { g_DXDraw = dxDraw; }
  ~ScopedDXDraw() { g_DXDraw = previous_; }
  ScopedDXDraw(const ScopedDXDraw&) = delete;
  ScopedDXDraw& operator=(const ScopedDXDraw&) = delete;

 private:
  TCustomDXDraw* previous_;
};

}  // namespace qel
