#pragma once
// The frame surface every sprite is drawn through: a decoded 8-bit frame is rendered into a 16-bit
// 5-6-5 buffer (palette, tint tables, see-through checkerboard, wading) and then copied to its
// destination by one of the output operations. Colour 0 is transparent everywhere.
#include <array>
#include <cstdint>
#include <vector>

#include "common/object.h"
#include "common/rect.h"
#include "media/mem_sur.h"

namespace qel {

class Twb_PlainPic;
class Twb_GrBasic;
class TDirectDrawSurface;

// The nine tint tables (1..9), each mapping every 5-6-5 colour to a colour of the same brightness
// in one hue. Entry 0 stays 0 and no other entry is 0.
inline constexpr int kTintTableCount = 9;
using SpriteTintTable = std::array<std::uint16_t, 65536>;
// Table m (1..9); built by Tmainrole::BuildTintTables (or on first use).
const SpriteTintTable& Sprite_TintTable(int m);

// Process-wide values read by the renderer.
// 1 after a mount request of the own character (horse or war steed), 0 after a dismount request;
// while it is 1 the renderer wades the sprites with a rider's slanted water lines.
inline std::uint8_t RideRequestFlag = 0;
// The wading rows the callers pass: 50, or 35 on the two shallow maps; written by the walk test.
inline std::int32_t Sprite_WadingDefault = 50;

// The water line of a ridden figure: rows w above the bottom, and for odd directions the rise A
// to the right of the centre and B to its left.
struct SpriteWaterLine {
  std::int32_t w = 0;
  std::int32_t a = 0;
  std::int32_t b = 0;
};
SpriteWaterLine Tkeomem8bit_RidingWaterLine(std::int32_t code, std::int32_t direction, std::int32_t action);

// A memory picture that shows pixels owned by someone else.
class Tkeomem8bitView : public Twb_MemSur {
 public:
  void Attach(std::uint16_t* pixels, std::int32_t width, std::int32_t height, const Pic_KeyRuns* runs = nullptr) {
    pixels_ = pixels;
    width_ = width;
    height_ = height;
    pitch_ = width * 2;
    ownsPixels_ = false;
    keyRuns_ = runs;
  }
};

class Tkeomem8bit : public TObject {
 public:
  static constexpr std::uint16_t kSparkleColour = 0x00FE;

  Tkeomem8bit() = default;

  // Records the capacity and makes a buffer of width x height pixels (plus 8 spare bytes); a
  // buffer of the same size is kept. A negative or oversized capacity raises RangeError.
  void SetSize(std::int32_t width, std::int32_t height);

  // Renders a frame at full size. x, y is where it will be put (the checkerboard's phase); code,
  // action and direction choose the slanted water line while riding. A frame that does not fit
  // the capacity, or no frame at all, renders as an empty (0 x 0) picture.
  void RenderFrame(std::int32_t code, std::int32_t action, std::int32_t direction, std::int32_t x, std::int32_t y,
                   std::int32_t seeThroughMode, std::int32_t frameWidth, std::int32_t frameHeight,
                   const std::uint8_t* framePixels, const std::uint16_t* palette, std::int32_t mode,
                   std::int32_t wadingRows);
  // Whether a full-size render depends only on the frame, the colours, the tint and the
  // see-through phase (no wading sparkle, a known see-through mode), so that its pixels can be
  // kept and shown again.
  static bool RenderIsKeepable(std::int32_t seeThroughMode, std::int32_t mode, std::int32_t wadingRows);
  // The tint table of a mode (mode mod 10), 0 for none.
  static int TintOfMode(std::int32_t mode);
  // The see-through phase a keepable render uses: 0 when the frame is drawn without the
  // checkerboard, else 1 + (x + y) mod 2.
  static std::uint8_t KeepableVariant(std::int32_t seeThroughMode, std::int32_t mode, std::int32_t x, std::int32_t y);
  // Renders a keepable frame (RenderIsKeepable) into out (frameWidth x frameHeight pixels) the way
  // RenderFrame renders it into the surface.
  static void RenderKeepable(std::uint16_t* out, std::int32_t x, std::int32_t y, std::int32_t seeThroughMode,
                             std::int32_t frameWidth, std::int32_t frameHeight, const std::uint8_t* framePixels,
                             const std::uint16_t* palette, std::int32_t mode);
  // Makes kept pixels (width x height, row-packed, 4 spare pixels after them) the last render
  // without copying them; false (and an empty render) when they do not fit the capacity. The
  // pixels must stay unchanged until the next render. runs, when given, are the pixels' visible
  // spans, which the keyed outputs then copy.
  bool ShowRendered(const std::uint16_t* pixels, std::int32_t width, std::int32_t height,
                    const Pic_KeyRuns* runs = nullptr);
  // Drops kept pixels the surface shows (before their owner changes them): the last render
  // becomes empty.
  void ForgetRendered();
  // Back to the state of a surface just sized: nothing rendered, the wading sparkle at its seed.
  // The buffer stays (every render writes all the pixels it shows).
  void Restart();
  // Whether a frame of this size fits the capacity.
  bool Fits(std::int32_t width, std::int32_t height) const;

