#pragma once
// A flat 16-bit map image: ground tiles, coast and mountain pictures and up-object catalogues
// are loaded into it by file name, whatever the entry's stored form (raw, four-rectangle,
// animation grid, or a 10 x 8 grid of 48-pixel tiles), so that drawing from it needs no
// per-rectangle logic.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace qel {

class CMrgList;
class Twb_MrgFile;

// Lets go of an image's pixel block: a large block is kept for the next image of the same size
// (see hp_image16.cpp).
struct HpPixelBlockReturn {
  std::size_t count = 0;
  void operator()(std::uint16_t* pixels) const;
};

class CHpImage16 {
 public:
  using PixelBlock = std::unique_ptr<std::uint16_t[], HpPixelBlockReturn>;
  // A block of count pixels, undefined.
  static PixelBlock NewPixelBlock(std::size_t count);

  static constexpr int kTileSide = 48;
  static constexpr int kTiledWidth = 480;
  static constexpr int kTiledHeight = 384;

  std::uint16_t GetWidth() const { return width_; }
  std::uint16_t GetHeight() const { return height_; }

  // Loads the entry named by the file name without its last four characters. Absent: a trace,
  // and the image stays as it was. Kind 1 (JPEG) gives no pixels; other unknown kinds trace
  // "file kind undefine ". Sizes that do not fit 16 bits, rectangles outside the image and data
  // that run past the entry throw RangeError or ReadError and leave the image as it was.
  bool LoadMrgBmp(Twb_MrgFile* archive, std::string_view fileName);
  // The archive from the list (CMrgList::GetMrg), then LoadMrgBmp.
  bool LoadFromList(const CMrgList& list, std::string_view fileName);
  // A 480 x 384 image from the raw 48 x 48 tiles base + column digit + row digit (column 0..9,
  // row 0..7), base = the file name without its last four characters. A missing or short tile
  // leaves its cell black.
  bool LoadTiled(Twb_MrgFile* archive, std::string_view fileName);
  // The archive holding base + "00" (through the list), then LoadTiled.
  bool LoadTiledFromList(const CMrgList& list, std::string_view fileName);

  const std::string& Name() const { return name_; }
  // 255 while empty, 0 once loaded.
  std::uint8_t State() const { return state_; }
  bool HasPixels() const { return pixels_ != nullptr; }
  // Row-major pixels, pitch 2 x width; 10 spare bytes follow the last row.
  const std::uint16_t* Pixels() const { return pixels_.get(); }
  std::uint16_t PixelAt(int x, int y) const;
  std::int32_t Pitch() const { return 2 * width_; }

 private:
  void Take(std::uint16_t width, std::uint16_t height, PixelBlock pixels);

  std::string name_;
  std::uint16_t width_ = 0;
  std::uint16_t height_ = 0;
  std::uint8_t state_ = 255;
  PixelBlock pixels_;
};

}  // namespace qel
