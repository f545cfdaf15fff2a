#pragma once
// Memory pictures with loaders for the stored picture kinds (raw, palettized, run-length), the
// 24-bit conversion, and every clipped drawing operation onto another memory picture.
#include <cstdint>
#include <memory>
#include <span>

#include "common/rect.h"
#include "media/mem_sur.h"
#include "media/tex_pic_rects.h"

namespace qel {

class Twb_MrgFile;

class Twb_PlainPic : public Twb_MemSur {
 public:
  Twb_PlainPic() = default;
  Twb_PlainPic(std::int32_t width, std::int32_t height) { SetSize(width, height); }
  ~Twb_PlainPic() override = default;

  // Sets the size, pitch = 2 x width, and a new pixel block (contents undefined); returns it.
  // With texture cuts wanted, the cuts are made afresh for the whole picture.
  std::uint16_t* SetSize(std::int32_t width, std::int32_t height);
  // No picture of the client asks for texture cuts; the flag and the layout are kept all the same.
  void SetTexCuts(bool on) { texCutsWanted_ = on; }
  bool TexCutsWanted() const { return texCutsWanted_; }
  const Twb_TexPicRects* TexCuts() const { return texCuts_.get(); }

  // Loaders of the stored kinds 2 (raw), 5 (palettized) and 6 (run-length). A bad entry index
  // reads nothing and returns false, keeping size and pixels. A broken entry throws ReadError or
  // RangeError before the picture changes (only a failing file read can leave it half written).
  // The picture is reloaded in place when the size is unchanged.
  bool LoadRaw(Twb_MrgFile& archive, int index);
  bool LoadPalettized(Twb_MrgFile& archive, int index);
  bool LoadRunLength(Twb_MrgFile& archive, int index);
  // Expands run-length rows for the picture's width and height into width x height bytes.
  void UnpackRuns(std::span<const std::uint8_t> packed, std::span<std::uint8_t> out) const;
  // Converts blue, green, red byte triples into the pixels, rows without padding or every
  // stride bytes.
  void LoadBGR24(std::span<const std::uint8_t> bgr);
  void LoadBGR24Stride(std::span<const std::uint8_t> bgr, std::int32_t stride);

  // Drawing with the source's top-left corner (or source rectangle's) at (x, y), clipped to
  // this picture. Source rectangles are also cut to the source picture. Drawing into a picture
  // that does not own its pixels throws "memory not load".
  void DrawPic(int x, int y, bool keyed, const Twb_MemSur& source);
  void DrawPicRect(int x, int y, bool keyed, const TRect& srcRect, const Twb_MemSur& source);
  void DrawPicRectTint(int x, int y, std::uint16_t tint, const TRect& srcRect, const Twb_MemSur& source);
  void DrawPicAdd(int x, int y, bool keyed, const Twb_MemSur& source);
  void DrawPicRectAdd(int x, int y, bool keyed, const TRect& srcRect, const Twb_MemSur& source);
  // Screen blend into this picture and light accumulation into the light map, which must have
  // this picture's pitch and at least its height (shift 1).
  void DrawPicScreen(int x, int y, bool keyed, const Twb_MemSur& source, Twb_MemSur& lightMap,
                     std::uint16_t cap);
  void DrawPicRectChecker(int x, int y, std::uint16_t key, const TRect& srcRect, const Twb_MemSur& source);
  void DrawPicRectCheckerTint(int x, int y, std::uint16_t tint, const TRect& srcRect, const Twb_MemSur& source);

 private:
  void RequirePixels() const;
  // Reads width and height from the entry's start and checks them.
  void ReadSize(Twb_MrgFile& archive, int index, std::int32_t& width, std::int32_t& height);
  void EnsureSize(std::int32_t width, std::int32_t height);
  void MapIndices(std::span<const std::uint8_t> indices, const std::uint16_t* palette);
  // Reads P and the palette (256 colours, those not stored are 0).
  void ReadPalette(Twb_MrgFile& archive, int index, std::uint16_t* palette);

  bool texCutsWanted_ = false;
  std::unique_ptr<Twb_TexPicRects> texCuts_;
};

// Expands run-length rows: per row, codes n (1..255) then a value byte for n copies, or 0 for
// the rest of the row stored literally; a row ends when it is full. A run that passes the row
// end is cut at the row end; packed data that ends early throws ReadError.
void Pic_UnpackRuns(std::span<const std::uint8_t> packed, std::int32_t width, std::int32_t height,
                    std::span<std::uint8_t> out);

// 24-bit to 5-6-5.
constexpr std::uint16_t Pic_FromBGR(std::uint8_t b, std::uint8_t g, std::uint8_t r) {
  return static_cast<std::uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

// True when the picture drawn at (drawX, drawY) covers the screen point with a visible pixel.
bool Pic_IsPointOnPic(int pointX, int pointY, int drawX, int drawY, bool keyed, const Twb_MemSur& pic);

// The drawn part of a source rectangle placed at (x, y) in a target of the given size: the
// rectangle is cut to the source picture and to the target. Empty when nothing shows.
struct Pic_Clip {
  TRect src;
  int dx = 0;
  int dy = 0;
  bool Empty() const { return src.IsEmpty(); }
};
Pic_Clip Pic_ClipDraw(int x, int y, const TRect& srcRect, std::int32_t srcWidth, std::int32_t srcHeight,
                      std::int32_t dstWidth, std::int32_t dstHeight);

// The work picture the scene is drawn into and its light map (levels, 64 = unchanged); both
// 800 x 600, created at start and freed at exit.
extern Twb_PlainPic* WorkPic;
extern Twb_PlainPic* LightMapPic;
void Pic_CreateScreenPics();
void Pic_FreeScreenPics();

}  // namespace qel
