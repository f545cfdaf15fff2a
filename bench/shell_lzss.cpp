// The LZSS decoder of the archives on a 64 KB sprite-like block, beside zlib's inflate of the same
// bytes (a classic decompressor doing the same job) and memcpy of the output (the limit).
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstring>
#include <random>
#include <vector>

#include "bench_main.h"
#include "media/lzss_block.h"

namespace {

// Palette-index rows with runs, like the sprite frames the decoder unpacks.
std::vector<std::uint8_t> Content() {
  std::vector<std::uint8_t> data(64 * 1024);
  std::mt19937 rng(11);
  std::size_t i = 0;
  while (i < data.size()) {
    const std::size_t run = 1 + rng() % 24;
    const std::uint8_t v = rng() % 4 == 0 ? 0 : static_cast<std::uint8_t>(rng() % 40);
    for (std::size_t k = 0; k < run && i < data.size(); ++k) data[i++] = v;
  }
  return data;
}

// A greedy packer in the decoder's format (ring of 4096 preset to spaces, writes from 4078).
std::vector<std::uint8_t> Pack(const std::vector<std::uint8_t>& in) {
  std::vector<std::uint8_t> ring(4096, 0x20), out;
  std::size_t r = 4078, flagPos = 0;
  int bit = 8;
  for (std::size_t i = 0; i < in.size();) {
    // One flag byte covers eight items, lowest bit first: it is reserved as 0 here, a literal sets
    // its bit and a match leaves it clear. Starting with bit at 8 opens the first one.
    if (bit == 8) {
      flagPos = out.size();
      out.push_back(0);
      bit = 0;
    }
    std::size_t bestLen = 0, bestPos = 0;
    // Tries each distance up to 64, then every seventh; back <= i keeps the source within bytes
    // already packed.
    for (std::size_t back = 1; back <= 4000 && back <= i; back += (back < 64 ? 1 : 7)) {
      const std::size_t p = (r + 4096 - back) % 4096;
      // The index wraps by len % back, so a match may run into its own output: at distance 1 a run
      // of one value matches up to 18 bytes.
      std::size_t len = 0;
      while (len < 18 && i + len < in.size() && in[i + len] == in[i - back + len % back]) ++len;
      if (len > bestLen) bestLen = len, bestPos = p;
    }
    // A match takes two bytes, so shorter ones would gain nothing, and lengths 3 to 18 fit four
    // bits as 0 to 15.
    if (bestLen >= 3) {
      out.push_back(static_cast<std::uint8_t>(bestPos & 0xFF));
      // Position 0x123 with length 5 packs as 0x23, then 0x10 | 2 = 0x12.
      out.push_back(static_cast<std::uint8_t>(((bestPos >> 4) & 0xF0) | (bestLen - 3)));
      for (std::size_t k = 0; k < bestLen; ++k, ++i) ring[r] = in[i], r = (r + 1) % 4096;
    } else {
      out[flagPos] |= static_cast<std::uint8_t>(1u << bit);
      out.push_back(in[i]);
      ring[r] = in[i++], r = (r + 1) % 4096;
    }
    ++bit;
  }
  return out;
}

const std::vector<std::uint8_t>& Plain() {
  static const auto data = Content();
  return data;
}

void BM_LzssDecode(benchmark::State& state) {
  static const auto packed = Pack(Plain());
  std::vector<std::uint8_t> out(Plain().size());
  // Checked once outside the timing; after SkipWithError the loop below runs no iterations.
  if (qel::Lzss_Decode(packed, out) != out.size() || out != Plain()) state.SkipWithError("packer and decoder disagree");
  for (auto _ : state) {
    benchmark::DoNotOptimize(qel::Lzss_Decode(packed, out));
    benchmark::ClobberMemory();
  }
  // Counts unpacked bytes, as the two benchmarks below do, so the three rates compare directly.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * out.size()));
}
BENCHMARK(BM_LzssDecode);

void BM_ZlibInflate(benchmark::State& state) {
  static const auto packed = [] {
    uLongf size = compressBound(static_cast<uLong>(Plain().size()));
    std::vector<std::uint8_t> out(size);
    compress2(out.data(), &size, Plain().data(), static_cast<uLong>(Plain().size()), 6);
    out.resize(size);
    return out;
  }();
  std::vector<std::uint8_t> out(Plain().size());
  for (auto _ : state) {
    // uncompress takes the buffer's room in size and writes the output length back, so it is set
    // anew for each call.
    uLongf size = static_cast<uLongf>(out.size());
    benchmark::DoNotOptimize(uncompress(out.data(), &size, packed.data(), static_cast<uLong>(packed.size())));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * out.size()));
}
BENCHMARK(BM_ZlibInflate);

void BM_Memcpy(benchmark::State& state) {
  std::vector<std::uint8_t> out(Plain().size());
  for (auto _ : state) {
    std::memcpy(out.data(), Plain().data(), out.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * out.size()));
}
BENCHMARK(BM_Memcpy);

}  // namespace

QEL_BENCHMARK_MAIN()
