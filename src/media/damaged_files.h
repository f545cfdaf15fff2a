#pragma once
// Install files found damaged while the program runs (an archive whose index or entries cannot be
// read, a collision or catalogue file cut short). Each file is told once a run: one line on
// standard error, and to the sink the game installs (its prompt line), so a damaged file is named
// instead of showing as a black map or an invisible figure. What can go on goes on without it. A
// file the game can go without that is not there at all is told the same way, as missing.
#include <string_view>

namespace qel {

using DamagedFileSink = void (*)(std::string_view gamePath, bool missing);

// Returns the sink it replaces.
DamagedFileSink DamagedFile_SetSink(DamagedFileSink sink);
// Tells that the file is damaged, the first time only (names compared without regard to ASCII
// case). True when it was told now. A missing file is told as "missing install file: <path>".
bool DamagedFile_Report(std::string_view gamePath, bool missing = false);
// Forgets the files told so far (a host that runs many worlds in one process).
void DamagedFile_Forget();

}  // namespace qel
