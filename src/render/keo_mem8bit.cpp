/*
 * Turns palette frames into 5-6-5 pixels and hands the result to pictures, window surfaces and the
 * mouse test. A render passes BeginRender, which checks the size and makes room, and then takes
 * one path: plain or checkerboard through a possibly tinted palette, wading, or shrinking.
 * ShowRendered skips that work by pointing the surface at pixels the caller keeps. Either way the
 * result is the shared state shown_, width_ and height_, which the output methods read, mostly
 * through the one reusable view, so a render or ShowRendered has to come before an output. A
 * failed render leaves a size of 0 x 0, on which the outputs do nothing.
 */
#include "render/keo_mem8bit.h"

#include <algorithm>
#include <memory>

#include "common/checked.h"
#include "media/direct_draw_surface.h"
#include "render/map_obj_draw.h"
#include "media/plain_pic.h"
#include "media/pixel_rows.h"
#include "render/sprite_pixel_rows.h"
#include "ui/menu_handler.h"

namespace qel {

namespace {

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
constexpr std::uint16_t kLightLevel = 80;

// Nothing is masked, so r and b must be at most 31 and g at most 63, or they spill into the
// neighbouring field.
std::uint16_t Rgb565(int r, int g, int b) { return static_cast<std::uint16_t>((r << 11) | (g << 5) | b); }

// Rounds n / d to the nearest integer for n >= 0, d > 0 (the callers never meet a tie).
int RoundDiv(int n, int d) { return (2 * n + d) / (2 * d); }

std::unique_ptr<std::array<SpriteTintTable, kTintTableCount>> BuildTables() {
  // Every entry is written below, so the tables are not zeroed first.
  std::unique_ptr<std::array<SpriteTintTable, kTintTableCount>> tables(new std::array<SpriteTintTable, kTintTableCount>);
  for (int c = 0; c < 65536; ++c) {
    const int r = c >> 11, g = (c >> 5) & 63, b = c & 31;
    // Green has twice the steps of red and blue, so it is halved; the sum runs from 0 to 93. White
    // (65535) gives s = 93, G = 63, R = 31 and G23 = 42, while 0x8410 gives s = 48, G = 33, R = 16
    // and G23 = 22.
    const int s = r + g / 2 + b;
    const int G = RoundDiv(s * 63, 93);
    const int R = RoundDiv(s * 31, 93);
    const int G23 = RoundDiv(2 * G, 3);
    // Table m is out[m - 1]. Tables 8 and 9 both take two thirds of G, but 8 rounds and 9
    // truncates: G = 4 gives 3 and 2.
    const std::uint16_t out[kTintTableCount] = {
        Rgb565(R, 0, 0), Rgb565(0, G, 0),   Rgb565(0, G23, R),          Rgb565(R, G, 0),         Rgb565(R, 0, R),
        Rgb565(0, G, R), Rgb565(R, G, R),   Rgb565(R, G23, RoundDiv(2 * R, 3)), Rgb565(R, 2 * G / 3, 0)};
    for (int m = 0; m < kTintTableCount; ++m) {
      std::uint16_t v = out[m];
      // Colour 0 is the transparent one, so a dark visible colour must not be tinted to 0. For c =
      // 1, R rounds to 0 and table 1 would give 0; it gets 1 and stays visible.
      if (c == 0) v = 0;
      else if (v == 0) v = 1;
      (*tables)[static_cast<std::size_t>(m)][static_cast<std::size_t>(c)] = v;
    }
  }
  return tables;
}

// The tint of a mode (mode mod 10), 0 for none.
int TintOf(std::int32_t mode) {
  // Mode 13 gives tint 3 and mode 10 none. The remainder of a negative mode is 0 or negative,
  // which also counts as none.
  const int m = mode % 10;
  return m > 0 ? m : 0;
}

bool ModeSeesThrough(std::int32_t mode) { return mode >= 10 && mode <= 19; }

void MousePoint(int& x, int& y) {
  x = g_MenuHandler ? g_MenuHandler->MouseX : 0;
  y = g_MenuHandler ? g_MenuHandler->MouseY : 0;
}

}  // namespace

const SpriteTintTable& Sprite_TintTable(int m) {
  // Built once, on the first call, and kept until the program ends. Renderers ask for a table only
  // after TintOf gave a nonzero m, since table 0 does not exist.
  static const auto tables = BuildTables();
  return (*tables)[checked_index(m - 1, kTintTableCount)];
}

SpriteWaterLine Tkeomem8bit_RidingWaterLine(std::int32_t code, std::int32_t direction, std::int32_t action) {
  // The hundred-thousands digit of the code chooses the line: 812345 gives 8. Negative codes fall
  // in with digit 0.
  const int k = static_cast<int>((code / 100000) % 10);
  const bool k0 = k <= 0;
  const bool k89 = k == 8 || k == 9;
  SpriteWaterLine line;
  switch (direction) {
    case 4: line.w = k0 ? 35 : 20; break;
    case 1:
    case 5:
      if (k0) line = {35, 35, 35};
      else line = {k89 ? 55 : 30, 60, 0};
      break;
    case 3:
    case 7:
      if (k0) line = {35, 35, 35};
      else if (k89) line = {55, 0, 60};
      else if (k == 6) line = {direction == 3 ? 15 : 30, 0, 60};
      else line = {30, 0, 60};
      break;
    default: line.w = 35; break;
  }
  // Lowers only w and keeps the slant. Code 912345 in direction 3 starts as {55, 0, 60} and,
  // unless the action is 3, ends as {13, 0, 60}; digits 6 and 8 keep their w.
  if (action != 3 && direction >= 3 && direction <= 5 && k != 6 && k != 8) line.w = 13;
  return line;
}

void Tkeomem8bit::SetSize(std::int32_t width, std::int32_t height) {
  // Comes first so that the 32-bit product below is taken only of accepted sides.
  Pic_CheckSize(width, height);
  capacityWidth_ = width;
  capacityHeight_ = height;
  // The byte count alone decides whether the buffer is kept, so going from 100 x 200 to 200 x 100
  // keeps it.
  const std::int32_t bytes = width * height * 2 + 8;
  if (bytes != bufferBytes_) {
    // The buffer is made by the renders (each writes all the pixels it shows).
    std::vector<std::uint16_t>().swap(pixels_);
    bufferBytes_ = bytes;
  }
  shown_ = pixels_.data();
}

bool Tkeomem8bit::Fits(std::int32_t width, std::int32_t height) const {
  // Compares areas, not sides: a 200 x 50 frame fits a 100 x 100 capacity. The 64-bit product
  // cannot overflow.
  return width > 0 && height > 0 && std::int64_t{width} * height <= std::int64_t{capacityWidth_} * capacityHeight_;
}

bool Tkeomem8bit::BeginRender(std::int32_t width, std::int32_t height, const std::uint8_t* pixels,
                              const std::uint16_t* palette) {
  // Ends the showing of kept pixels even when the render fails below.
  shown_ = pixels_.data();
  if (!Fits(width, height) || !pixels || !palette) {
    width_ = 0;
    height_ = 0;
    return false;
  }
  // The buffer grows to the largest frame rendered so far (within the capacity).
  const std::size_t need = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) + 4;
  if (pixels_.size() < need) {
    pixels_.resize(need);
    // Growing may move the buffer, so the pointer taken above is renewed.
    shown_ = pixels_.data();
  }
  width_ = width;
  height_ = height;
  return true;
}

