/*
 * Decodes bitmaps into plain pixel arrays and shows one such picture in an SDL window without a
 * frame. Open starts video, copies the picture and the drag test into the Impl, and creates the
 * window, shaped if possible and plain otherwise. From then on the Impl's copy is the source of
 * every repaint: Open, Show and an exposed event in PumpEvents all go through Draw. Close undoes
 * what Open acquired, and also runs before each new Open and on destruction.
 */
#include "platform/picture_window.h"

#include <SDL.h>
#include <SDL_shape.h>

#include "common/checked.h"
#include "common/errors.h"
#include "platform/display.h"

namespace qel {

namespace {

// Signs are tested first, because two negative sizes would multiply to a positive count. The
// product is formed in 64 bits: 300 by 200 gives 60000.
size_t PixelCount(int w, int h) {
  if (w < 0 || h < 0) throw RangeError("picture size");
  return static_cast<size_t>(checked_mul<std::int64_t>(w, h));
}

}  // namespace

// The fill is cut to its low 24 bits, as in Set, so the top byte of a pixel written here stays
// zero.
RgbImage::RgbImage(int w, int h, std::uint32_t fill) : width(w), height(h), pixels(PixelCount(w, h), fill & 0xFFFFFFu) {}

std::uint32_t RgbImage::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) throw RangeError("picture point");
  // Rows lie one after another without padding: in a picture 300 wide, point (5, 2) is index 2 *
  // 300 + 5 = 605.
  return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
}

void RgbImage::Set(int x, int y, std::uint32_t rgb) {
  if (x < 0 || y < 0 || x >= width || y >= height) throw RangeError("picture point");
  pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = rgb & 0xFFFFFFu;
}

std::optional<RgbImage> Bmp_Decode(const Bytes& file) {
  // SDL takes the length as an int, so a larger buffer is refused before the cast.
  if (file.empty() || file.size() > static_cast<size_t>(INT32_MAX)) return std::nullopt;
  SDL_RWops* rw = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
  if (!rw) return std::nullopt;
  // The 1 makes SDL close the stream itself, also when loading fails.
  SDL_Surface* loaded = SDL_LoadBMP_RW(rw, 1);
  if (!loaded) return std::nullopt;
  // Whatever the file's depth, the copy has 32 bits a pixel, so the loop below can read whole
  // Uint32 values.
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
  SDL_FreeSurface(loaded);
  if (!rgb) return std::nullopt;
  std::optional<RgbImage> out;
  if (SDL_LockSurface(rgb) == 0) {
    out.emplace(rgb->w, rgb->h);
    const auto* base = static_cast<const std::uint8_t*>(rgb->pixels);
    for (int y = 0; y < rgb->h; ++y) {
      // Rows are found by the pitch in bytes, which may be larger than width * 4.
      const auto* row = reinterpret_cast<const Uint32*>(base + static_cast<size_t>(y) * static_cast<size_t>(rgb->pitch));
      for (int x = 0; x < rgb->w; ++x) out->Set(x, y, row[x]);
    }
    SDL_UnlockSurface(rgb);
  }
  SDL_FreeSurface(rgb);
  return out;
}

struct PictureWindow::Impl {
  SDL_Window* window = nullptr;
  bool videoInit = false;
  bool shaped = false;
  SDL_Color key{0, 0, 255, 255};
  DragTest dragTest;
  RgbImage shown;

  // SDL calls this through a C callback, so a standard exception from the drag test is stopped
  // here and the point counts as not draggable.
  static SDL_HitTestResult HitTest(SDL_Window*, const SDL_Point* area, void* data) {
    auto* self = static_cast<Impl*>(data);
    try {
      if (self->dragTest && self->dragTest(area->x, area->y)) return SDL_HITTEST_DRAGGABLE;
    } catch (const std::exception&) {
    }
    return SDL_HITTEST_NORMAL;
  }

  // A surface over the picture's own pixels (valid while the picture lives).
  static SDL_Surface* Wrap(RgbImage& picture) {
    return SDL_CreateRGBSurfaceWithFormatFrom(picture.pixels.data(), picture.width, picture.height, 32,
                                              picture.width * 4, SDL_PIXELFORMAT_RGB888);
  }

  // Does nothing without a window or picture, so callers need not check. The shape is set from the
  // same pixels that are then copied to the window.
  void Draw() {
    if (!window || shown.width == 0 || shown.height == 0) return;
    SDL_Surface* source = Wrap(shown);
    if (!source) return;
    if (shaped) {
      SDL_WindowShapeMode mode;
      mode.mode = ShapeModeColorKey;
      mode.parameters.colorKey = key;
      SDL_SetWindowShape(window, source, &mode);
    }
    if (SDL_Surface* target = SDL_GetWindowSurface(window)) {
      SDL_BlitSurface(source, nullptr, target, nullptr);
      SDL_UpdateWindowSurface(window);
    }
    // Frees only the surface header; the pixels belong to the shown picture.
    SDL_FreeSurface(source);
  }

