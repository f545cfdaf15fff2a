/*
 * Draws mixed single-byte and double-byte text in three sizes from bitmap fonts. Font_Init reads
 * the fonts and builds the renderer, which Chinese() returns. Text drawn to a surface first goes
 * to DrawKept, which can draw a one-line text as a single stored picture; otherwise LayOut breaks
 * it into characters and DrawGlyph fetches each from a glyph cache, rendering it on a miss. The
 * current colours and style are members that LayOut sets for one text and restores; they are part
 * of the cache keys, so glyph calls depend on them. Fonts must be installed before a renderer is
 * built.
 */
#include "media/chinese.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <new>
#include <optional>
#include <string>

#include "common/checked.h"
#include "common/errors.h"
#include "common/settings.h"
#include "charset/cv_code.h"
#include "media/glyph_drawn.h"
#include "media/glyph_pixels.h"
#include "media/surface_copy.h"
#include "platform/message_box.h"
#include "platform/paths.h"

namespace qel {

namespace {

// Glyph geometry per cache (kHalfSmall .. kFullLarge).
struct CacheShape {
  int cellW, cellH;    // slot picture and work-surface cell
  int boxW, boxH;      // glyph box
  int drawnW, drawnH;  // drawn part in styles 0 and 2 (style 1: drawnW + outline)
  int outline;         // extra drawn width in style 1
};
// The rows stand in the order of the cache numbers. Every cell is two pixels wider and higher than
// its glyph box, which RenderGlyph requires for outline and shadow.
constexpr std::array<CacheShape, Twb_Chinese::kCacheCount> kShapes{{
    {10, 17, 8, 15, 8, 15, 1},    // small half-width
    {12, 21, 10, 19, 10, 19, 1},  // medium half-width
    {18, 26, 16, 24, 12, 24, 1},  // large half-width: 16 columns stored, 12 shown
    {18, 17, 16, 15, 16, 15, 2},  // small full-width
    {22, 21, 20, 19, 20, 19, 2},  // medium full-width
    {26, 26, 24, 24, 24, 24, 2},  // large full-width
}};

// Slots per cache by display class. The medium caches are not sized by the class: no window of
// the game selects the medium size.
constexpr int kSlots[Twb_Chinese::kCacheCount][3] = {
    {100, 100, 100}, {100, 100, 100}, {40, 60, 100}, {360, 500, 800}, {200, 200, 200}, {40, 60, 240},
};

// Half-width advance per size (small, medium, large); one more when outlined.
constexpr int kHalfAdvance[3] = {8, 10, 12};

// The glyph caches of each size (small, medium, large).
constexpr Twb_Chinese::Cache kHalfCache[3] = {Twb_Chinese::kHalfSmall, Twb_Chinese::kHalfMedium, Twb_Chinese::kHalfLarge};
constexpr Twb_Chinese::Cache kFullCache[3] = {Twb_Chinese::kFullSmall, Twb_Chinese::kFullMedium, Twb_Chinese::kFullLarge};

// While this is null, TextOutOn skips the second layout that ReportDrawn needs.
constinit TextDrawnSink g_textDrawnSink = nullptr;
constinit GlyphDrawnSink g_glyphDrawnSink = nullptr;

// Medium glyphs are the small ones scaled by nearest neighbour.
constexpr int kMediumRows[19] = {0, 1, 2, 2, 3, 4, 5, 6, 6, 7, 8, 9, 10, 10, 11, 12, 13, 13, 14};
// Entry i names the source column shown in column i: here 8 columns become 10 by showing columns 1
// and 5 twice.
constexpr int kMediumHalfCols[10] = {0, 1, 1, 2, 3, 4, 5, 5, 6, 7};
constexpr int kMediumFullCols[20] = {0, 1, 2, 3, 3, 4, 5, 6, 7, 7, 8, 9, 10, 11, 11, 12, 13, 14, 14, 15};

// Small full-width glyph 9,622 (Big5 E3ED), two bytes a row.
constexpr std::uint8_t kBuiltInBitmap[30] = {0x00, 0x00, 0x00, 0x02, 0x01, 0xFE, 0x11, 0x00, 0x11, 0x04,
                                             0x7D, 0xFC, 0x11, 0x84, 0x13, 0x88, 0x12, 0x88, 0x12, 0x70,
                                             0x1E, 0x20, 0x72, 0x50, 0x04, 0x8C, 0x09, 0x86, 0x00, 0x00};

// Both fonts begin with 256 half-width glyphs, of 15 bytes in the small font and 48 in the large
// one; the full-width glyphs start behind them, at bytes 3,840 and 12,288.
constexpr int kSmallFullStart = 256 * 15;
constexpr int kLargeFullStart = 256 * 48;

// Matches exact colours only. A text colour not listed is its own shade.
std::uint16_t ShadeOf(std::uint16_t text) {
  switch (text) {
    case 0xFFFF: return 0x8410;
    case 0xF800: return 0xA800;
    case 0x07E0: return 0x0540;
    case 0x001F: return 0x0015;
    case 0xF81F: return 0xA815;
    case 0xFD55: return 0xAD55;
    case 0xFFE0: return 0xAD60;
    case 0xFC00: return 0xAAA0;
    case 0x07FF: return 0x0575;
    case 0xC618: return 0x528A;
    case 0x8410: return 0x528A;
    default: return text;
  }
}

// Values outside the 16-bit range, such as -1, become 0xFFFF instead of being cut to their low
// bits.
std::uint16_t ColourValue(int v) { return (v < 0 || v > 0xFFFE) ? 0xFFFF : static_cast<std::uint16_t>(v); }

// Reads rows of bytesPerRow bytes at offset into a glyph of w x h bits; past the end of the font
// the glyph stays blank.
TGlyphBits ReadBits(std::span<const std::uint8_t> font, std::size_t offset, int bytesPerRow, int w, int h) {
  TGlyphBits g;
  g.w = w;
  g.h = h;
  const std::size_t need = static_cast<std::size_t>(bytesPerRow) * static_cast<std::size_t>(h);
  // Compares by subtraction after testing the offset, so a huge offset cannot wrap round and pass.
  if (offset > font.size() || font.size() - offset < need) return g;
  const std::uint8_t* p = font.data() + offset;
  for (int r = 0; r < h; ++r) {
    std::uint32_t v = 0;
    // The first byte ends up highest, so the leftmost column is bit w - 1: the bytes 0x01, 0xFE
    // make the row 0x01FE.
    for (int i = 0; i < bytesPerRow; ++i) v = v << 8 | *p++;
    g.rows[static_cast<std::size_t>(r)] = v >> (bytesPerRow * 8 - w);
  }
  return g;
}

// The 19 rows of a medium glyph from a small one (15 rows of up to 16 columns).
TGlyphBits Scale(const TGlyphBits& src, const int* cols, int w) {
  TGlyphBits g;
  g.w = w;
  g.h = 19;
  Glyph_ScaleBits(src.rows.data(), src.w, kMediumRows, 19, cols, w, g.rows.data());
  return g;
}

std::unique_ptr<Twb_FontData>& FontSlot() {
  static std::unique_ptr<Twb_FontData> fonts;
  return fonts;
}

std::unique_ptr<Twb_Chinese>& RendererSlot() {
  static std::unique_ptr<Twb_Chinese> renderer;
  return renderer;
}

}  // namespace

// ---- fonts ----

Twb_FontData Font_FromFiles(std::span<const std::uint8_t> smallFile, std::span<const std::uint8_t> largeFile,
                            bool simplified, std::uint8_t key) {
  // The large font must be complete in either set, while the small one may be short only when
  // simplified. Bytes beyond the expected sizes are ignored.
  if (largeFile.size() < static_cast<std::size_t>(kLargeFontBytes))
    throw ReadError("large font file shorter than " + std::to_string(kLargeFontBytes) + " bytes");
  if (!simplified && smallFile.size() < static_cast<std::size_t>(kSmallFontBytes))
    throw ReadError("small font file shorter than " + std::to_string(kSmallFontBytes) + " bytes");
  Twb_FontData f;
  f.fontSet = simplified ? 1 : 0;
  f.large.assign(largeFile.begin(), largeFile.begin() + kLargeFontBytes);
  const std::size_t smallTaken = std::min(smallFile.size(), static_cast<std::size_t>(kSmallFontBytes));
  // Filling with the key makes the missing bytes come out as 0 in the XOR below, and zero bits are
  // blank pixels.
  f.small.assign(kSmallFontBytes, key);  // a short simplified font leaves blank glyphs
  std::copy_n(smallFile.begin(), smallTaken, f.small.begin());
  for (auto& b : f.large) b ^= key;
  for (auto& b : f.small) b ^= key;
  return f;
}

bool Font_IsSimplifiedSet() { return Locale_IsSimplifiedChinese(); }

void Font_Error(std::string_view message) { MessageBox_Confirm(message, "wb_tpu_chin:Font_create()"); }

// Both files are read and checked before Font_Install runs, so a failure leaves the installed
// fonts and renderer as they were.
void Font_Create() {
  const bool simplified = Font_IsSimplifiedSet();
  const std::string ext = simplified ? ".jpc" : ".twn";
  // Without its fonts the program cannot go on: a file that is missing, cannot be read or is cut
  // short is named with its path.
  auto readFont = [&](const std::string& name, std::size_t least) {
    const std::string path = "font\\" + name + ext;
    // Only a missing file brings up the message box; an unreadable or short one is reported by the
    // exception alone.
    if (!File_Exists(path)) {
      Font_Error("Font_Create():\\not font find:=" + path);
      throw InstallFileError("missing install file: " + path, true);
    }
    auto data = File_Read(path);
    if (!data) throw InstallFileError("cannot read install file: " + path);
    if (data->size() < least)
      throw InstallFileError("damaged install file: " + path + " (shorter than " + std::to_string(least) + " bytes)");
    // The explicit move is needed because *data is not itself a local variable; without it the
    // bytes would be copied.
    return std::move(*data);
  };
  const Bytes large = readFont("tatpc2", static_cast<std::size_t>(kLargeFontBytes));
  // A short simplified small font leaves blank glyphs.
  const Bytes small = readFont("tatpc1", simplified ? 0 : static_cast<std::size_t>(kSmallFontBytes));
  Font_Install(std::make_unique<Twb_FontData>(Font_FromFiles(small, large, simplified, GetSettings().fontScrambleKey)));
}

const Twb_FontData* Font_Data() { return FontSlot().get(); }

// The renderer was built on the old fonts, so it goes first. Chinese() then returns null until
// Font_SetupSurfaces is called.
void Font_Install(std::unique_ptr<Twb_FontData> fonts) {
  RendererSlot().reset();
  FontSlot() = std::move(fonts);
}

Twb_Chinese* Chinese() { return RendererSlot().get(); }

void Font_Init(TCustomDXDraw* dxDraw, bool display555, int displayClass) {
  // The fonts stay for the whole run once read, unless the system's locale now asks for the
  // other set (a run that switches the locale between two sessions draws the second in its own
  // characters). Fonts installed otherwise (tests) stay too.
  static std::optional<bool> loaded;
  const bool simplified = Font_IsSimplifiedSet();
  // Returns without touching the renderer, so after Font_FreeSurfaces it is Font_SetupSurfaces,
  // not this function, that brings it back. An empty loaded means the fonts came through
  // Font_Install directly.
  if (Font_Data() && (!loaded || *loaded == simplified)) return;
  Font_Create();
  // Set only after Font_Create has succeeded, so a failed switch of fonts is tried again on the
  // next call.
  loaded = simplified;
  Font_SetupSurfaces(dxDraw, display555, displayClass);
}

void Font_SetupSurfaces(TCustomDXDraw* dxDraw, bool display555, int displayClass) {
  // Frees the old renderer before the new one is made, so the two do not hold surfaces at the same
  // time. Without fonts Chinese() stays null.
  RendererSlot().reset();
  if (const Twb_FontData* fonts = Font_Data())
    RendererSlot() = std::make_unique<Twb_Chinese>(*fonts, displayClass, display555, dxDraw);
}

void Font_SetupSurfaces(TCustomDXDraw* dxDraw, bool display555) {
  Font_SetupSurfaces(dxDraw, display555, GetSettings().displayClass);
}

void Font_FreeSurfaces() { RendererSlot().reset(); }

// ---- renderer ----

int Twb_Chinese::CacheSlots(int cache, int displayClass) {
  // Display classes outside 0 to 2 use the nearest one: class 5 gives the small full-width cache
  // 800 slots, as class 2 does.
  return kSlots[checked_index(cache, kCacheCount)][std::clamp(displayClass, 0, 2)];
}

// Each glyph slot has a picture of its own in memory and a cell in the cache's work surface. The
// picture serves drawing into memory pictures, the cell drawing onto surfaces.
Twb_Chinese::Twb_Chinese(const Twb_FontData& fonts, int displayClass, bool display555, TCustomDXDraw* dxDraw)
    : fonts_(fonts),
      display555_(display555),
      kept_(dxDraw) {
  for (int c = 0; c < kCacheCount; ++c) {
    GlyphCache& cache = caches_[static_cast<std::size_t>(c)];
    const CacheShape& s = kShapes[static_cast<std::size_t>(c)];
    cache.cellW = s.cellW;
    cache.cellH = s.cellH;
    const int slots = CacheSlots(c, displayClass);
    cache.slots = std::vector<TGlyphCacheEntry>(static_cast<std::size_t>(slots));
    for (auto& e : cache.slots) {
      e.pic.SetSize(s.cellW, s.cellH);
      e.pic.SetUseKey(true);
    }
    // Rounds up, so a last row that is only partly used still gets its full height.
    const int rows = (slots + kCellsPerRow - 1) / kCellsPerRow;
    cache.work = std::make_unique<TDirectDrawSurface>(dxDraw);
    cache.work->SetSize(kCellsPerRow * s.cellW, rows * s.cellH);
    cache.work->SetTransparentColor(0);
  }
}

Twb_Chinese::~Twb_Chinese() = default;

Twb_Chinese::GlyphCache& Twb_Chinese::CacheAt(int cache) { return caches_[checked_index(cache, kCacheCount)]; }
const Twb_Chinese::GlyphCache& Twb_Chinese::CacheAt(int cache) const {
  return caches_[checked_index(cache, kCacheCount)];
}

const TGlyphCacheEntry& Twb_Chinese::Slot(int cache, int slot) const {
  return checked_at(CacheAt(cache).slots, slot);
}

// Slots fill the work surface row by row. In the small half-width cache, with cells of 10 x 17,
// slot kCellsPerRow + 2 starts at (20, 17).
TRect Twb_Chinese::CellRect(int cache, int slot) const {
  const GlyphCache& c = CacheAt(cache);
  const int x = slot % kCellsPerRow * c.cellW, y = slot / kCellsPerRow * c.cellH;
  return Rect(x, y, x + c.cellW, y + c.cellH);
}

// Numbers the characters without gaps inside a range of lead bytes, 157 trail bytes to each lead.
// A4 40 gives 157 x 164 + 64 - 25,812 = 0, and A4 7E gives 62. The offset for high trails is
// larger by 34, the count of unused values between 7E and A1, so A4 A1 continues with 63. The next
// range carries on likewise: C6 7E is 5,400 and C9 40 is 5,401.
int Twb_Chinese::GlyphNumber(std::uint8_t lead, std::uint8_t trail) {
  const int a = lead, b = trail;
  const bool lowTrail = b >= 0x40 && b <= 0x7E;
  const bool highTrail = b >= 0xA1 && b <= 0xFE;
  if (a < 0x80) return kGlyphSingleByte;
  if (a <= 0xA0 || a == 0xFF) return kGlyphInvalid;
  int low = 0, high = 0;  // the offsets of the two trail ranges
  if (a <= 0xA3) {
    low = 12247, high = 12281;
  } else if (a <= 0xC5 || (a == 0xC6 && b <= 0xA0)) {
    low = 25812, high = 25846;
  } else if (a <= 0xC8) {
    // These rows advance by 94 for each lead byte, the number of trails from A1 to FE: C6 A1 gives
    // 13,502 and C7 A1 gives 13,596.
    return 94 * a + b - 5271;
  } else if (a <= 0xF9) {
    low = 26220, high = 26254;
  } else {
    low = 25404, high = 25438;
  }
  if (lowTrail) return 157 * a + b - low;
  if (highTrail) return 157 * a + b - high;
  return kGlyphInvalid;
}

// The shade is derived from the text colour here, so the two stay in step and the cache key can do
// without the shade.
void Twb_Chinese::SetColors(int textColour, int backColour) {
  textColour_ = ColourValue(textColour);
  backColour_ = ColourValue(backColour);
  shadeColour_ = ShadeOf(textColour_);
}

// Half-width codes are cut to one byte, so they need no range check. Full-width numbers are
// checked before an offset is formed: glyph 10 starts at byte 3,840 + 300 = 4,140 in the small
// font and at 12,288 + 720 = 13,008 in the large one.
TGlyphBits Twb_Chinese::GlyphBits(int cache, int code) const {
  switch (cache) {
    case kHalfSmall: return ReadBits(fonts_.small, static_cast<std::size_t>(code & 0xFF) * 15, 1, 8, 15);
    case kHalfLarge: return ReadBits(fonts_.large, static_cast<std::size_t>(code & 0xFF) * 48, 2, 16, 24);
    case kHalfMedium: return Scale(GlyphBits(kHalfSmall, code), kMediumHalfCols, 10);
    default: break;
  }
  if (code < 0 || code > kMaxFullGlyph) throw RangeError("glyph number " + std::to_string(code));
  const std::size_t g = static_cast<std::size_t>(code);
  switch (cache) {
    case kFullSmall:
      if (code == kBuiltInGlyph) return ReadBits(kBuiltInBitmap, 0, 2, 16, 15);
      return ReadBits(fonts_.small, kSmallFullStart + 30 * g, 2, 16, 15);
    case kFullMedium: return Scale(ReadBits(fonts_.small, kSmallFullStart + 30 * g, 2, 16, 15), kMediumFullCols, 20);
    case kFullLarge: return ReadBits(fonts_.large, kLargeFullStart + 72 * g, 3, 24, 24);
    default: throw RangeError("glyph cache " + std::to_string(cache));
  }
}

Twb_Chinese::GlyphKey Twb_Chinese::KeyOf(std::uint16_t code, std::uint8_t style, std::uint16_t back,
                                         std::uint16_t text, std::int16_t fontSet) {
  // The fields do not overlap: code in bits 0 to 15, style 16 to 23, back colour 24 to 39, text
  // colour 40 to 55.
  return {std::uint64_t{code} | std::uint64_t{style} << 16 | std::uint64_t{back} << 24 | std::uint64_t{text} << 40,
          fontSet};
}

Twb_Chinese::SlotFind Twb_Chinese::FindGlyphSlot(int cache, std::uint16_t code, std::uint8_t style) {
  GlyphCache& c = CacheAt(cache);
  const int n = static_cast<int>(c.slots.size());
  if (code != kEmptyGlyph) {
    const auto it = c.filled.find(KeyOf(code, style, backColour_, textColour_, fonts_.fontSet));
    if (it != c.filled.end()) return {it->second, true};
  } else {
    // The empty code is in no index: it matches the first empty slot of the same style and colours.
    for (int i = 0; i < n; ++i) {
      const TGlyphCacheEntry& e = c.slots[static_cast<std::size_t>(i)];
      if (e.code == code && e.style == style && e.backColour == backColour_ && e.textColour == textColour_ &&
          e.fontSet == fonts_.fontSet)
        return {i, true};
    }
  }
  // On a miss the slots are reused in turn, whatever their use since; a hit does not move the
  // turn. The slot returned still carries its old glyph and index entry, which PrepareGlyph has to
  // remove.
  const int slot = c.next;
  c.next = (c.next + 1) % n;
  return {slot, false};
}

// Only the labels are cleared; the pixels stay until the slots are rendered again. The kept texts
// are finished pictures of such glyphs, so they have to go too.
void Twb_Chinese::ForgetGlyphs() {
  for (GlyphCache& c : caches_) {
    for (TGlyphCacheEntry& e : c.slots) {
      e.code = kEmptyGlyph;
      e.style = 0;
      e.backColour = e.textColour = 0;
      e.fontSet = 0;
    }
    c.filled.clear();
    c.next = 0;
  }
  kept_.Clear();
}

// Returns a slot that shows the glyph in the current colours and style, in its picture as well as
// in the work surface. The number is good only until a later miss in the same cache takes the
// slot.
int Twb_Chinese::PrepareGlyph(int cache, std::uint16_t code) {
  const SlotFind found = FindGlyphSlot(cache, code, style_);
  if (found.hit) return found.slot;
  GlyphCache& c = CacheAt(cache);
  TGlyphCacheEntry& e = c.slots[static_cast<std::size_t>(found.slot)];
  // Mark the slot empty until it holds the new glyph, so a failed render leaves no stale match.
  if (e.code != kEmptyGlyph) c.filled.erase(KeyOf(e.code, e.style, e.backColour, e.textColour, e.fontSet));
  e.code = kEmptyGlyph;
  // Rendering and the copy to the work surface both come before the labels are set. If either
  // throws, the slot stays empty and is not in the index.
  RenderGlyph(cache, e, GlyphBits(cache, code));
  StoreInWorkSurface(cache, found.slot);
  e.code = code;
  e.style = style_;
  e.backColour = backColour_;
  e.textColour = textColour_;
  e.fontSet = fonts_.fontSet;
  if (code != kEmptyGlyph) c.filled[KeyOf(code, style_, backColour_, textColour_, fonts_.fontSet)] = found.slot;
  ++renders_;
  return found.slot;
}

void Twb_Chinese::RenderGlyph(int cache, TGlyphCacheEntry& entry, const TGlyphBits& bits) {
  const CacheShape& s = kShapes[static_cast<std::size_t>(cache)];
  // Glyph boxes leave two free columns and rows in their cells, so the outline and the shadow
  // (at most two pixels right of and below a bit) stay inside.
  if (bits.w < 0 || bits.w + 2 > s.cellW || bits.h < 0 || bits.h + 2 > s.cellH ||
      bits.h > static_cast<int>(bits.rows.size()))
    throw RangeError("glyph larger than its cell");
  Glyph_RenderCell(entry.pic.Pixels(), s.cellW, s.cellH, bits.rows.data(), bits.w, bits.h, style_, textColour_,
                   backColour_, shadeColour_, kShadowColour);
}

// Copies the whole cell and not just the drawn part, so nothing of the previous glyph remains in
// it.
void Twb_Chinese::StoreInWorkSurface(int cache, int slot) {
  GlyphCache& c = CacheAt(cache);
  const TRect cell = CellRect(cache, slot);
  const Twb_PlainPic& pic = c.slots[static_cast<std::size_t>(slot)].pic;
  Surface_StorePixels(*c.work, cell.Left, cell.Top, pic.Pixels(), c.cellW, c.cellH, pic.Pitch(), display555_);
}

// Matches the advance in LayOut, so neighbouring glyphs touch without a gap: an outlined small
// full-width glyph is 16 + 2 = 18 wide, twice the half advance of 8 + 1.
int Twb_Chinese::DrawnWidth(int cache) const {
  const CacheShape& s = kShapes[static_cast<std::size_t>(cache)];
  return s.drawnW + (style_ == 1 ? s.outline : 0);
}

// A keyed draw here skips pixels of colour 0, the transparent colour the constructor gave the work
// surface, and not the current back colour as DrawGlyphToPic does.
void Twb_Chinese::DrawGlyph(int cache, int x, int y, bool keyed, TDirectDrawSurface& target, std::uint16_t code) {
  const int slot = PrepareGlyph(cache, code);
  const TRect cell = CellRect(cache, slot);
  const TRect part = Rect(cell.Left, cell.Top, cell.Left + DrawnWidth(cache),
                          cell.Top + kShapes[static_cast<std::size_t>(cache)].drawnH);
  target.Draw(x, y, part, *CacheAt(cache).work, keyed);
}

void Twb_Chinese::DrawGlyphToPic(int cache, int x, int y, bool keyed, Twb_PlainPic& target, std::uint16_t code) {
  const int slot = PrepareGlyph(cache, code);
  Twb_PlainPic& pic = CacheAt(cache).slots[static_cast<std::size_t>(slot)].pic;
  // Set on every keyed draw, since the key has to equal the back colour this glyph was rendered
  // with.
  if (keyed) pic.SetKeyColour(backColour_);
  target.DrawPicRect(x, y, keyed, Rect(0, 0, DrawnWidth(cache), kShapes[static_cast<std::size_t>(cache)].drawnH),
                     pic);
}

// ---- layout ----

template <typename DrawFn>
int Twb_Chinese::LayOut(int size, int x, int y, int style, int textColour, int backColour, int maxWidth,
                        int lineStep, std::string_view text, DrawFn&& draw) {
  const std::uint16_t savedText = textColour_, savedBack = backColour_;
  const std::uint8_t savedStyle = style_;
  // Restoring in a destructor also covers a draw function or an overflow check that throws.
  // SetColors brings the shade back along with the text colour.
  struct Restore {
    Twb_Chinese* self;
    std::uint16_t text, back;
    std::uint8_t style;
    ~Restore() {
      self->SetColors(text, back);
      self->style_ = style;
    }
  } restore{this, savedText, savedBack, savedStyle};
  SetColors(textColour, backColour);
  style_ = static_cast<std::uint8_t>(style);
  // size indexes the table unchecked, so callers must pass 0, 1 or 2.
  const int h = kHalfAdvance[size] + (style_ == 1 ? 1 : 0);
  const std::size_t n = text.size();
  // The glyph number of the character at byte i and its length: a full-width glyph takes two
  // bytes, everything else one.
  auto numberAt = [&](std::size_t i) {
    // The last byte has no partner, so it cannot start a full-width character.
    return i + 1 == n ? -1 : GlyphNumber(static_cast<std::uint8_t>(text[i]), static_cast<std::uint8_t>(text[i + 1]));
  };
  // A character that would pass the width starts the next line, the first one included; the
  // two bytes of a full-width character always stay together.
  int pen = x;
  for (std::size_t i = 0; i < n;) {
    const auto cur = static_cast<std::uint8_t>(text[i]);
    const int m = numberAt(i);
    const bool full = m >= 0 && m <= kMaxFullGlyph;
    const int advance = full ? 2 * h : h;
    // In small plain text a width of 40 holds five half-width characters; the sixth would reach 48
    // and wraps. With a width of 10, even a first full-width character, 16 wide, moves down one
    // line. The sum is formed in 64 bits so that a wide text cannot overflow it.
    if (static_cast<long long>(pen) - x + advance > maxWidth) {
      pen = x;
      y = checked_add(y, lineStep);
    }
    if (full) {
      draw(true, static_cast<std::uint16_t>(m), pen, y);
      i += 2;
    } else {
      // Bytes that form no valid pair show a question mark for the first one only; the second is
      // then read as the start of the next character.
      draw(false, static_cast<std::uint16_t>(m == kGlyphInvalid ? '?' : cur), pen, y);
      i += 1;
    }
    pen = checked_add(pen, advance);
  }
  // Gives the top of the line below the text; an empty text also counts as one line.
  return checked_add(y, lineStep);
}

// Adds up the same advances as LayOut but without wrapping; DrawKept relies on the two agreeing.
// One half-width and one full-width character in the small size make 8 + 16 = 24, or 9 + 18 = 27
// outlined. Sizes outside 0 to 2 are measured as small.
int Twb_Chinese::Measure(int size, std::string_view text, int style) {
  const int h = kHalfAdvance[size >= 0 && size <= 2 ? size : 0] + (style == 1 ? 1 : 0);
  int width = 0;
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n;) {
    const int m = i + 1 == n ? -1
                             : GlyphNumber(static_cast<std::uint8_t>(text[i]), static_cast<std::uint8_t>(text[i + 1]));
    const bool full = m >= 0 && m <= kMaxFullGlyph;
    width = checked_add(width, full ? 2 * h : h);
    i += full ? 2 : 1;
  }
  return width;
}

