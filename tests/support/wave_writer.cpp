/*
 * Builds a wave file in memory in one forward pass, going back only for the RIFF size, which is
 * known last.
 */
#include "support/wave_writer.h"

namespace qel::test {

Bytes BuildWave(const WaveSpec& spec) {
  ByteWriter w;
  w.Append("RIFF");
  std::size_t sizePos = w.Size();
  w.U32(0);
  w.Append("WAVE");
  w.Append("fmt ");
  // Byte count of the six fields that follow: 2 + 2 + 4 + 4 + 2 + 2.
  w.U32(16);
  w.U16(1);
  w.U16(spec.channels);
  w.U32(spec.rate);
  std::uint16_t block = static_cast<std::uint16_t>(spec.channels * spec.bits / 8);
  w.U32(spec.rate * block);
  w.U16(block);
  w.U16(spec.bits);
  for (const auto& [id, payload] : spec.extraChunks) {
    w.Append(id);
    w.U32(static_cast<std::uint32_t>(payload.size()));
    w.Append(payload);
  }
  w.Append("data");
  w.U32(static_cast<std::uint32_t>(spec.samples.size()));
  w.Append(spec.samples);
  // The size leaves out "RIFF" and itself, 8 bytes. With 4 sample bytes and no extra chunks the
  // file has 48 bytes and the field holds 40.
  w.PatchU32(sizePos, static_cast<std::uint32_t>(w.Size() - 8));
  return w.Take();
}

Bytes BuildWave(Bytes samples, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits) {
  return BuildWave(WaveSpec{channels, rate, bits, std::move(samples), {}});
}

Bytes CountingBytes(std::size_t n, std::uint8_t start) {
  Bytes b(n);
  // Wraps past 255: start 250 gives 0 at index 6.
  for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(start + i);
  return b;
}

}  // namespace qel::test