  // Renders at three quarters of the size: every source row and column whose index is a multiple
  // of 4 is left out.
  void RenderFrameSmall(std::int32_t x, std::int32_t y, std::int32_t seeThroughMode, std::int32_t frameWidth,
                        std::int32_t frameHeight, const std::uint8_t* framePixels, const std::uint16_t* palette,
                        std::int32_t mode);

  // Output of the last render. Each clips to its target and skips colour 0 when keyed.
  // Keyed copy with the hover highlight and mouse picking of the owner.
  void DrawToPic(int x, int y, TObject* owner, bool keyed, Twb_PlainPic& target, bool pickable);
  void DrawToPicKeyed(int x, int y, bool keyed, Twb_PlainPic& target, bool useKey);
  void DrawToPicAdditive(int x, int y, bool keyed, Twb_PlainPic& target);
  // Light blend at level 80, accumulating into the light picture.
  void DrawToPicLight(int x, int y, bool keyed, Twb_PlainPic& target, Twb_PlainPic& lightPic);
  // Draws nothing: when the mouse lies on the frame placed at (x, y) inside the 800 x 600 screen
  // (on a visible pixel when keyed), the window becomes the control under the mouse.
  void HitTestOnWindow(int x, int y, Twb_GrBasic* window, bool keyed);
  // Writes the frame into a window surface at (x, y), skipping colour 0 when keyed; with a
  // non-empty clip rectangle only the part inside it is written.
  void CopyToBitmap(TDirectDrawSurface& surface, int x, int y, const TRect& clip, bool keyed);

  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }
  std::int32_t CapacityWidth() const { return capacityWidth_; }
  std::int32_t CapacityHeight() const { return capacityHeight_; }
  std::int32_t BufferBytes() const { return bufferBytes_; }
  // The pixel of the last render (row-packed), 0 outside it.
  std::uint16_t PixelAt(int x, int y) const;
  // The sparkle of the water line draws from its own generator, so the game's shared sequence is
  // never disturbed by drawing.
  void SeedSparkle(std::uint32_t seed) { sparkle_ = seed ? seed : 1; }

 private:
  // Empty render when the frame is missing or larger than the capacity.
  bool BeginRender(std::int32_t width, std::int32_t height, const std::uint8_t* pixels, const std::uint16_t* palette);
  Tkeomem8bitView& View(bool keyed);

  std::int32_t capacityWidth_ = 0;
  std::int32_t capacityHeight_ = 0;
  std::int32_t bufferBytes_ = 0;
  std::int32_t width_ = -1;
  std::int32_t height_ = -1;
  std::vector<std::uint16_t> pixels_;
  // What the outputs show: the own buffer, or pixels kept by the caller (ShowRendered).
  const std::uint16_t* shown_ = nullptr;
  // The visible spans of kept pixels shown, or null.
  const Pic_KeyRuns* shownRuns_ = nullptr;
  Tkeomem8bitView view_;
  static constexpr std::uint32_t kSparkleSeed = 0x9E3779B9u;
  std::uint32_t sparkle_ = kSparkleSeed;
};

}  // namespace qel
