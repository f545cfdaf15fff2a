/*
 * Packs and unpacks banner cells and paints them as 16-bit pixels. Both drawing targets go through
 * DrawInto, which turns each cell's index into a colour by way of EnsignPalette.
 * Ensign_FillPalette has to run before the first drawing: until then every entry is 0, which is
 * not the skipped colour 31, so whole squares would be painted 0.
 */
#include "ui/ensign_pic.h"

#include <algorithm>

#include "common/errors.h"
#include "media/custom_dx_draw.h"
#include "media/direct_draw_surface.h"
#include "media/plain_pic.h"
#include "platform/paths.h"
#include "ui/ensign_palette.h"

namespace qel {

std::array<std::uint16_t, 101> EnsignPalette{};
std::array<TEnsignPic, kEnsignCount> EnsignTable{};

namespace {

void CheckCell(std::int32_t n) {
  if (n < 0 || n >= TEnsignPic::kCells) throw RangeError("banner cell " + std::to_string(n));
}

void DrawInto(const TEnsignPic& pic, int x, int y, std::uint16_t* pixels, std::int32_t pitchBytes, int width, int height) {
  if (!pixels) return;
  width = std::min(width, 800);
  height = std::min(height, 600);
  for (int r = 0; r < TEnsignPic::kSide; ++r) {
    const int py = y + r;
    if (py < 0 || py >= height) continue;
    // The pitch is in bytes, so the row is found through a byte pointer before it is used as
    // pixels.
    auto* row = reinterpret_cast<std::uint16_t*>(reinterpret_cast<std::uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(py) * pitchBytes);
    for (int c = 0; c < TEnsignPic::kSide; ++c) {
      const int px = x + c;
      if (px < 0 || px >= width) continue;
      // Six bits reach at most 63, well inside the 101 entries; indices 54 to 63 find 0 there and
      // are painted.
      const std::uint16_t colour = EnsignPalette[Ensign_GetIndex(pic, r * TEnsignPic::kSide + c)];
      if (colour != 31) row[px] = colour;
    }
  }
}

}  // namespace

std::uint8_t Ensign_GetIndex(const TEnsignPic& pic, std::int32_t n) {
  CheckCell(n);
  // Cell 5 lies in group 1, bytes 3 to 5, as its second cell: with byte 3 = 0x02 and byte 4 = 0x50
  // it reads 0x20 | 0x05 = 37.
  const std::size_t g = static_cast<std::size_t>(n / 4) * 3;
  const std::uint8_t* b = &pic.Bytes[g];
  switch (n % 4) {
    case 0: return static_cast<std::uint8_t>(b[0] >> 2);
    case 1: return static_cast<std::uint8_t>((b[0] & 0x03) << 4 | b[1] >> 4);
    case 2: return static_cast<std::uint8_t>((b[1] & 0x0F) << 2 | b[2] >> 6);
    default: return static_cast<std::uint8_t>(b[2] & 0x3F);
  }
}

void Ensign_SetIndex(TEnsignPic& pic, std::int32_t n, std::uint8_t index) {
  CheckCell(n);
  // Higher bits would spill into the neighbouring cells.
  index &= 0x3F;
  const std::size_t g = static_cast<std::size_t>(n / 4) * 3;
  std::uint8_t* b = &pic.Bytes[g];
  switch (n % 4) {
    case 0: b[0] = static_cast<std::uint8_t>((b[0] & 0x03) | index << 2); break;
    case 1:
      b[0] = static_cast<std::uint8_t>((b[0] & 0xFC) | index >> 4);
      b[1] = static_cast<std::uint8_t>((b[1] & 0x0F) | (index & 0x0F) << 4);
      break;
    case 2:
      b[1] = static_cast<std::uint8_t>((b[1] & 0xF0) | index >> 2);
      b[2] = static_cast<std::uint8_t>((b[2] & 0x3F) | (index & 0x03) << 6);
      break;
    default: b[2] = static_cast<std::uint8_t>((b[2] & 0xC0) | index); break;
  }
}

void Ensign_FillPalette() {
  for (int i = 0; i <= 53; ++i) EnsignPalette[static_cast<std::size_t>(i)] = Ensign_PaletteColor(i);
}

bool Ensign_LoadFile(std::string_view gamePath, TEnsignPic& pic) {
  if (!File_Exists(gamePath)) return false;
  const auto data = File_Read(gamePath);
  // Checked before the copy, so a failed read leaves the picture as it was.
  if (!data || data->size() < TEnsignPic::kBytes) throw ReadError("banner file shorter than a banner");
  std::copy_n(data->begin(), TEnsignPic::kBytes, pic.Bytes.begin());
  return true;
}

void Ensign_DrawOnScreen(const TEnsignPic& pic, int x, int y) {
  if (!g_DXDraw || !g_DXDraw->Surface().Exists()) return;
  TDirectDrawSurface& surface = g_DXDraw->Surface();
  TDDSurfaceLock lock;
  if (!surface.Lock(lock)) return;
  // Nothing may leave between Lock and Unlock; the cell numbers stay within 0..575, so the range
  // check cannot throw here.
  DrawInto(pic, x, y, lock.Bits, lock.Pitch, lock.Width, lock.Height);
  surface.Unlock();
}

void Ensign_DrawOnMap(const TEnsignPic& pic, int x, int y) {
  if (!WorkPic) return;
  DrawInto(pic, x, y, WorkPic->Pixels(), WorkPic->Pitch(), WorkPic->Width(), WorkPic->Height());
}

void Ensign_DrawOnScreen(int banner, int x, int y) {
  if (banner < 1 || banner > kEnsignCount) return;
  Ensign_DrawOnScreen(EnsignTable[static_cast<std::size_t>(banner - 1)], x, y);
}

}  // namespace qel
