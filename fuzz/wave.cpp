// The RIFF WAVE reader: the chunk walk over arbitrary bytes, the plain copy made for the sound
// output, and the music stream reading the samples from an archive entry.
#include <cstdint>
#include <exception>
#include <vector>

#include "fuzz_install.h"
#include "media/mrg_file.h"
#include "media/wave_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace qel;
  try {
    WaveLayout layout = Wave_ParseLayout({data, size});
    Wave_ParseLayout(Wave_Rebuild(layout, {data, size}));
  } catch (const std::exception&) {
  }
  std::vector<std::uint8_t> archive;
  auto i32 = [&archive](std::uint32_t v) {
    for (int k = 0; k < 4; ++k) archive.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
  };
  i32(1), i32(1), i32(static_cast<std::uint32_t>(size)), i32(0), i32(0);
  archive.push_back(0);
  archive.push_back('W');
  archive.insert(archive.end(), data, data + size);
  fuzz::WriteInstallFile("wave.mrg", archive.data(), archive.size());
  Twb_MrgFile mrg("wave.mrg");
  Twb_WaveStream stream(mrg, 0);
  try {
    stream.Open();
    std::vector<std::uint8_t> buffer(997);
    for (int i = 0; i < 8 && stream.Read(buffer) > 0; ++i) {
    }
    stream.SetPosition(stream.Size() / 2);
    stream.Read(buffer);
  } catch (const std::exception&) {
  }
  return 0;
}
