/*
 * Keeps a process-wide set of the names already told, so that a repeated report returns before it
 * prints or reaches the sink.
 */
#include "media/damaged_files.h"

#include <cstdio>
#include <set>
#include <string>

#include "common/big5_text.h"
#include "platform/text_codec.h"

namespace qel {

namespace {

constinit DamagedFileSink g_sink = nullptr;

std::set<std::string>& Told() {
  static std::set<std::string> told;
  return told;
}

}  // namespace

DamagedFileSink DamagedFile_SetSink(DamagedFileSink sink) {
  const DamagedFileSink previous = g_sink;
  g_sink = sink;
  return previous;
}

bool DamagedFile_Report(std::string_view gamePath, bool missing) {
  // The key leaves out the missing flag: a file told as missing is not told again as damaged until
  // DamagedFile_Forget.
  if (!Told().insert(Big5_UpperAscii(gamePath)).second) return false;
  const std::string path = Big5ToUtf8(gamePath);
  std::fprintf(stderr, "%s install file: %s\n", missing ? "missing" : "damaged", path.c_str());
  if (g_sink) g_sink(gamePath, missing);
  return true;
}

void DamagedFile_Forget() { Told().clear(); }

}  // namespace qel