int Twb_Chinese::TextOutSmall(int x, int y, int style, int textColour, int backColour, int maxWidth, int lineStep,
                              std::string_view text, TDirectDrawSurface& target, bool keyed) {
  return TextOutOn(0, x, y, style, textColour, backColour, maxWidth, lineStep, text, target, keyed);
}

int Twb_Chinese::TextOutMedium(int x, int y, int style, int textColour, int backColour, int maxWidth,
                               int lineStep, std::string_view text, TDirectDrawSurface& target, bool keyed) {
  return TextOutOn(1, x, y, style, textColour, backColour, maxWidth, lineStep, text, target, keyed);
}

int Twb_Chinese::TextOutLarge(int x, int y, int style, int textColour, int backColour, int maxWidth, int lineStep,
                              std::string_view text, TDirectDrawSurface& target, bool keyed) {
  return TextOutOn(2, x, y, style, textColour, backColour, maxWidth, lineStep, text, target, keyed);
}

int Twb_Chinese::TextOutOn(int size, int x, int y, int style, int textColour, int backColour, int maxWidth,
                           int lineStep, std::string_view text, TDirectDrawSurface& target, bool keyed) {
  // Both ways return the same position: a kept text has exactly one line, so the next one is
  // lineStep below y.
  const int below = DrawKept(size, x, y, style, textColour, backColour, maxWidth, text, target, keyed)
                        ? checked_add(y, lineStep)
                        : LayOut(size, x, y, style, textColour, backColour, maxWidth, lineStep, text,
                                 [&](bool full, std::uint16_t code, int px, int py) {
                                   DrawGlyph(full ? kFullCache[size] : kHalfCache[size], px, py, keyed, target, code);
                                 });
  if (g_textDrawnSink) ReportDrawn(size, x, y, style, textColour, backColour, maxWidth, lineStep, text, target, keyed);
  return below;
}

