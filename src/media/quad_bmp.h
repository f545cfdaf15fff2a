#pragma once
// Four-rectangle pictures: up to four rectangles of pixels inside a larger, otherwise transparent
// area (entry kind 3), so large mostly empty pictures keep only their visible parts. The frames
// of animations (Twb_AnmPic) are four-rectangle pictures too.
//
// Entry: header length, pixel kind (1 = 16-bit pixels, 2 = palette indices), width, height,
// 16 unused bytes, four rectangles (left, top, right, bottom; the first with left = right ends
// the list), the key colour (u16), then from byte 98 the pixels of rectangle 0 row by row, then
// rectangle 1 ... (pixel kind 2: palette byte count P, P bytes of palette, then one index byte
// per pixel).
#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "common/rect.h"
#include "media/mem_sur.h"
#include "media/tex_pic_rects.h"

namespace qel {

class Twb_MrgFile;
class Twb_PlainPic;

class Twb_QuadBmp {
 public:
  static constexpr int kHeaderSize = 98;
  // The hover highlight of the tinted draw.
  static constexpr std::uint16_t kHoverTint = 0x2945;

  Twb_QuadBmp();
  virtual ~Twb_QuadBmp();
  Twb_QuadBmp(const Twb_QuadBmp&) = delete;
  Twb_QuadBmp& operator=(const Twb_QuadBmp&) = delete;

  // Key of the picture and of its four parts.
  virtual void SetKeyColour(std::uint16_t colour);
  // Outside the area or every rectangle: whether the colour is the key; else the part's test.
  virtual bool IsColourAt(int x, int y, std::uint16_t colour) const;

  // Reads a kind-3 entry. A bad index reads nothing (false). A broken entry (a rectangle with a
  // negative size, a pixel block smaller than its rectangles, a palette above 512 bytes) throws
  // ReadError or RangeError and leaves the picture as it was. A pixel kind other than 1 or 2
  // leaves the picture without pixels.
  bool LoadFromMrg(Twb_MrgFile& archive, int index);
  // Animation frames: the area, key and rectangles are set first (SetArea, SetRects); these read
  // the frame's pixels or index bytes from the entry's cursor.
  bool LoadFramePixels(Twb_MrgFile& archive, int index);
  bool LoadFrameIndices(Twb_MrgFile& archive, int index, const std::uint16_t* palette);

  // Sum of the parts' byte sizes.
  std::int32_t GetByteSize() const;
  // The key colour outside the area or outside every rectangle; else the pixel of the first
  // rectangle containing the point.
  std::uint16_t GetPixel(int x, int y) const;

  // Each part keyed at (x + left, y + top).
  void DrawToPic(Twb_PlainPic& target, int x, int y) const;
  // The given rectangle of the area drawn with its top-left at (x, y): plain keyed, tinted with
  // the hover highlight, or checkerboard with key 31.
  void DrawRectToPic(Twb_PlainPic& target, int x, int y, const TRect& area) const;
  void DrawRectTintToPic(Twb_PlainPic& target, int x, int y, const TRect& area) const;
  void DrawRectCheckerToPic(Twb_PlainPic& target, int x, int y, const TRect& area) const;
  // Texture drawing: only for pictures that asked for texture cuts, which none does.
  void DrawTex(int x, int y) const {}
  void DrawRectTex(int x, int y, const TRect& area) const {}
  void DrawRectTexAdd(int x, int y, const TRect& area) const {}

  // Set by the owner (the animation's frames).
  void SetArea(std::int32_t width, std::int32_t height) { width_ = width, height_ = height; }
  // Rectangles as read from a frame record; checked when the pixels are read.
  void SetRects(const std::array<TRect, 4>& rects) { rects_ = rects; }
  void SetTexCuts(bool on) { texCutsWanted_ = on; }

  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }
  std::int32_t Count() const { return count_; }
  const TRect& RectAt(int i) const { return rects_.at(static_cast<std::size_t>(i)); }
  const Twb_MemSur& PartAt(int i) const;
  std::uint16_t KeyColour() const { return keyColour_; }
  std::int32_t Id() const { return id_; }
  void SetId(std::int32_t id) { id_ = id; }
  const Twb_TexPicRects* TexCuts() const { return texCuts_.get(); }

 private:
  class QuadPart;
  // Points the parts into a block of count rectangles.
  void SetupParts(std::unique_ptr<std::uint16_t[]> block, int count);
  void BuildTexCuts();
  // Calls draw(x, y, part rectangle, part) for the overlap of each rectangle with the area.
  template <class F>
  void ForEachOverlap(int x, int y, const TRect& area, F&& draw) const;

  bool texCutsWanted_ = false;
  std::unique_ptr<Twb_TexPicRects> texCuts_;
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  std::int32_t count_ = 0;
  std::unique_ptr<std::uint16_t[]> pixels_;
  std::array<std::unique_ptr<QuadPart>, 4> parts_;
  std::array<TRect, 4> rects_{};
  std::int32_t id_ = 0;
  std::uint16_t keyColour_ = 0;
};

}  // namespace qel
