#pragma once
// The files of the login road for demo installs and end-to-end tests: generated window pictures
// (plain panels, framed fields and labelled buttons drawn here), "server.ini", "msgsvr.ini", the
// agreement, the welcome page and the banned-word list. No game data.
#include <array>
#include <string>
#include <vector>

#include "common/byte_io.h"

namespace qel::test {

// The servers of the demo "server.ini" beside the practice server's own address 127.0.0.1: one
// more in the first group, one in the second.
inline constexpr std::array<const char*, 2> kDemoExtraServers = {"127.0.0.2", "127.0.0.3"};
// 127.0.0.1 and the extra servers, in list order.
std::vector<std::string> DemoServerAddresses();

// "pic/login.mrg": every picture the login road's windows and the shared dialogs draw; made once a
// run.
const Bytes& LoginPictureArchive();

// "dat/agree.dat": the demo agreement, with further lines (UTF-8) after its own.
std::string DemoAgreement(const std::vector<std::string>& extraLines);

// One server group of "name*address" lines.
std::string ServerIniText(const std::vector<std::pair<std::string, std::string>>& servers);

// The demo "server.ini": the practice server and the extra ones in two groups, their names in
// Big5, or in GB2312 as a simplified-Chinese system's install carries them (the server list reads
// them as GB2312 there).
std::string DemoServerIni(const std::string& serverAddress, bool simplified);

// Writes the login road's files under an install folder (a path with a trailing '/').
void WriteLoginDemoFiles(const std::string& root, const std::string& serverAddress);

}  // namespace qel::test
