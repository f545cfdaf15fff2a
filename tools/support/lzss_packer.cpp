/*
 * Packs bytes greedily: at each position Lzss_Pack follows a chain of earlier places with the same
 * three-byte hash, takes the longest match found, and otherwise emits a literal. Each group of up
 * to eight items is led by a flag byte. Empty input gives the head alone.
 */
#include "support/lzss_packer.h"

#include <algorithm>
#include <array>
#include <vector>

#include "media/lzss_block.h"

namespace qel::test {

namespace {

constexpr std::size_t kRing = 4096;
constexpr std::size_t kMaxMatch = 18;
constexpr std::size_t kMinMatch = 3;
constexpr std::size_t kStart = kRing - kMaxMatch;  // the decoder's first write position
constexpr std::size_t kMaxDistance = kRing - kMaxMatch;
constexpr int kChainSteps = 48;

// Needs three readable bytes at the position. Different triples can share a hash, so the search
// compares the real bytes.
std::uint32_t Hash3(std::span<const std::uint8_t> d, std::size_t at) {
  return (static_cast<std::uint32_t>(d[at]) << 10 ^ static_cast<std::uint32_t>(d[at + 1]) << 5 ^ d[at + 2]) & 0xFFFF;
}

}  // namespace

Bytes Lzss_Pack(std::span<const std::uint8_t> data) {
  ByteWriter headWriter;
  headWriter.U32(kLzssMagic);
  headWriter.U32(static_cast<std::uint32_t>(data.size()));
  Bytes out = headWriter.Take();
  // A position's previous occurrence of the same three bytes, for a short search.
  std::vector<std::int64_t> head(0x10000, -1);
  std::vector<std::int64_t> prev(data.size(), -1);
  auto remember = [&](std::size_t at) {
    if (at + kMinMatch > data.size()) return;
    const std::uint32_t h = Hash3(data, at);
    prev[at] = head[h];
    head[h] = static_cast<std::int64_t>(at);
  };

  std::size_t pos = 0;
  while (pos < data.size()) {
    const std::size_t flagAt = out.size();
    out.push_back(0);
    std::uint8_t flags = 0;
    for (int bit = 0; bit < 8 && pos < data.size(); ++bit) {
      std::size_t bestLen = 0, bestFrom = 0;
      if (pos + kMinMatch <= data.size()) {
        std::int64_t cand = head[Hash3(data, pos)];
        for (int step = 0; cand >= 0 && step < kChainSteps; ++step, cand = prev[static_cast<std::size_t>(cand)]) {
          const std::size_t from = static_cast<std::size_t>(cand);
          // The chain runs from newest to oldest, so distances only grow and the rest would be too
          // far as well.
          if (pos - from > kMaxDistance) break;
          std::size_t len = 0;
          const std::size_t limit = std::min(kMaxMatch, data.size() - pos);
          while (len < limit && data[from + len] == data[pos + len]) ++len;
          if (len > bestLen) bestLen = len, bestFrom = from;
        }
      }
      if (bestLen >= kMinMatch) {
        // Output position p sits at ring position (kStart + p) mod the ring size.
        const std::size_t ring = (kStart + bestFrom) % kRing;
        // The low eight ring bits come first, then the high four beside the length less 3. For
        // "aaaaaa", one literal is followed by a match of 5 from position 0: ring 4078 (0xFEE)
        // gives EE F2, and the flag byte is 01.
        out.push_back(static_cast<std::uint8_t>(ring & 0xFF));
        out.push_back(static_cast<std::uint8_t>((ring >> 4 & 0xF0) | (bestLen - kMinMatch)));
        // Positions inside the match are entered too, so later matches can start there.
        for (std::size_t k = 0; k < bestLen; ++k) remember(pos + k);
        pos += bestLen;
      } else {
        flags = static_cast<std::uint8_t>(flags | 1u << bit);
        out.push_back(data[pos]);
        remember(pos);
        ++pos;
      }
    }
    out[flagAt] = flags;
  }
  return out;
}

}  // namespace qel::test