// Returns true once the text has been drawn from its stored picture. With false nothing has
// reached the target yet, so the caller can lay the text out from the start.
bool Twb_Chinese::DrawKept(int size, int x, int y, int style, int textColour, int backColour, int maxWidth,
                           std::string_view text, TDirectDrawSurface& target, bool keyed) {
  if (text.empty()) return false;
  // The text's width as LayOut advances (in the style LayOut draws, its low byte): a text no wider
  // than the wrap width takes one line (a break falls only before a character that would pass it),
  // glyph cells end to end, each as wide as its advance and the size's glyph height high.
  const auto shownStyle = static_cast<std::uint8_t>(style);
  const int width = Measure(size, text, shownStyle);
  if (width > std::min(maxWidth, TKeptTexts::kWidest)) return false;
  // LayOut's pen passes the line's end: one that would overflow is LayOut's to report.
  if (static_cast<std::int64_t>(x) + width > std::numeric_limits<int>::max()) return false;
  // Everything that changes the look apart from the text itself goes into this number: size in
  // bits 0 to 7, style 8 to 15, text colour 16 to 31, back colour 32 to 47. Texts that differ in
  // one of these must not share a picture.
  const std::uint64_t look = std::uint64_t{static_cast<std::uint32_t>(size)} | std::uint64_t{shownStyle} << 8 |
                             std::uint64_t{ColourValue(textColour)} << 16 | std::uint64_t{ColourValue(backColour)} << 32;
  TKeptTexts::Lookup found;
  try {
    found = kept_.Find(look, text, width, kShapes[kFullCache[size]].drawnH);
  } catch (const std::bad_alloc&) {
    return false;  // no memory for the store: drawn glyph by glyph as before
  }
  switch (found.known) {
    case TKeptTexts::Known::kKept: break;
    case TKeptTexts::Known::kSeenOnce:
      try {
        TDirectDrawSurface& picture = kept_.Picture(found.entry);
        // Laid out at (0, 0) with its own width as the limit, the text cannot wrap, so a line step
        // of 0 is enough. Glyphs go in unkeyed, background included; the caller's keyed choice
        // applies when the picture is drawn, so one picture serves both.
        LayOut(size, 0, 0, style, textColour, backColour, width, 0, text,
               [&](bool full, std::uint16_t code, int px, int py) {
                 DrawGlyph(full ? kFullCache[size] : kHalfCache[size], px, py, false, picture, code);
               });
      } catch (const std::exception&) {
        return false;  // not kept; drawn glyph by glyph, which meets the same fault
      }
      // Reached only when every glyph is in the picture, so a half-drawn one is not marked as
      // kept.
      kept_.Keep(found.entry);
      break;
    default: return false;
  }
  kept_.Draw(found.entry, x, y, target, keyed);
  return true;
}

