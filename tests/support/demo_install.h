#pragma once
// The demo install as scripts/play and scripts/gallery make it: made once a test program's run by
// the demo tools of its build into a temporary folder that is removed at the program's end, or
// taken from the folder QEL_DEMO_INSTALL names, made beforehand (CTest's demo_install entry makes
// one that the gallery and the demo road share).
#include <string>
#include <utility>
#include <vector>

#include "common/byte_io.h"
#include "support/temp_install.h"

namespace qel::test {

// The install folder, with a trailing '/'. `sourceDir` is the project's folder (its
// tools/make_install.sh makes the install); throws when the install cannot be made. A folder named
// by QEL_DEMO_INSTALL is not run in itself: the run takes a folder of its own beside it whose files
// are links to the named folder's (the client replaces a file it writes, never writes into it), so
// runs side by side over one install neither see nor change each other's files.
std::string DemoInstall_Folder(const std::string& sourceDir);

// The same install as a simplified-Chinese system holds it: a folder of the run that shares the
// install's files and carries its own copies of the files beside its folders, the server list in
// GB2312 (the encoding such a system reads it in), and the archives the demo tool of the build
// writes on such a system, every picture's words in simplified characters.
std::string DemoInstall_SimplifiedFolder(const std::string& sourceDir);

// A file of the demo install (or any file) read whole in one read; empty when it cannot be read.
Bytes DemoInstall_ReadFile(const std::string& path);

// The demo sprite files (the figures of players, mounts, monsters and effects) by path under an
// install folder: read from the demo install QEL_DEMO_INSTALL names, which this build's tools made
// from the same drawing code, or drawn for the run where no such install holds them (drawing them
// takes a sanitizer build's test program many seconds). Made once a run.
const std::vector<std::pair<std::string, Bytes>>& DemoInstall_SpriteFiles();

// Puts the demo sprite files into an install: links to those of the demo install QEL_DEMO_INSTALL
// names where it can (the client only reads them; the role archive alone is 20 MB), written there
// otherwise.
void DemoInstall_PutSpriteFiles(const TempInstall& install);

}  // namespace qel::test
