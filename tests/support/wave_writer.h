#pragma once
// Writes RIFF WAVE files for the sound tests.
#include <cstdint>
#include <string>
#include <vector>

#include "common/byte_io.h"

namespace qel::test {

struct WaveSpec {
  std::uint16_t channels = 1;
  std::uint32_t rate = 22050;
  std::uint16_t bits = 16;
  Bytes samples;
  // Chunks placed between "fmt " and "data" (id, payload).
  std::vector<std::pair<std::string, Bytes>> extraChunks;
};

Bytes BuildWave(const WaveSpec& spec);
Bytes BuildWave(Bytes samples, std::uint16_t channels = 1, std::uint32_t rate = 22050, std::uint16_t bits = 16);
// samples 0, 1, 2 ... n-1 as bytes (easy to follow through a stream).
Bytes CountingBytes(std::size_t n, std::uint8_t start = 0);

}  // namespace qel::test