// Runs the layout again with a function that only measures, so the reported line breaks are those
// of the drawn text. It must get the same arguments as the drawing did.
void Twb_Chinese::ReportDrawn(int size, int x, int y, int style, int textColour, int backColour, int maxWidth,
                              int lineStep, std::string_view text, const TDirectDrawSurface& target, bool keyed) {
  // The text box is built from square cells of 16, 20 or 24 pixels without the outline, while the
  // glyph sink below gets the drawn height and the outlined width.
  const int cell = 2 * kHalfAdvance[size];
  TTextDrawn drawn;
  drawn.text = text;
  drawn.size = size;
  drawn.style = style;
  drawn.keyed = keyed;
  drawn.maxWidth = maxWidth;
  int lineTop = 0, onLine = 0;
  const int fullSpace = GlyphNumber(0xA1, 0x40);
  LayOut(size, x, y, style, textColour, backColour, maxWidth, lineStep, text,
         [&](bool full, std::uint16_t code, int px, int py) {
           const Cache cache = full ? kFullCache[size] : kHalfCache[size];
           const TRect glyph{px, py, px + (full ? cell : cell / 2), py + cell};
           // A new line is recognised by a changed top, so with a line step of 0 wrapped text
           // counts as one line.
           if (drawn.lines == 0 || py != lineTop) {
             drawn.box = drawn.lines == 0 ? glyph : drawn.box;
             ++drawn.lines;
             lineTop = py;
             onLine = 0;
             // The colours have to be read inside this function: LayOut sets them for the text and
             // puts the old ones back when it returns.
             drawn.textColour = textColour_;
             drawn.backColour = backColour_;
             drawn.shadeColour = shadeColour_;
           }
           drawn.widestLine = std::max(drawn.widestLine, ++onLine);
           drawn.box = TRect{std::min(drawn.box.Left, glyph.Left), std::min(drawn.box.Top, glyph.Top),
                             std::max(drawn.box.Right, glyph.Right), std::max(drawn.box.Bottom, glyph.Bottom)};
           if (g_glyphDrawnSink) {
             const int drawnH = kShapes[static_cast<std::size_t>(cache)].drawnH;
             const int half = kHalfAdvance[size] + (style == 1 ? 1 : 0);
             g_glyphDrawnSink(TRect{px, py, px + (full ? 2 * half : half), py + drawnH}, full);
           }
           // The full-width space is blank by nature and left out; other full-width glyphs without
           // a single set bit are listed, once for each time they occur.
           if (full && code != fullSpace) {
             const TGlyphBits bits = GlyphBits(cache, code);
             bool blank = true;
             for (int r = 0; r < bits.h && blank; ++r) blank = bits.rows[static_cast<std::size_t>(r)] == 0;
             if (blank) drawn.blankGlyphs.push_back(code);
           }
         });
  // An empty text has no lines and is not reported.
  if (drawn.lines > 0) g_textDrawnSink(target, drawn);
}

