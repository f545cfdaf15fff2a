#pragma once
// The text renderer: Big5 byte strings drawn from the two bitmap fonts (font\tatpc1: small glyphs,
// font\tatpc2: large glyphs) in three sizes (small 8 x 15, medium 10 x 19 scaled from the small
// font, large 12 x 24) and three styles (0 on the back colour, 1 outlined, 2 shadowed), onto
// surfaces or into memory pictures, with wrapping that never splits a character.
//
// Rendered glyphs are kept in six glyph caches (half-width and full-width for each size). Each is a
// ring of slots: a slot holds the glyph's picture and one cell of the cache's work surface, so a
// glyph drawn again is one blit. A miss overwrites the oldest slot, whatever its use. A text drawn on
// a surface again on one line with the same look is copied whole from its kept picture
// (kept_texts.h).
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/byte_io.h"
#include "common/rect.h"
#include "media/plain_pic.h"
#include "media/custom_dx_draw.h"
#include "media/direct_draw_surface.h"
#include "media/kept_texts.h"

namespace qel {

inline constexpr int kSmallFontBytes = 421140;
inline constexpr int kLargeFontBytes = 1010712;
// Full-width glyphs 0 .. kMaxFullGlyph are drawn from the fonts.
inline constexpr int kMaxFullGlyph = 13909;
// GlyphNumber of a byte below 0x80 and of an invalid pair.
inline constexpr int kGlyphSingleByte = 65500;
inline constexpr int kGlyphInvalid = 0xFFFE;
// The small full-width glyph drawn from the renderer's own bitmap (Big5 E3ED).
inline constexpr int kBuiltInGlyph = 9622;

// The two fonts of one set, unscrambled.
struct Twb_FontData {
  Bytes small;               // kSmallFontBytes
  Bytes large;               // kLargeFontBytes
  std::int16_t fontSet = 0;  // 0 traditional (".twn"), 1 simplified (".jpc")
};

// Checks and unscrambles the contents of the two font files. The large font and the traditional
// small font must hold at least their buffer size (ReadError otherwise; bytes beyond are ignored);
// the simplified small font is taken up to the buffer size, a shorter one leaving the missing
// glyphs blank.
Twb_FontData Font_FromFiles(std::span<const std::uint8_t> smallFile, std::span<const std::uint8_t> largeFile,
                            bool simplified, std::uint8_t key);

// Reads the font set of this system (".jpc" on a simplified-Chinese system, ".twn" otherwise) from
// the "font" folder. A missing file shows Font_Error and raises InstallFileError (told); one that
// cannot be read or is shorter than its font raises InstallFileError naming its path.
void Font_Create();
// The fonts read by Font_Create (or installed by Font_Install); null before.
const Twb_FontData* Font_Data();
// Replaces the fonts (tests); null forgets them.
void Font_Install(std::unique_ptr<Twb_FontData> fonts);
// Message box with the caption "wb_tpu_chin:Font_create()".
void Font_Error(std::string_view message);
// True when this system takes the simplified font set.
bool Font_IsSimplifiedSet();

// One glyph bitmap: rows of w bits, leftmost column in the highest bit.
struct TGlyphBits {
  int w = 0;
  int h = 0;
  std::array<std::uint32_t, 24> rows{};
  bool Bit(int r, int c) const { return (rows[static_cast<std::size_t>(r)] >> (w - 1 - c)) & 1u; }
};

inline constexpr std::uint16_t kEmptyGlyph = 0xFFFF;

struct TGlyphCacheEntry {
  std::uint16_t code = kEmptyGlyph;  // byte value or glyph number; kEmptyGlyph = empty
  std::uint8_t style = 0;
  std::uint16_t backColour = 0;
  std::uint16_t textColour = 0;
  std::int16_t fontSet = 0;
  Twb_PlainPic pic;  // the cache's cell size, colour key on
};

class Twb_Chinese {
 public:
  // The six glyph caches.
  enum Cache : int { kHalfSmall, kHalfMedium, kHalfLarge, kFullSmall, kFullMedium, kFullLarge, kCacheCount };
  static constexpr std::uint16_t kShadowColour = 0x1082;

