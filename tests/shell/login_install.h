#pragma once
// The install a client needs to run its login road end to end: stand-in archives the start-up checks
// look for, the war battle file, the two fonts and the login road's files pointing at 127.0.0.1.
#include "common/byte_io.h"
#include "support/font_writer.h"
#include "support/login_demo.h"
#include "support/mrg_writer.h"
#include "support/shell_writers.h"
#include "support/temp_install.h"

namespace qel::test {

inline void WriteLoginInstall(const TempInstall& install) {
  const Bytes marker = {0};
  for (const char* a : {"Pic/menu19.mrg", "Pic/item15.mrg", "role/npc14.mrg", "role/role9904.mrg", "Sound/Sounds.mrg"})
    install.Write(a, MrgWriter().Add("x", marker).Build());
  install.Write("dat/cs_WarBtl.wcl", BattleFile(1, {"Alpha"}, {}));
  // The same two fonts in every install: drawn once a run.
  static const Bytes small = FontWriter(FontWriter::kSmall).Build();
  static const Bytes large = FontWriter(FontWriter::kLarge).Build();
  install.Write(FontFileName(FontWriter::kSmall, false), small);
  install.Write(FontFileName(FontWriter::kLarge, false), large);
  WriteLoginDemoFiles(install.Root(), "127.0.0.1");
}

}  // namespace qel::test
