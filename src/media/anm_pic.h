#pragma once
// Animations (entry kind 4): a grid of R x C frames, each a four-rectangle picture, loaded one
// frame at a time when first used.
//
// Entry: frame width W, frame height H, R, C (signed 32-bit each), key colour (u16), pixel kind
// (u16: 1 = 16-bit pixels, 2 = palette indices), for pixel kind 2 the palette byte count P and P
// bytes of palette; then the frame table of R x C records of 80 bytes (frame (r, c) is record
// r x C + c: a 32-bit data offset counted from the end of the table, 12 unused bytes, four
// rectangles), then the frames' data.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "media/quad_bmp.h"

namespace qel {

class Twb_MrgFile;

class Twb_AnmPic {
 public:
  static constexpr int kRecordSize = 80;

  Twb_AnmPic() = default;
  ~Twb_AnmPic() = default;
  Twb_AnmPic(const Twb_AnmPic&) = delete;
  Twb_AnmPic& operator=(const Twb_AnmPic&) = delete;

  // Frees every loaded frame, the grid and the palette.
  void Clear();
  // Reads the header (and palette) and makes an empty grid. A bad index reads nothing (false);
  // a broken header (negative sizes, a frame table past the entry's end, a palette above 512
  // bytes, a pixel kind other than 1 or 2) throws and leaves the animation as it was.
  bool LoadFromMrg(Twb_MrgFile& archive, int index);
  // Loads frame (r, c) unless it is loaded; false outside the grid or for a bad index. A frame
  // whose record or data lies outside the entry throws and stays unloaded.
  bool LoadFrame(Twb_MrgFile& archive, int index, int r, int c);
  // Null outside the grid or while the frame is not loaded.
  Twb_QuadBmp* GetFrame(int r, int c) const;
  std::int32_t GetByteSize() const;
  std::int32_t GetFrameByteSize(int r, int c) const;
  // The key colour outside W x H or the grid (or for a frame not loaded); else the frame's pixel.
  std::uint16_t GetPixel(int x, int y, int r, int c) const;
  // Texture drawing: only for pictures that asked for texture cuts, which none does.
  void DrawFrameTex(int r, int c, int x, int y) const {}
  void DrawFrameRectTex(int r, int c, int x, int y, const TRect& area) const {}

  std::int32_t FrameWidth() const { return frameWidth_; }
  std::int32_t FrameHeight() const { return frameHeight_; }
  std::int32_t Rows() const { return rows_; }
  std::int32_t Columns() const { return columns_; }
  std::uint16_t KeyColour() const { return keyColour_; }
  std::uint16_t PixelKind() const { return pixelKind_; }
  std::int32_t PaletteBytes() const { return paletteBytes_; }
  std::int32_t Id() const { return id_; }
  void SetId(std::int32_t id) { id_ = id; }
  void SetTexCuts(bool on) { texCutsWanted_ = on; }

 private:
  // Offset of the frame table: 20, or 24 + P for pixel kind 2.
  std::int64_t TableStart() const { return pixelKind_ == 2 ? 24 + std::int64_t{paletteBytes_} : 20; }
  bool InGrid(int r, int c) const { return r >= 0 && c >= 0 && r < rows_ && c < columns_; }

  bool texCutsWanted_ = false;
  std::int32_t id_ = 0;
  std::int32_t frameWidth_ = 0;
  std::int32_t frameHeight_ = 0;
  std::int32_t rows_ = 0;
  std::int32_t columns_ = 0;
  std::uint16_t keyColour_ = 0;
  std::uint16_t pixelKind_ = 0;
  std::int32_t paletteBytes_ = 0;
  std::unique_ptr<std::array<std::uint16_t, 256>> palette_;
  std::vector<std::unique_ptr<Twb_QuadBmp>> frames_;
};

}  // namespace qel
