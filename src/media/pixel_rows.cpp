#include "media/pixel_rows.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace qel {

void PixelRow_Fill(std::uint16_t* out, std::size_t count, std::uint16_t colour) {
  std::fill_n(out, count, colour);
}

void PixelRow_FromLittle16(std::uint16_t* out, const std::uint8_t* in, std::size_t count) {
  if (count == 0) return;  // an empty row may come with no buffers at all
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(out, in, count * 2);
  } else {
    for (std::size_t x = 0; x < count; ++x)
      out[x] = static_cast<std::uint16_t>(in[2 * x] | in[2 * x + 1] << 8);
  }
}

void PixelRow_FromPalette(std::uint16_t* __restrict out, const std::uint8_t* __restrict in, std::size_t count,
                          const std::uint16_t* __restrict palette) {
  std::size_t x = 0;
  if constexpr (std::endian::native == std::endian::little) {
    // Four indices read and four colours written at a time.
    for (; x + 4 <= count; x += 4) {
      std::uint32_t four;
      std::memcpy(&four, in + x, 4);
      const std::uint64_t colours = std::uint64_t{palette[four & 0xFF]} |
                                    std::uint64_t{palette[(four >> 8) & 0xFF]} << 16 |
                                    std::uint64_t{palette[(four >> 16) & 0xFF]} << 32 |
                                    std::uint64_t{palette[four >> 24]} << 48;
      std::memcpy(out + x, &colours, 8);
    }
  }
  for (; x < count; ++x) out[x] = palette[in[x]];
}

namespace {

// Pixels moved in registers: 32, 16 or 8 at a time. Under the address sanitizer every access is
// checked, so a row moves there in as few wide accesses as it can (a 64-byte move is checked at its
// two ends, as a 16-byte one is); elsewhere 8 at a time, the widest move every compiler keeps in
// registers without the wider instruction sets (wider vectors are spilled to the stack).
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kWideMoves = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kWideMoves = true;
#else
constexpr bool kWideMoves = false;
#endif
#else
constexpr bool kWideMoves = false;
#endif

using Lanes32 = std::uint16_t __attribute__((vector_size(64)));
using Lanes16 = std::uint16_t __attribute__((vector_size(32)));
using Lanes8 = std::uint16_t __attribute__((vector_size(16)));

template <class Lanes>
inline void MoveLanes(std::uint16_t* out, const std::uint16_t* in) {
  Lanes v;
  std::memcpy(&v, in, sizeof v);
  std::memcpy(out, &v, sizeof v);
}

// A lane of the selection is all ones where the mask pixel is not 0.
template <class Lanes>
inline void MaskedLanes(std::uint16_t* out, const std::uint16_t* in, const std::uint16_t* mask) {
  Lanes o, i, m;
  std::memcpy(&o, out, sizeof o);
  std::memcpy(&i, in, sizeof i);
  std::memcpy(&m, mask, sizeof m);
  const auto select = reinterpret_cast<Lanes>(m != 0);
  o = (o & ~select) | (i & select);
  std::memcpy(out, &o, sizeof o);
}

}  // namespace

void PixelRow_CopyMasked(std::uint16_t* out, const std::uint16_t* in, const std::uint16_t* mask,
                         std::size_t count) {
  std::size_t x = 0;
  // 32 pixels at a time, then 16 (a ground cell's row of 48 is two steps), where wide moves pay;
  // then eight at a time.
  if constexpr (kWideMoves) {
    for (; x + 32 <= count; x += 32) MaskedLanes<Lanes32>(out + x, in + x, mask + x);
    if (x + 16 <= count) MaskedLanes<Lanes16>(out + x, in + x, mask + x), x += 16;
  }
  for (; x + 8 <= count; x += 8) MaskedLanes<Lanes8>(out + x, in + x, mask + x);
  // Then four at a time in a 64-bit word: a lane of the selection is all ones where the mask
  // pixel is not 0 (its low 15 bits carry into the top bit, or the top bit is set already).
  constexpr std::uint64_t kLow = 0x7FFF7FFF7FFF7FFFull, kTop = 0x8000800080008000ull;
  for (; x + 4 <= count; x += 4) {
    std::uint64_t o, i, m;
    std::memcpy(&o, out + x, 8);
    std::memcpy(&i, in + x, 8);
    std::memcpy(&m, mask + x, 8);
    const std::uint64_t set = (((m & kLow) + kLow) | m) & kTop;
    const std::uint64_t select = (set >> 15) * 0xFFFF;
    o = (o & ~select) | (i & select);
    std::memcpy(out + x, &o, 8);
  }
  for (; x < count; ++x) out[x] = mask[x] != 0 ? in[x] : out[x];
}

namespace {
// Rows of up to this many pixels (a ground cell is 48) are copied in registers.
constexpr std::size_t kShortRow = 64;
}  // namespace

void PixelRect_Copy(std::uint16_t* out, std::ptrdiff_t outPitch, const std::uint16_t* in,
                    std::ptrdiff_t inPitch, std::size_t width, std::size_t rows) {
  if (rows == 0 || width == 0) return;
  // Whether n bytes at out and at in lie apart.
  auto apart = [](const std::uint16_t* out, const std::uint16_t* in, std::size_t n) {
    const auto o = reinterpret_cast<std::uintptr_t>(out), i = reinterpret_cast<std::uintptr_t>(in);
    return o + n <= i || i + n <= o;
  };
  // Rows that follow each other in both pictures, apart, are one block.
  if (outPitch == inPitch && static_cast<std::size_t>(inPitch) == width && apart(out, in, width * rows * 2)) {
    std::memcpy(out, in, width * rows * 2);
    return;
  }
  // Rows apart are copied, rows that overlap moved (a move is the slower of the two). A short row
  // apart is copied in registers rather than by a call per row: 32 pixels at a time, then 16 (a
  // ground cell's row of 48 is two moves) where wide moves pay, then 8, then one by one.
  for (std::size_t y = 0; y < rows; ++y, out += outPitch, in += inPitch) {
    if (!apart(out, in, width * 2)) {
      std::memmove(out, in, width * 2);
    } else if (width > kShortRow) {
      std::memcpy(out, in, width * 2);
    } else {
      std::size_t x = 0;
      if constexpr (kWideMoves) {
        for (; x + 32 <= width; x += 32) MoveLanes<Lanes32>(out + x, in + x);
        if (x + 16 <= width) MoveLanes<Lanes16>(out + x, in + x), x += 16;
      }
      for (; x + 8 <= width; x += 8) MoveLanes<Lanes8>(out + x, in + x);
      for (; x < width; ++x) out[x] = in[x];
    }
  }
}

void PixelRect_CopyMasked(std::uint16_t* out, std::ptrdiff_t outPitch, const std::uint16_t* in,
                          std::ptrdiff_t inPitch, const std::uint16_t* mask, std::ptrdiff_t maskPitch,
                          std::size_t width, std::size_t rows) {
  for (std::size_t y = 0; y < rows; ++y, out += outPitch, in += inPitch, mask += maskPitch)
    PixelRow_CopyMasked(out, in, mask, width);
}

}  // namespace qel
