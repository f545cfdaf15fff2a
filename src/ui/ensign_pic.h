#pragma once
// The banner picture: 24 x 24 cells of a 6-bit palette index, packed four cells to three bytes
// (most significant bits first), the palette table the drawing reads, the 800 banners held in
// memory (banner n belongs to militia n) and the two drawing routines.
#include <array>
#include <cstdint>
#include <string_view>

namespace qel {

struct TEnsignPic {
  static constexpr int kSide = 24, kCells = kSide * kSide, kBytes = 432;
  std::array<std::uint8_t, kBytes> Bytes{};
};

// The index of cell 0..575; RangeError for any other cell.
std::uint8_t Ensign_GetIndex(const TEnsignPic& pic, std::int32_t n);
// Stores the six bits of an index (0..63) into cell n, the other cells untouched.
void Ensign_SetIndex(TEnsignPic& pic, std::int32_t n, std::uint8_t index);

// Entries 0..53 are the palette's colours once the game stage has begun; the rest stay 0.
extern std::array<std::uint16_t, 101> EnsignPalette;
void Ensign_FillPalette();

inline constexpr int kEnsignCount = 800;
// Banners 1..800 at entries 0..799; all zero (transparent) until fetched.
extern std::array<TEnsignPic, kEnsignCount> EnsignTable;

// Reads the first 432 bytes of a file into the picture: false (unchanged) for a missing file,
// ReadError for a shorter one.
bool Ensign_LoadFile(std::string_view gamePath, TEnsignPic& pic);

// One cell, one pixel, clipped to 800 x 600; transparent cells (colour 31) are skipped. On the
// screen's back surface / into the work picture of the map pass.
void Ensign_DrawOnScreen(const TEnsignPic& pic, int x, int y);
void Ensign_DrawOnMap(const TEnsignPic& pic, int x, int y);
// Banner n (1..800) of the table; other numbers draw nothing.
void Ensign_DrawOnScreen(int banner, int x, int y);

}  // namespace qel
