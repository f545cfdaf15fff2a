#include "platform/display.h"

#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "platform/termination.h"

namespace qel {

struct Display::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  bool videoInit = false;

  void Destroy() {
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    texture = nullptr;
    renderer = nullptr;
    window = nullptr;
    if (videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoInit = false;
  }
};

namespace {

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// The X connection lost under a running program (the X server ended, the connection cut). Xlib
// tells its I/O error handler and then calls exit() from inside whatever call met the loss (a
// present, an event read): the exit handlers would free the statics while the game's objects are
// still live. The program ends here instead, in order: the exit saver, one line, a non-zero status.
using XIoErrorHandler = int (*)(void* xDisplay);
pid_t g_xConnectionOwner = 0;

int OnXConnectionLost(void*) {
  // A forked copy (the window layer shows its message boxes from one) has its own connection and
  // nothing to save: it ends quietly and the program learns of the loss through its own.
  if (getpid() != g_xConnectionOwner) _exit(1);
  Termination_EndNow("the connection to the display was lost", 1);
}

// Xlib is loaded by the window layer itself when it drives an X desktop, so the handler is set in
// the library it uses, through the library's own entry point; with any other driver there is no
// Xlib and nothing to watch.
void WatchXConnection() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "x11") != 0) return;
  void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (!xlib) return;
  if (void* entry = dlsym(xlib, "XSetIOErrorHandler")) {
    XIoErrorHandler (*setHandler)(XIoErrorHandler) = nullptr;
    static_assert(sizeof setHandler == sizeof entry);
    std::memcpy(&setHandler, &entry, sizeof entry);
    g_xConnectionOwner = getpid();
    setHandler(&OnXConnectionLost);
  }
  // The look-up took a reference of its own; the window layer keeps the library loaded.
  dlclose(xlib);
}

// How long and how often a display that refuses the connection is asked again.
constexpr std::uint32_t kVideoRetryMs = 2000;
constexpr std::uint32_t kVideoRetryStepMs = 100;

}  // namespace

bool Display_InitVideoSubsystem(bool (*usable)()) {
  const bool desktopNamed = IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY");
  for (std::uint32_t waited = 0;; waited += kVideoRetryStepMs) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
      if (!usable || usable()) return true;
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    if (!desktopNamed || waited >= kVideoRetryMs) return false;
    Platform_Sleep(kVideoRetryStepMs);
  }
}

bool Display_StartVideo(std::string& error) {
  // Only the desktops the environment names are tried: left to itself SDL would fall back to its
  // memory-only driver.
  if (!IsSet("SDL_VIDEODRIVER")) {
    std::string desktops;
    if (IsSet("DISPLAY")) desktops = "x11";
    if (IsSet("WAYLAND_DISPLAY")) desktops += desktops.empty() ? "wayland" : ",wayland";
    if (desktops.empty()) {
      error = "neither DISPLAY nor WAYLAND_DISPLAY is set";
      return false;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, desktops.c_str());
  }
  if (!Display_InitVideoSubsystem()) {
    error = SDL_GetError();
    return false;
  }
  WatchXConnection();
  return true;
}

Display::Display() : impl_(std::make_unique<Impl>()), back_(static_cast<size_t>(kWidth) * kHeight, 0) {}

Display::~Display() { Close(); }

bool Display::Open(const DisplayOptions& options) {
  Close();
  fullScreen_ = options.fullScreen;
  viewWidth_ = options.viewWidth > 0 && options.viewWidth <= kWidth ? options.viewWidth : kWidth;
  viewHeight_ = options.viewHeight > 0 && options.viewHeight <= kHeight ? options.viewHeight : kHeight;
  if (!Display_StartVideo(lastError_)) return false;
  impl_->videoInit = true;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  // The 20 ms frame timer paces the loop; a present that waited for the vertical retrace would
  // eat into the tick (a 60 Hz retrace alone can hold it for up to 16 ms).
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  Uint32 flags = (options.resizable ? SDL_WINDOW_RESIZABLE : 0) | (fullScreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  impl_->window = SDL_CreateWindow(options.titleUtf8.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   viewWidth_, viewHeight_, flags);
  if (impl_->window) impl_->renderer = SDL_CreateRenderer(impl_->window, -1, 0);
  if (impl_->renderer) {
    SDL_RenderSetLogicalSize(impl_->renderer, viewWidth_, viewHeight_);
    impl_->texture = SDL_CreateTexture(impl_->renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING,
                                       viewWidth_, viewHeight_);
  }
  if (!impl_->texture) {
    lastError_ = SDL_GetError();
    impl_->Destroy();
    return false;
  }
  active_ = true;
  return true;
}

void Display::Close() { impl_->Destroy(); }

bool Display::IsOpen() const { return impl_->texture != nullptr; }

void Display::BringToFront() {
  if (!impl_->window) return;
  SDL_RestoreWindow(impl_->window);
  SDL_ShowWindow(impl_->window);
  SDL_RaiseWindow(impl_->window);
}

void Display::Present() {
  if (!impl_->texture) return;
  SDL_UpdateTexture(impl_->texture, nullptr, back_.data(), kWidth * 2);
  SDL_SetRenderDrawColor(impl_->renderer, 0, 0, 0, 255);
  SDL_RenderClear(impl_->renderer);
  SDL_RenderCopy(impl_->renderer, impl_->texture, nullptr, nullptr);
  SDL_RenderPresent(impl_->renderer);
}

bool Display::PumpEvents() {
  // A termination signal ends the run as the window's close does.
  if (!impl_->videoInit) return !Termination_Requested();
  bool keepRunning = !Termination_Requested();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) keepRunning = false;
    if (e.type == SDL_WINDOWEVENT) {
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) active_ = true;
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) active_ = false;
    }
    if (rawHandler_) rawHandler_(&e);
  }
  return keepRunning;
}

std::uint32_t Platform_Milliseconds() { return SDL_GetTicks(); }

void Platform_Sleep(std::uint32_t ms) { SDL_Delay(ms); }

void FrameTimer::WaitNext() {
  std::uint32_t now = Platform_Milliseconds();
  if (!started_) {
    started_ = true;
    next_ = now + periodMs_;
    return;
  }
  std::int32_t wait = static_cast<std::int32_t>(next_ - now);
  if (wait > 0) Platform_Sleep(static_cast<std::uint32_t>(wait));
  next_ += periodMs_;
  // Late by more than a period: start afresh from now instead of catching up.
  if (static_cast<std::int32_t>(Platform_Milliseconds() - next_) > 0) next_ = Platform_Milliseconds() + periodMs_;
}

}  // namespace qel
