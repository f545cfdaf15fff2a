// Archive reader on arbitrary files: opening, look-ups, every read form and the picture loaders
// on the first sixteen entries. Data errors may throw ReadError or RangeError; nothing may crash
// or leak.
#include <cstdint>
#include <exception>

#include "fuzz_install.h"
#include "media/mrg_file.h"
#include "media/plain_pic.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace qel;
  // The file name picks the name rules: the first byte chooses among the special archives.
  static const char* const names[] = {"x.mrg", "MENU01.MRG", "MENUNATION.MRG", "CHANELS.MRG"};
  const char* name = names[size > 0 ? data[0] % 4 : 0];
  fuzz::WriteInstallFile(name, data, size);
  Twb_MrgFile mrg(name);
  mrg.FindEntry("A");
  mrg.FindEntry("mnu1000");
  mrg.FindEntry("chnl047");
  // The entries past the sixteenth run the same reads again: an input reaches every path with the
  // first sixteen, and most reads of a damaged entry throw (each throw costs system calls under the
  // sanitizer), so reading up to 64 took most of an input's time for no new path. The indices
  // before the first and past the last are read too.
  const int n = mrg.EntryCount() < 16 ? mrg.EntryCount() : 16;
  for (int i = -1; i <= n; ++i) {
    mrg.GetEntrySize(i);
    mrg.GetEntryPos(i);
    try {
      if (mrg.GetEntrySize(i) <= (1 << 20)) mrg.ReadEntry(i);
    } catch (const std::exception&) {
    }
    try {
      mrg.SeekEntry(i, 3);
      mrg.ReadI32Next(i);
      mrg.ReadI32At(i, -2);
    } catch (const std::exception&) {
    }
    Twb_PlainPic pic;
    try {
      switch (mrg.GetEntryKind(i) % 3) {
        case 0: pic.LoadRaw(mrg, i); break;
        case 1: pic.LoadPalettized(mrg, i); break;
        default: pic.LoadRunLength(mrg, i); break;
      }
    } catch (const std::exception&) {
    }
  }
  return 0;
}
