/*
 * Unpacks LZSS data through a 4096-byte ring of recent output. Flag bits, taken lowest first,
 * choose between a literal byte and a two-byte match; both go through put, which keeps output and
 * ring in step.
 */
#include "media/lzss_block.h"

#include <array>

namespace qel {

namespace {
constexpr std::size_t kRingSize = 4096;
constexpr std::size_t kMaxMatch = 18;
}  // namespace

std::uint32_t Lzss_PackedSize(std::span<const std::uint8_t> data) {
  if (data.size() < kLzssHeadSize) return 0;
  auto le32 = [&](std::size_t at) {
    return std::uint32_t(data[at]) | std::uint32_t(data[at + 1]) << 8 | std::uint32_t(data[at + 2]) << 16 |
           std::uint32_t(data[at + 3]) << 24;
  };
  if (le32(0) != kLzssMagic) return 0;
  return le32(4);
}

std::size_t Lzss_Decode(std::span<const std::uint8_t> input, std::span<std::uint8_t> output) {
  // The ring lives on the stack, so decodes may nest and run from any caller.
  std::array<std::uint8_t, kRingSize + kMaxMatch> ring;
  // A match may name ring places not yet written; those read as 0x20.
  ring.fill(0x20);
  std::size_t r = kRingSize - kMaxMatch;
  std::size_t i = Lzss_PackedSize(input) != 0 ? kLzssHeadSize : 0;
  std::size_t o = 0;
  unsigned flags = 0;
  const std::size_t n = input.size();

  auto put = [&](std::uint8_t b) {
    output[o++] = b;
    ring[r] = b;
    r = (r + 1) % kRingSize;
  };

  while (o < output.size()) {
    flags >>= 1;
    // The 0xFF00 set with each flag byte counts its bits: after eight shifts bit 8 is clear and
    // the next byte is loaded.
    if ((flags & 0x100) == 0) {
      if (i >= n) break;
      flags = input[i++] | 0xFF00u;
    }
    if (flags & 1) {
      if (i >= n) break;
      put(input[i++]);
    } else {
      if (i + 1 >= n) break;  // a match whose second byte is missing is dropped whole
      const std::size_t b1 = input[i];
      const std::size_t b2 = input[i + 1];
      i += 2;
      // The position is absolute in the ring, not a distance: bytes EE F0 give 0xFEE (4078), where
      // output starts, and length 3.
      const std::size_t p = b1 | ((b2 & 0xF0) << 4);
      const std::size_t len = (b2 & 0x0F) + 3;
      for (std::size_t k = 0; k < len && o < output.size(); ++k) put(ring[(p + k) % kRingSize]);
    }
  }
  return o;
}

}  // namespace qel