  // Caches sized by the display class (0..2); the work surfaces belong to the display control
  // (which may be null) and hold 5-5-5 pixels when display555.
  Twb_Chinese(const Twb_FontData& fonts, int displayClass, bool display555, TCustomDXDraw* dxDraw = nullptr);
  ~Twb_Chinese();
  Twb_Chinese(const Twb_Chinese&) = delete;
  Twb_Chinese& operator=(const Twb_Chinese&) = delete;

  // Each returns the y below the last line: the last line's y + lineStep.
  int TextOutSmall(int x, int y, int style, int textColour, int backColour, int maxWidth, int lineStep,
                   std::string_view text, TDirectDrawSurface& target, bool keyed);
  int TextOutMedium(int x, int y, int style, int textColour, int backColour, int maxWidth, int lineStep,
                    std::string_view text, TDirectDrawSurface& target, bool keyed);
  int TextOutLarge(int x, int y, int style, int textColour, int backColour, int maxWidth, int lineStep,
                   std::string_view text, TDirectDrawSurface& target, bool keyed);
  int TextOutSmallToPic(int x, int y, int style, int textColour, int backColour, int maxWidth, int lineStep,
                        std::string_view text, Twb_PlainPic& target, bool keyed);
  int TextOutLargeToPic(int x, int y, int style, int textColour, int backColour, int maxWidth, int lineStep,
                        std::string_view text, Twb_PlainPic& target, bool keyed);

  // A text with a clear back drawn into a picture of 5-6-5 pixels (width x height, rows packed):
  // glyphs scaled to cells pixelHeight pixels high (a full-width character as wide, a half-width
  // one half as wide) from the small font below the medium size and from the large font from it
  // on, a pixel taking the colour where any glyph bit under it is set; clipped to the picture. Answers the x past the text. A pixel span smaller than the
  // picture raises RangeError.
  int TextOutScaledToPixels(int x, int y, int pixelHeight, std::uint16_t colour, std::string_view text,
                            std::span<std::uint16_t> pixels, int width, int height) const;

  int TextWidthSmall(std::string_view text, int style) const;
  int TextWidthMedium(std::string_view text, int style) const;
  int TextWidthLarge(std::string_view text, int style) const;
  // The same by size (0 small, 1 medium, 2 large; other values measure as small): the advances
  // are fixed, so no fonts are needed.
  static int Measure(int size, std::string_view text, int style);

  // The full-width glyph number of a byte pair; kGlyphInvalid for an invalid pair, kGlyphSingleByte
  // for a lead byte below 0x80.
  static int GlyphNumber(std::uint8_t lead, std::uint8_t trail);

  // Values below 0 or above 0xFFFE become 0xFFFF; the shade colour follows the text colour.
  void SetColors(int textColour, int backColour);
  std::uint16_t TextColour() const { return textColour_; }
  std::uint16_t BackColour() const { return backColour_; }
  std::uint16_t ShadeColour() const { return shadeColour_; }
  std::uint8_t Style() const { return style_; }

  struct SlotFind {
    int slot;
    bool hit;
  };
  // Looks the code up with the current colours, style and font set; a miss hands out the cache's
  // next slot and advances the ring.
  SlotFind FindGlyphSlot(int cache, std::uint16_t code, std::uint8_t style);
  // Empties every slot of every cache, as a new renderer has them (the font bits changed in place),
  // and forgets the kept texts.
  void ForgetGlyphs();

