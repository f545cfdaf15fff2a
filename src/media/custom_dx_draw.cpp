/*
 * Points the back surface at the display's back buffer, or at a buffer of its own when there is no
 * display, and presents it only between Initialize and Finalize.
 */
#include "media/custom_dx_draw.h"

#include "platform/display.h"

namespace qel {

TCustomDXDraw* g_DXDraw = nullptr;

TCustomDXDraw::TCustomDXDraw(Display* display) : display_(display), surface_(this) {}

TCustomDXDraw::~TCustomDXDraw() = default;

void TCustomDXDraw::Initialize() {
  if (display_ != nullptr) {
    // BackPitch is doubled because AttachMemory takes bytes and a pixel has two.
    surface_.AttachMemory(display_->BackPixels(), Display::kWidth, Display::kHeight, display_->BackPitch() * 2);
  } else {
    ownBuffer_.assign(static_cast<std::size_t>(kWidth) * kHeight, 0);
    surface_.AttachMemory(ownBuffer_.data(), kWidth, kHeight, kWidth * 2);
  }
  initialized_ = true;
}

void TCustomDXDraw::Finalize() {
  initialized_ = false;
  // The view is dropped before the buffer it may point into.
  surface_.Free();
  ownBuffer_.clear();
  ownBuffer_.shrink_to_fit();
}

void TCustomDXDraw::Flip() {
  if (display_ != nullptr && initialized_) display_->Present();
}

}  // namespace qel
