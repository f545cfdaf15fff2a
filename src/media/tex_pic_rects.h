#pragma once
// Texture cut layouts: how a picture is cut into square textures of 16 to 256 pixels. The shapes
// for pictures up to 24 x 24 tiles of 16 pixels come from the table file dat\cuts.dat; larger
// pictures are cut into 256-pixel squares. No picture in the client asks for cuts (every picture
// draws through the pixel routines), but the table is read at start and the rules are kept.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "common/rect.h"

namespace qel {

// One record of dat\cuts.dat.
struct TexCutLayout {
  static constexpr int kMax = 25;
  struct Cut {
    std::int32_t column = 0, row = 0;                       // tile position in the picture
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;  // inside the texture, in tiles
    std::int32_t texture = 0;                               // into this record's class list
  };
  std::vector<std::int32_t> classes;  // the leading positive size classes, 1-based (1 = 16 px)
  std::vector<Cut> cuts;
};

inline constexpr int kTexCutsSide = 25;
inline constexpr int kTexCutsRecordSize = 804;
inline constexpr int kTexCutsFileSize = kTexCutsSide * kTexCutsSide * kTexCutsRecordSize;

// Reads the table from a file of the install folder. A missing file, or one shorter than the 625
// records, leaves every layout empty (answers false). A record whose values cannot describe cuts
// (a class outside 1..5, a cut count above 25, a cut outside its texture or the 24 x 24 tiles, a
// texture number outside the class list) is left empty.
bool TexCuts_LoadTable(std::string_view gamePath = "dat\\cuts.dat");
// Parses the 625 records from bytes (the file's contents); false when they are too short.
bool TexCuts_ParseTable(std::span<const std::uint8_t> data);
// Parses one record into the layout for a picture f x g tiles, as the table parse does for each
// of its records; false (the layout unchanged) when f or g is outside 0 .. 24 or the record is
// shorter than its 804 bytes.
bool TexCuts_ParseRecord(int f, int g, std::span<const std::uint8_t> record);
// The layout for a picture f tiles wide and g tiles high (0 .. 24 each); empty outside.
const TexCutLayout& TexCuts_Layout(int f, int g);

class Twb_TexPicRects {
 public:
  struct Texture {
    std::uint8_t flag = 0;
    std::uint8_t index = 0;
    std::int16_t slot = -1;      // the texture manager's cell, -1 = none
    std::uint8_t sizeClass = 0;  // 0..4 = 16..256 pixels
  };
  struct Cut {
    std::uint16_t x = 0, y = 0;  // in the picture
    std::uint16_t left = 0, top = 0, right = 0, bottom = 0;  // inside the texture, in pixels
    std::uint8_t texture = 0;
    std::uint8_t uploaded = 0;
  };

  static constexpr int kTileSize = 16;

  // Adds a rectangle of the picture to the cuts: from the table up to 24 x 24 tiles, else by the
  // grid rule. Nothing for an empty rectangle.
  void AddRect(const TRect& rect);
  // Cuts the rectangle into 256 x 256 pieces, the last column and row taking the remainder.
  void AddRectGrid(const TRect& rect);
  // Every texture holds no slot, every cut is to be uploaded again.
  void ResetSlots();
  void Clear();

  const std::vector<Texture>& Textures() const { return textures_; }
  const std::vector<Cut>& Cuts() const { return cuts_; }

 private:
  std::vector<Texture> textures_;
  std::vector<Cut> cuts_;
};

}  // namespace qel