  // Drawers: render on a miss, then draw one glyph.
  void DrawHalfSmall(int x, int y, bool keyed, TDirectDrawSurface& target, std::uint16_t code) {
    DrawGlyph(kHalfSmall, x, y, keyed, target, code);
  }
  void DrawFullSmall(int x, int y, bool keyed, TDirectDrawSurface& target, std::uint16_t code) {
    DrawGlyph(kFullSmall, x, y, keyed, target, code);
  }
  void DrawHalfMedium(int x, int y, bool keyed, TDirectDrawSurface& target, std::uint16_t code) {
    DrawGlyph(kHalfMedium, x, y, keyed, target, code);
  }
  void DrawFullMedium(int x, int y, bool keyed, TDirectDrawSurface& target, std::uint16_t code) {
    DrawGlyph(kFullMedium, x, y, keyed, target, code);
  }
  void DrawHalfLarge(int x, int y, bool keyed, TDirectDrawSurface& target, std::uint16_t code) {
    DrawGlyph(kHalfLarge, x, y, keyed, target, code);
  }
  void DrawFullLarge(int x, int y, bool keyed, TDirectDrawSurface& target, std::uint16_t code) {
    DrawGlyph(kFullLarge, x, y, keyed, target, code);
  }
  void DrawHalfSmallToPic(int x, int y, bool keyed, Twb_PlainPic& target, std::uint16_t code) {
    DrawGlyphToPic(kHalfSmall, x, y, keyed, target, code);
  }
  void DrawFullSmallToPic(int x, int y, bool keyed, Twb_PlainPic& target, std::uint16_t code) {
    DrawGlyphToPic(kFullSmall, x, y, keyed, target, code);
  }
  void DrawHalfLargeToPic(int x, int y, bool keyed, Twb_PlainPic& target, std::uint16_t code) {
    DrawGlyphToPic(kHalfLarge, x, y, keyed, target, code);
  }
  void DrawFullLargeToPic(int x, int y, bool keyed, Twb_PlainPic& target, std::uint16_t code) {
    DrawGlyphToPic(kFullLarge, x, y, keyed, target, code);
  }

  // The bitmap of a glyph of a cache: a byte value for the half-width caches, a glyph number for
  // the full-width ones. Glyphs past the end of a font are blank.
  TGlyphBits GlyphBits(int cache, int code) const;

  int SlotCount(int cache) const { return static_cast<int>(CacheAt(cache).slots.size()); }
  const TGlyphCacheEntry& Slot(int cache, int slot) const;
  TDirectDrawSurface& WorkSurface(int cache) { return *CacheAt(cache).work; }
  // The cell of a slot on its cache's work surface.
  TRect CellRect(int cache, int slot) const;
  // Counts glyphs rendered since creation (a draw that hits renders nothing).
  long RenderCount() const { return renders_; }
  // Texts whose pictures are kept.
  int KeptTextCount() const { return kept_.KeptCount(); }

  // Slots per cache for a display class (0..2), work surface cells per row.
  static int CacheSlots(int cache, int displayClass);
  static constexpr int kCellsPerRow = 20;

 private:
  // What a filled slot is looked up by: code, style and colours packed, and the font set.
  struct GlyphKey {
    std::uint64_t packed = 0;
    std::int16_t fontSet = 0;
    bool operator==(const GlyphKey&) const = default;
  };
  struct GlyphKeyHash {
    std::size_t operator()(const GlyphKey& k) const noexcept {
      return std::hash<std::uint64_t>{}(k.packed ^ (std::uint64_t{static_cast<std::uint16_t>(k.fontSet)} << 56));
    }
  };
  static GlyphKey KeyOf(std::uint16_t code, std::uint8_t style, std::uint16_t back, std::uint16_t text,
                        std::int16_t fontSet);
  struct GlyphCache {
    int cellW = 0;
    int cellH = 0;
    std::vector<TGlyphCacheEntry> slots;
    // The slot of every filled slot's key (no two filled slots share one: a slot is filled only
    // after its key missed), so that a look-up costs no walk over the ring.
    std::unordered_map<GlyphKey, int, GlyphKeyHash> filled;
    int next = 0;
    std::unique_ptr<TDirectDrawSurface> work;
  };
  GlyphCache& CacheAt(int cache);
  const GlyphCache& CacheAt(int cache) const;

