#pragma once
// A resource archive written into a fresh headless install and opened from there.
#include <memory>

#include "media/mrg_file.h"
#include "support/headless.h"
#include "support/mrg_writer.h"

namespace qel::test {

struct InstalledArchive {
  explicit InstalledArchive(const MrgWriter& w) {
    h.install.Write("pic/t.mrg", w.Build());
    mrg = std::make_unique<Twb_MrgFile>("pic\\t.mrg");
  }
  int Entry(const char* name) const { return mrg->FindEntry(name); }

  Headless h;
  std::unique_ptr<Twb_MrgFile> mrg;
};

}  // namespace qel::test