// Drawing into memory pictures goes glyph by glyph: it uses neither the kept texts nor the sinks.
int Twb_Chinese::TextOutSmallToPic(int x, int y, int style, int textColour, int backColour, int maxWidth,
                                   int lineStep, std::string_view text, Twb_PlainPic& target, bool keyed) {
  return LayOut(0, x, y, style, textColour, backColour, maxWidth, lineStep, text,
                [&](bool full, std::uint16_t code, int px, int py) {
                  DrawGlyphToPic(full ? kFullSmall : kHalfSmall, px, py, keyed, target, code);
                });
}

int Twb_Chinese::TextOutLargeToPic(int x, int y, int style, int textColour, int backColour, int maxWidth,
                                   int lineStep, std::string_view text, Twb_PlainPic& target, bool keyed) {
  return LayOut(2, x, y, style, textColour, backColour, maxWidth, lineStep, text,
                [&](bool full, std::uint16_t code, int px, int py) {
                  DrawGlyphToPic(full ? kFullLarge : kHalfLarge, px, py, keyed, target, code);
                });
}

// Draws one unwrapped line straight from the font bits, leaving the glyph caches and the current
// colours alone. Only stroke pixels are written, so the background shows through. Returns the pen
// position after the last character.
int Twb_Chinese::TextOutScaledToPixels(int x, int y, int pixelHeight, std::uint16_t colour, std::string_view text,
                                       std::span<std::uint16_t> pixels, int width, int height) const {
  // Pixels are later written by computed index, with only width and height as limits, so the span
  // must hold the full area.
  if (width < 0 || height < 0 || pixels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
    throw RangeError("picture of " + std::to_string(pixels.size()) + " pixels for " + std::to_string(width) + " x " +
                     std::to_string(height));
  if (pixelHeight <= 0) return x;
  const int halfWidth = std::max(pixelHeight / 2, 1);
  const std::size_t n = text.size();
  int pen = x;
  for (std::size_t i = 0; i < n;) {
    const auto cur = static_cast<std::uint8_t>(text[i]);
    const int m = i + 1 == n ? -1 : GlyphNumber(cur, static_cast<std::uint8_t>(text[i + 1]));
    const bool full = m >= 0 && m <= kMaxFullGlyph;
    // Small cells from the small font, larger ones from the large font.
    const bool fromSmall = pixelHeight < kShapes[kFullMedium].drawnH;
    // The limit is 19 pixels, the medium height: at 18 the small font is used, at 19 the large
    // one.
    const Cache cache = full ? (fromSmall ? kFullSmall : kFullLarge) : (fromSmall ? kHalfSmall : kHalfLarge);
    const TGlyphBits bits = GlyphBits(cache, full ? m : (m == kGlyphInvalid ? '?' : cur));
    // For large half-width glyphs this is 12, so the four stored columns on the right that are not
    // shown are left out of the scaling as well.
    const int sourceWidth = kShapes[static_cast<std::size_t>(cache)].drawnW;
    const int cellWidth = full ? pixelHeight : halfWidth;
    // Each picture pixel covers a box of glyph bits; a stroke anywhere in the box marks it, so
    // that a reduced glyph keeps its thin strokes.
    for (int r = 0; r < pixelHeight; ++r) {
      const long long py = static_cast<long long>(y) + r;
      if (py < 0 || py >= height) continue;
      // Row r covers source rows r0 up to but not including r1. At 12 pixels from 15 rows, row 3
      // covers rows 3 and 4. At 48 pixels from 24 rows, row 0 would cover none, so the maximum
      // gives it one.
      const int r0 = static_cast<int>(static_cast<long long>(r) * bits.h / pixelHeight);
      const int r1 = std::max(r0 + 1, static_cast<int>(static_cast<long long>(r + 1) * bits.h / pixelHeight));
      for (int c = 0; c < cellWidth; ++c) {
        const long long px = static_cast<long long>(pen) + c;
        if (px < 0 || px >= width) continue;
        const int c0 = static_cast<int>(static_cast<long long>(c) * sourceWidth / cellWidth);
        const int c1 = std::max(c0 + 1, static_cast<int>(static_cast<long long>(c + 1) * sourceWidth / cellWidth));
        bool ink = false;
        for (int sr = r0; sr < r1 && !ink; ++sr)
          for (int sc = c0; sc < c1 && !ink; ++sc) ink = bits.Bit(sr, sc);
        // Rows and columns outside the picture were skipped above, so a text may start or end
        // beyond its edges.
        if (ink) pixels[static_cast<std::size_t>(py) * static_cast<std::size_t>(width) + static_cast<std::size_t>(px)] = colour;
      }
    }
    pen = checked_add(pen, cellWidth);
    i += full ? 2 : 1;
  }
  return pen;
}

int Twb_Chinese::TextWidthSmall(std::string_view text, int style) const { return Measure(0, text, style); }
int Twb_Chinese::TextWidthMedium(std::string_view text, int style) const { return Measure(1, text, style); }
int Twb_Chinese::TextWidthLarge(std::string_view text, int style) const { return Measure(2, text, style); }

// Returns the sink it replaces so that the caller can put it back.
TextDrawnSink Chinese_SetTextDrawnSink(TextDrawnSink sink) {
  const TextDrawnSink previous = g_textDrawnSink;
  g_textDrawnSink = sink;
  return previous;
}

// This sink is called from ReportDrawn, so it receives nothing unless a text sink is set as well.
GlyphDrawnSink Chinese_SetGlyphDrawnSink(GlyphDrawnSink sink) {
  const GlyphDrawnSink previous = g_glyphDrawnSink;
  g_glyphDrawnSink = sink;
  return previous;
}

}  // namespace qel