bool Tkeomem8bit::ShowRendered(const std::uint16_t* pixels, std::int32_t width, std::int32_t height,
                               const Pic_KeyRuns* runs) {
  if (!pixels || !Fits(width, height)) {
    shown_ = pixels_.data();
    shownRuns_ = nullptr;
    width_ = height_ = 0;
    return false;
  }
  // Only the pointer is stored, so the owner must keep the pixels alive and call ForgetRendered
  // before changing them.
  shown_ = pixels;
  shownRuns_ = runs;
  width_ = width;
  height_ = height;
  return true;
}

int Tkeomem8bit::TintOfMode(std::int32_t mode) { return TintOf(mode); }

void Tkeomem8bit::ForgetRendered() {
  shownRuns_ = nullptr;
  // A render in the own buffer does not depend on the owner of kept pixels, so it stays.
  if (shown_ == pixels_.data()) return;
  shown_ = pixels_.data();
  width_ = height_ = 0;
}

void Tkeomem8bit::Restart() {
  // Sizes of -1 count as empty in PixelAt and the outputs, and View clamps them to 0.
  width_ = height_ = -1;
  shown_ = pixels_.data();
  shownRuns_ = nullptr;
  sparkle_ = kSparkleSeed;
}

bool Tkeomem8bit::RenderIsKeepable(std::int32_t seeThroughMode, std::int32_t mode, std::int32_t wadingRows) {
  if (seeThroughMode < 0 || seeThroughMode > 2) return false;
  const bool seeThrough = ModeSeesThrough(mode) || seeThroughMode == 1;
  // Tinted and see-through frames are drawn without a water line, so their wadingRows do not
  // matter. Mode 3 with 50 rows is keepable; mode 0 with 50 rows wades and is not, unless
  // seeThroughMode is 1.
  return seeThrough || TintOf(mode) != 0 || wadingRows == 0;
}