  // The window goes before the video subsystem it depends on. Clearing the fields makes a second
  // call harmless.
  void Destroy() {
    if (window) SDL_DestroyWindow(window);
    window = nullptr;
    shaped = false;
    if (videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoInit = false;
  }
};

PictureWindow::PictureWindow() : impl_(std::make_unique<Impl>()) {}

PictureWindow::~PictureWindow() { Close(); }

bool PictureWindow::Open(const std::string& titleUtf8, const RgbImage& picture, std::uint32_t keyRgb,
                         DragTest dragTest) {
  Close();
  if (picture.width <= 0 || picture.height <= 0) {
    lastError_ = "empty picture";
    return false;
  }
  if (!Display_StartVideo(lastError_)) return false;
  impl_->videoInit = true;
  // The picture goes to the window's own framebuffer: an accelerated one would recreate the window
  // for its renderer and lose the shape.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Each cast keeps the low byte: 0x123456 gives 0x12, then 0x1234 cut to 0x34, then 0x56.
  impl_->key = SDL_Color{static_cast<Uint8>(keyRgb >> 16), static_cast<Uint8>(keyRgb >> 8),
                         static_cast<Uint8>(keyRgb), 255};
  impl_->dragTest = std::move(dragTest);
  impl_->shown = picture;
  const unsigned centred = SDL_WINDOWPOS_CENTERED;
  impl_->window = SDL_CreateShapedWindow(titleUtf8.c_str(), centred, centred, static_cast<unsigned>(picture.width),
                                         static_cast<unsigned>(picture.height), SDL_WINDOW_BORDERLESS);
  impl_->shaped = impl_->window != nullptr;
  if (!impl_->window) {
    impl_->window = SDL_CreateWindow(titleUtf8.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, picture.width,
                                     picture.height, SDL_WINDOW_BORDERLESS);
  }
  if (!impl_->window) {
    lastError_ = SDL_GetError();
    impl_->Destroy();
    return false;
  }
  // SDL keeps this raw pointer; the Impl stays at one heap address until the destructor has closed
  // the window.
  SDL_SetWindowHitTest(impl_->window, &Impl::HitTest, impl_.get());
  impl_->Draw();
  SDL_ShowWindow(impl_->window);
  // A shaped window starts off screen until its shape is set; place it explicitly.
  SDL_SetWindowPosition(impl_->window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  impl_->Draw();
  return true;
}

void PictureWindow::Close() { impl_->Destroy(); }

bool PictureWindow::IsOpen() const { return impl_->window != nullptr; }

bool PictureWindow::IsShaped() const { return impl_->shaped; }

void PictureWindow::Show(const RgbImage& picture) {
  // A picture of another size is ignored without notice, since the window keeps the size Open gave
  // it.
  if (picture.width != impl_->shown.width || picture.height != impl_->shown.height) return;
  impl_->shown = picture;
  impl_->Draw();
}

void PictureWindow::PumpEvents(std::uint32_t timeoutMs,
                               const std::function<void(const PictureWindowEvent&)>& handler) {
  if (!impl_->videoInit) return;
  SDL_Event e;
  // The timeout covers only the wait for the first event; the loop then drains what is already
  // queued without waiting.
  if (!SDL_WaitEventTimeout(&e, static_cast<int>(timeoutMs))) return;
  do {
    PictureWindowEvent out;
    bool deliver = true;
    switch (e.type) {
      case SDL_QUIT:
        out.kind = PictureWindowEvent::Quit;
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        deliver = e.button.button == SDL_BUTTON_LEFT;
        out.kind = e.type == SDL_MOUSEBUTTONDOWN ? PictureWindowEvent::LeftDown : PictureWindowEvent::LeftUp;
        out.x = e.button.x;
        out.y = e.button.y;
        break;
      case SDL_WINDOWEVENT:
        // Window events are handled here and not passed on, except a close request, which reaches
        // the handler as Quit.
        deliver = false;
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED) impl_->Draw();
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
          out.kind = PictureWindowEvent::Quit;
          deliver = true;
        }
        break;
      default:
        deliver = false;
    }
    if (deliver && handler) handler(out);
  } while (SDL_PollEvent(&e));
}

}  // namespace qel