  // Finds or renders the glyph and answers its slot.
  int PrepareGlyph(int cache, std::uint16_t code);
  void RenderGlyph(int cache, TGlyphCacheEntry& entry, const TGlyphBits& bits);
  void StoreInWorkSurface(int cache, int slot);
  // The drawn part of a glyph: its width by style and its height.
  int DrawnWidth(int cache) const;
  void DrawGlyph(int cache, int x, int y, bool keyed, TDirectDrawSurface& target, std::uint16_t code);
  void DrawGlyphToPic(int cache, int x, int y, bool keyed, Twb_PlainPic& target, std::uint16_t code);

  // A text drawn on a surface in a size (0, 1, 2), told to the text-drawn sink.
  int TextOutOn(int size, int x, int y, int style, int textColour, int backColour, int maxWidth, int lineStep,
                std::string_view text, TDirectDrawSurface& target, bool keyed);
  // Draws a text that takes one line from its kept picture, keeping it the second time it is
  // drawn; false when it is to be drawn glyph by glyph.
  bool DrawKept(int size, int x, int y, int style, int textColour, int backColour, int maxWidth,
                std::string_view text, TDirectDrawSurface& target, bool keyed);
  // Tells the text-drawn sink how a text drawn on a surface came out.
  void ReportDrawn(int size, int x, int y, int style, int textColour, int backColour, int maxWidth, int lineStep,
                   std::string_view text, const TDirectDrawSurface& target, bool keyed);
  template <typename DrawFn>
  int LayOut(int size, int x, int y, int style, int textColour, int backColour, int maxWidth, int lineStep,
             std::string_view text, DrawFn&& draw);

  const Twb_FontData& fonts_;
  bool display555_;
  std::uint16_t textColour_ = 0xFFFF;
  std::uint16_t backColour_ = 0;
  std::uint16_t shadeColour_ = 0x8410;
  std::uint8_t style_ = 0;
  std::array<GlyphCache, kCacheCount> caches_;
  TKeptTexts kept_;
  long renders_ = 0;
};

// The renderer of this run (null until the display's surfaces are set up).
Twb_Chinese* Chinese();
// Once per run: Font_Create, then Font_SetupSurfaces. Later calls do nothing while fonts are
// installed, unless the locale now asks for the other font set (traditional or simplified): that
// set is loaded then.
void Font_Init(TCustomDXDraw* dxDraw, bool display555, int displayClass);
// At every initialisation of the display's surfaces: a new renderer (empty caches) whose glyph
// caches and work surfaces are sized by the display class (0, 1 or 2) the shell took.
void Font_SetupSurfaces(TCustomDXDraw* dxDraw, bool display555, int displayClass);
// The same with the display class of the settings (tools and tests without a shell).
void Font_SetupSurfaces(TCustomDXDraw* dxDraw, bool display555);
// When the display's surfaces are finalised: frees the renderer.
void Font_FreeSurfaces();

// What a text drawn on a surface came out as: the box its glyph cells cover (right and bottom
// exclusive), the text, how it was drawn, the lines it took and the longest line in characters,
// and the full-width characters the font holds no drawing for (drawn blank; the ideographic space
// is meant blank and not counted).
struct TTextDrawn {
  TRect box{0, 0, 0, 0};
  std::string_view text;
  int size = 0;
  int style = 0;
  bool keyed = false;
  std::uint16_t textColour = 0;
  std::uint16_t backColour = 0;
  std::uint16_t shadeColour = 0;
  int maxWidth = 0;
  int lines = 0;
  int widestLine = 0;
  std::vector<int> blankGlyphs;
};
// Told of every text drawn on a surface. A host that checks how texts fall installs one (the
// window gallery); none is installed by default.
using TextDrawnSink = void (*)(const TDirectDrawSurface& target, const TTextDrawn& drawn);
// Returns the sink it replaces.
TextDrawnSink Chinese_SetTextDrawnSink(TextDrawnSink sink);

}  // namespace qel
