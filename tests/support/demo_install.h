#pragma once
// The demo install as scripts/play and scripts/gallery make it: made once a test program's run by
// the demo tools of its build into a temporary folder that is removed at the program's end, or the
// folder QEL_DEMO_INSTALL names, made beforehand.
#include <string>

namespace qel::test {

// The install folder, with a trailing '/'. `sourceDir` is the project's folder (its
// tools/make_install.sh makes the install); throws when the install cannot be made.
std::string DemoInstall_Folder(const std::string& sourceDir);

// The same install as a simplified-Chinese system holds it: a folder of the run that shares the
// install's folders and carries its own copies of the files beside them, the server list in
// GB2312 (the encoding such a system reads it in).
std::string DemoInstall_SimplifiedFolder(const std::string& sourceDir);

}  // namespace qel::test
