#pragma once
// The display: an 800 x 600 logical window (full screen or windowed, resizable with crisp
// scaling) that shows an in-memory RGB565 back surface through an RGB565 streaming texture.
// The back surface exists whether or not a window is open, so the game draws headless in tests.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace qel {

struct DisplayOptions {
  bool fullScreen = false;
  std::string titleUtf8 = "QelOnline";
  // The shown part of the back surface (its top-left corner), which is also the window's size;
  // smaller programs (the updater) show less than the full 800 x 600.
  int viewWidth = 800;
  int viewHeight = 600;
  bool resizable = true;
};

class Display {
 public:
  static constexpr int kWidth = 800;
  static constexpr int kHeight = 600;

  Display();
  ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  // Opens the window; false (with the reason in LastError) when no display can be opened.
  bool Open(const DisplayOptions& options);
  void Close();
  bool IsOpen() const;
  bool IsFullScreen() const { return fullScreen_; }
  const std::string& LastError() const { return lastError_; }

  // The back surface: kWidth x kHeight pixels, pitch in pixels.
  std::uint16_t* BackPixels() { return back_.data(); }
  std::span<std::uint16_t> BackSurface() { return back_; }
  int BackPitch() const { return kWidth; }

  // Shows the back surface in the window (nothing when no window is open). It never waits for
  // the vertical retrace: the frame timer alone paces the loop.
  void Present();

  // Restores a minimised window, shows it and raises it above the others with the input focus.
  void BringToFront();

  // Reads the window's pending events. Every event goes to the raw handler when one is set
  // (the input adapter translates them); returns false once the window was asked to close.
  bool PumpEvents();
  // The handler receives a pointer to the platform's event record.
  void SetRawEventHandler(std::function<void(const void* event)> handler) { rawHandler_ = std::move(handler); }
  // True while the window has the input focus (always true without a window).
  bool IsActive() const { return active_; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::vector<std::uint16_t> back_;
  bool fullScreen_ = false;
  bool active_ = true;
  int viewWidth_ = kWidth;
  int viewHeight_ = kHeight;
  std::string lastError_;
  std::function<void(const void*)> rawHandler_;
};

// Starts the video of a window the player is to see, on the desktops the environment names
// (DISPLAY, WAYLAND_DISPLAY) or the driver SDL_VIDEODRIVER names (the tests' "dummy"). Left to
// itself SDL would fall back to a driver that draws into memory only, and the program would run
// on unseen: false then, with the reason, as when SDL cannot start. Each success is matched by
// one SDL_QuitSubSystem(SDL_INIT_VIDEO).
bool Display_StartVideo(std::string& error);

// SDL_InitSubSystem(SDL_INIT_VIDEO), asked again for a short while when a desktop's display is
// named and the start fails or `usable` (when given) refuses the driver SDL took: an X server
// that resets when its last client leaves (the agreement dialog, the previous run) refuses a
// connection made meanwhile, and answers the next a moment later. True once started.
bool Display_InitVideoSubsystem(bool (*usable)() = nullptr);

// Milliseconds of the platform's monotonic clock.
std::uint32_t Platform_Milliseconds();
// Sleeps for a number of milliseconds.
void Platform_Sleep(std::uint32_t ms);

// Paces a loop at a fixed period: WaitNext returns at the next multiple of the period, skipping
// ticks that are already past (it never runs a burst of late ticks).
class FrameTimer {
 public:
  explicit FrameTimer(std::uint32_t periodMs) : periodMs_(periodMs) {}
  void WaitNext();

 private:
  std::uint32_t periodMs_;
  std::uint32_t next_ = 0;
  bool started_ = false;
};

}  // namespace qel
