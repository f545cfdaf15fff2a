/*
 * Loads a palettized picture and expands it to 16-bit pixels. The reads advance the entry's
 * cursor, so their order is the entry's layout. Runs are unpacked into a temporary index buffer,
 * and the picture's own fields change only after that has succeeded.
 */
#include "media/mem8bit.h"

#include <cstring>
#include <string>
#include <vector>

#include "common/errors.h"
#include "common/zeroed_buffer.h"
#include "media/mrg_file.h"
#include "media/plain_pic.h"

namespace qel {

void Twb_Mem8bit::AllocPixels() { AllocatePixels(width_, height_); }

void Twb_Mem8bit::UnpackRuns(std::span<const std::uint8_t> packed, std::span<std::uint8_t> out) const {
  Pic_UnpackRuns(packed, width_, height_, out);
}

bool Twb_Mem8bit::LoadFromMrg(Twb_MrgFile& archive, int index) {
  if (!archive.IsValidIndex(index)) return false;
  const std::int32_t w = archive.ReadI32Next(index);
  const std::int32_t h = archive.ReadI32Next(index);
  // Checked before anything is sized from it, since w x h sets the length of the index buffer
  // below.
  Pic_CheckSize(w, h);
  const std::int32_t extra1 = archive.ReadI32Next(index);
  const std::int32_t extra2 = archive.ReadI32Next(index);
  const std::int32_t p = archive.ReadI32Next(index);
  // 512 bytes are 256 colours of two bytes. A shorter palette leaves the rest 0: with p = 32,
  // indices 16 and up give colour 0.
  if (p < 0 || p > 512) throw RangeError("palette size " + std::to_string(p) + " out of range");
  std::uint8_t paletteBytes[512] = {};
  archive.ReadNext(index, std::span<std::uint8_t>(paletteBytes, static_cast<std::size_t>(p)));
  std::uint16_t palette[256];
  std::memcpy(palette, paletteBytes, sizeof palette);
  const std::int32_t m = archive.ReadI32Next(index);
  // Comparing with the bytes left keeps a broken count from causing a huge allocation.
  if (m < 0 || archive.BytesAvailable(index, archive.GetEntryPos(index)) < m)
    throw ReadError("eight-bit picture runs past the end of its archive");
  std::vector<std::uint8_t> packed(static_cast<std::size_t>(m));
  archive.ReadNext(index, packed);
  // The runs fill every row or throw: no zeros written up front, and a picture whose runs stop
  // early touches no more pages than they reached.
  ZeroedBuffer<std::uint8_t> indices(static_cast<std::size_t>(std::int64_t{w} * h));
  Pic_UnpackRuns(packed, w, h, std::span<std::uint8_t>(indices.data(), indices.size()));

  // The size must be set first, as AllocPixels takes it from these fields.
  width_ = w;
  height_ = h;
  AllocPixels();
  Extra1 = extra1;
  Extra2 = extra2;
  for (std::int32_t y = 0; y < h; ++y) {
    const std::uint8_t* in = indices.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
    std::uint16_t* out = Row(y);
    // A byte index cannot exceed 255, so the 256-entry palette needs no range check.
    for (std::int32_t x = 0; x < w; ++x) out[x] = palette[in[x]];
  }
  return true;
}

}  // namespace qel
