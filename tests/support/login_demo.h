#pragma once
// The files of the login road for demo installs and end-to-end tests: generated window pictures
// (plain panels, framed fields and labelled buttons drawn here), "server.ini", "msgsvr.ini", the
// agreement, the welcome page and the banned-word list. No game data.
#include <string>
#include <vector>

#include "common/byte_io.h"

namespace qel::test {

// "pic/login.mrg": every picture the login road's windows and the shared dialogs draw.
Bytes LoginPictureArchive();

// One server group of "name*address" lines.
std::string ServerIniText(const std::vector<std::pair<std::string, std::string>>& servers);

// Writes the login road's files under an install folder (a path with a trailing '/').
void WriteLoginDemoFiles(const std::string& root, const std::string& serverAddress);

}  // namespace qel::test
