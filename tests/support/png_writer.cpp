/*
 * Turns a 5-6-5 picture into a complete PNG held in memory. EncodePng565 widens the pixels to RGB
 * rows, deflates them in one go and wraps header, data and end mark with Chunk, which relies on
 * PutU32BE for the big-endian numbers PNG requires.
 */
#include "support/png_writer.h"

#include <stdexcept>
#include <string_view>

#include <zlib.h>

namespace qel::test {

namespace {

void PutU32BE(Bytes& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void Chunk(Bytes& out, std::string_view type, const Bytes& data) {
  PutU32BE(out, static_cast<std::uint32_t>(data.size()));
  // The CRC covers the type and the data but not the length, so it starts here.
  const std::size_t start = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
  PutU32BE(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

Bytes EncodePng565(const std::uint16_t* pixels, int width, int height, int pitch) {
  // The pitch is in bytes, so a row needs at least two per pixel.
  if (width <= 0 || height <= 0 || !pixels || pitch < width * 2) throw std::invalid_argument("png: bad picture");
  // Each row: filter byte 0, then R, G, B with the low bits filled from the high ones.
  Bytes raw;
  raw.reserve(static_cast<std::size_t>(height) * (1 + 3 * static_cast<std::size_t>(width)));
  for (int y = 0; y < height; ++y) {
    // Steps in bytes, since a pitch may include padding after the pixels.
    const auto* row = reinterpret_cast<const std::uint16_t*>(reinterpret_cast<const std::uint8_t*>(pixels) +
                                                             static_cast<std::ptrdiff_t>(y) * pitch);
    raw.push_back(0);
    for (int x = 0; x < width; ++x) {
      const std::uint16_t p = row[x];
      const unsigned r = (p >> 11) & 31, g = (p >> 5) & 63, b = p & 31;
      // Copying the top bits down makes full scale reach 255: 31 gives 248 | 7 = 255, and 16 gives
      // 128 | 4 = 132.
      raw.push_back(static_cast<std::uint8_t>((r << 3) | (r >> 2)));
      raw.push_back(static_cast<std::uint8_t>((g << 2) | (g >> 4)));
      raw.push_back(static_cast<std::uint8_t>((b << 3) | (b >> 2)));
    }
  }
  // Starts as the worst-case size; compress2 replaces it with the real one, to which the buffer is
  // then cut.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  Bytes packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK)
    throw std::runtime_error("png: deflate failed");
  packed.resize(packedSize);

  Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes header;
  PutU32BE(header, static_cast<std::uint32_t>(width));
  PutU32BE(header, static_cast<std::uint32_t>(height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter choice, no interlace
  Chunk(out, "IHDR", header);
  Chunk(out, "IDAT", packed);
  Chunk(out, "IEND", {});
  return out;
}

}  // namespace qel::test