std::uint8_t Tkeomem8bit::KeepableVariant(std::int32_t seeThroughMode, std::int32_t mode, std::int32_t x,
                                          std::int32_t y) {
  if (!ModeSeesThrough(mode) && seeThroughMode != 1) return 0;
  // The unsigned sum keeps the parity right for negative places: x = -1, y = 0 gives 2. A signed
  // remainder would give -1 and so 0, the value for no checkerboard.
  return static_cast<std::uint8_t>(1 + ((static_cast<unsigned>(x) + static_cast<unsigned>(y)) & 1u));
}

void Tkeomem8bit::RenderKeepable(std::uint16_t* out, std::int32_t x, std::int32_t y, std::int32_t seeThroughMode,
                                 std::int32_t frameWidth, std::int32_t frameHeight, const std::uint8_t* framePixels,
                                 const std::uint16_t* palette, std::int32_t mode) {
  const int w = frameWidth, h = frameHeight;
  const int m = TintOf(mode);
  const bool seeThrough = ModeSeesThrough(mode) || seeThroughMode == 1;
  // The same parity as in KeepableVariant, so pixels kept under one variant suit each place with
  // that variant.
  const unsigned phase = (static_cast<unsigned>(x) + static_cast<unsigned>(y)) & 1u;
  // A tint goes into the 256 colours once instead of into every pixel.
  std::array<std::uint16_t, 256> tinted;
  if (m) {
    SpriteRows_TintPalette(tinted.data(), palette, Sprite_TintTable(m).data());
    palette = tinted.data();
  }
  if (seeThrough) {
    SpriteRows_MapChecker(out, framePixels, w, h, phase, palette);
    return;
  }
  // Rows are packed without gaps, so the frame is converted as one run of w x h pixels.
  PixelRow_FromPalette(out, framePixels, static_cast<std::size_t>(w) * static_cast<std::size_t>(h), palette);
}

void Tkeomem8bit::RenderFrame(std::int32_t code, std::int32_t action, std::int32_t direction, std::int32_t x,
                              std::int32_t y, std::int32_t seeThroughMode, std::int32_t frameWidth,
                              std::int32_t frameHeight, const std::uint8_t* framePixels,
                              const std::uint16_t* palette, std::int32_t mode, std::int32_t wadingRows) {
  if (!BeginRender(frameWidth, frameHeight, framePixels, palette)) return;
  const int w = frameWidth, h = frameHeight;
  std::uint16_t* out = pixels_.data();
  if (seeThroughMode < 0 || seeThroughMode > 2) {
    // An unknown see-through mode shows nothing (never the previous frame's pixels).
    std::fill_n(out, static_cast<std::size_t>(w) * h, std::uint16_t{0});
    return;
  }
  if (RenderIsKeepable(seeThroughMode, mode, wadingRows)) {
    RenderKeepable(out, x, y, seeThroughMode, w, h, framePixels, palette, mode);
    return;
  }

  // Wading: above the water line the frame as it is, on and below it a checkerboard, with a
  // sparkle now and then on the line itself.
  const unsigned phase = (static_cast<unsigned>(x) + static_cast<unsigned>(y)) & 1u;
  std::int32_t rows = wadingRows;
  SpriteWaterLine slant;
  bool slanted = false;
  // While riding, the line replaces the caller's rows and does not add to them. A frame with
  // wadingRows 0 has already left through the keepable path, so it does not wade even then.
  if (RideRequestFlag == 1) {
    slant = Tkeomem8bit_RidingWaterLine(code, direction, action);
    rows = slant.w;
    // Odd directions are the ones whose lines carry a rise in a or b.
    slanted = (direction & 1) != 0 && w >= 2;
  }
  SpriteRows_Wade(out, framePixels, w, h, phase, palette, rows, slanted, slant.a, slant.b, kSparkleColour, sparkle_);
}

void Tkeomem8bit::RenderFrameSmall(std::int32_t x, std::int32_t y, std::int32_t seeThroughMode,
                                   std::int32_t frameWidth, std::int32_t frameHeight,
                                   const std::uint8_t* framePixels, const std::uint16_t* palette,
                                   std::int32_t mode) {
  if (frameWidth <= 0 || frameHeight <= 0) {
    shown_ = pixels_.data();
    width_ = height_ = 0;
    return;
  }
  const int sw = frameWidth, sh = frameHeight;
  // (sw + 3) / 4 counts the indices 0, 4, 8 and so on that are left out: of 10 columns 3 go and 7
  // stay. A side of 1 shrinks to 0.
  const int ow = sw - (sw + 3) / 4, oh = sh - (sh + 3) / 4;
  if (!BeginRender(sw, sh, framePixels, palette)) return;
  // BeginRender recorded the source size; the outputs must see the shrunk one, or they would read
  // rows at the wrong width.
  width_ = ow;
  height_ = oh;
  if (ow == 0 || oh == 0) return;
  const int m = TintOf(mode);
  const std::uint16_t* tint = m ? Sprite_TintTable(m).data() : nullptr;
  // Any nonzero seeThroughMode gives the checkerboard here, while at full size only 1 does.
  const bool seeThrough = seeThroughMode != 0 || ModeSeesThrough(mode);
  const unsigned phase = (static_cast<unsigned>(x) + static_cast<unsigned>(y)) & 1u;
  // BeginRender made room for sw x sh pixels, more than the ow x oh written.
  SpriteRows_Shrink(pixels_.data(), framePixels, sw, sh, palette, tint, seeThrough, phase);
}

