// The maps' files and messages on arbitrary contents: the marks file, the banner cache's files
// ("EnsignsData.aed", "Versions.dat") and its server messages, the banner editor's "in.bmp". Damaged input may be refused;
// nothing may crash, hang or read out of bounds.
#include <cstdint>
#include <exception>
#include <filesystem>
#include <span>
#include <string>

#include "fuzz_install.h"
#include "maps/ensign_editor.h"
#include "maps/ensign_handle.h"
#include "maps/map_marks.h"
#include "ui/ensign_pic.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace qel;
  const std::span<const std::uint8_t> input(data, size);

  // The marks: whatever is read is written and read back whole.
  {
    const auto marks = MapMarks_Read(input);
    int dropped = 0;
    if (MapMarks_Read(MapMarks_Write(marks), &dropped).size() != marks.size() || dropped != 0) std::abort();
  }

  // The banner editor's import: refused or taken, every cell gets an index of the palette.
  TEnsignPic imported;
  if (Ensign_ImportBitmap(Bytes(input.begin(), input.end()), imported) == EnsignImport::Done)
    for (int n = 0; n < TEnsignPic::kSide * TEnsignPic::kSide; ++n)
      if (Ensign_GetIndex(imported, n) > 48) std::abort();

  // The cache files of server 7, then the input as a message of each sub-code.
  const std::string folder = fuzz::InstallFolder() + "ensign/server7";
  std::filesystem::create_directories(folder);
  fuzz::WriteDatedFile(folder + "/EnsignsData.aed", data, size);
  fuzz::WriteDatedFile(folder + "/Versions.dat", data, size);
  TEnsignHandle cache;
  for (char sub : {'\x01', '\x04', '\x02', '\x03'}) {
    std::string payload = std::string(1, sub) + "\x07" + std::string(reinterpret_cast<const char*>(data), size);
    try {
      cache.HandleMessage(payload);
    } catch (const std::exception&) {
    }
  }
  for (TEnsignPic& pic : EnsignTable) pic = {};
  return 0;
}