std::uint16_t Tkeomem8bit::PixelAt(int x, int y) const {
  // Also covers a surface with nothing rendered, whose shown_ may be null.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return shown_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
}

// One view object is attached anew on each call, so the returned reference describes the current
// render only until the next call or render.
Tkeomem8bitView& Tkeomem8bit::View(bool keyed) {
  // The view only reads what it is attached to. Spans belong to kept pixels only: the own buffer
  // changes with every render.
  view_.Attach(const_cast<std::uint16_t*>(shown_), std::max(width_, 0), std::max(height_, 0),
               shown_ != pixels_.data() ? shownRuns_ : nullptr);
  view_.SetUseKey(keyed);
  view_.SetKeyColour(0);
  return view_;
}

void Tkeomem8bit::DrawToPic(int x, int y, TObject* owner, bool keyed, Twb_PlainPic& target, bool pickable) {
  if (width_ <= 0 || height_ <= 0) return;
  int mx = 0, my = 0;
  MousePoint(mx, my);
  Twb_DrawMapObject(target, owner, mx, my, View(keyed), x, y, pickable);
}

void Tkeomem8bit::DrawToPicKeyed(int x, int y, bool keyed, Twb_PlainPic& target, bool useKey) {
  if (width_ <= 0 || height_ <= 0) return;
  target.DrawPic(x, y, useKey, View(keyed));
}

void Tkeomem8bit::DrawToPicAdditive(int x, int y, bool keyed, Twb_PlainPic& target) {
  if (width_ <= 0 || height_ <= 0) return;
  target.DrawPicAdd(x, y, keyed, View(keyed));
}

void Tkeomem8bit::DrawToPicLight(int x, int y, bool keyed, Twb_PlainPic& target, Twb_PlainPic& lightPic) {
  if (width_ <= 0 || height_ <= 0) return;
  target.DrawPicScreen(x, y, keyed, View(keyed), lightPic, kLightLevel);
}

void Tkeomem8bit::HitTestOnWindow(int x, int y, Twb_GrBasic* window, bool keyed) {
  // Without a menu handler MousePoint would report (0, 0), which must not count as the mouse in
  // the corner.
  if (width_ <= 0 || height_ <= 0 || !g_MenuHandler || !window) return;
  int mx = 0, my = 0;
  MousePoint(mx, my);
  if (mx < 0 || my < 0 || mx >= kScreenWidth || my >= kScreenHeight) return;
  Pic_MarkControlUnderMouse(window, mx, my, x, y, keyed, View(keyed));
}

void Tkeomem8bit::CopyToBitmap(TDirectDrawSurface& surface, int x, int y, const TRect& clip, bool keyed) {
  if (width_ <= 0 || height_ <= 0 || !surface.Exists()) return;
  TRect area = Rect_Intersect(TRect{x, y, x + width_, y + height_}, TRect{0, 0, surface.Width(), surface.Height()});
  // A clip of zero width means no clipping at all.
  if (clip.Right != clip.Left) area = Rect_Intersect(area, clip);
  if (area.IsEmpty()) return;
  std::uint16_t* base = surface.Pixels();
  // The pitch is in bytes, the pointers step in 16-bit pixels.
  const std::ptrdiff_t pitch = surface.Pitch() / 2;
  for (int sy = area.Top; sy < area.Bottom; ++sy) {
    // Shifted left by x so that sx indexes source and target alike. At x = -5 the first column is
    // sx = 0, and src[0] is pixel 5 of the frame's row.
    const std::uint16_t* src = shown_ + static_cast<std::ptrdiff_t>(sy - y) * width_ - x;
    std::uint16_t* dst = base + static_cast<std::ptrdiff_t>(sy) * pitch;
    for (int sx = area.Left; sx < area.Right; ++sx) {
      if (!keyed || src[sx] != 0) dst[sx] = src[sx];
    }
  }
}

}  // namespace qel
