#pragma once
// What the practice update server of demo installs offers: its "update3.dat" and the files that list
// names (a plain file, a gzip file and a gzip bundle, all newer than the demo install's own), the
// demo install's "update2.dat" from before the update, and the "isp0.dat" that points the updater at
// the server. The updated agreement says so in its last line, so the client started by the updater
// shows at once that the update arrived.
#include <cstdint>
#include <map>
#include <string>

namespace qel::test {

// The FTP user of the practice update server (the password is the updater's setting).
inline constexpr const char* kPracticeFtpUser = "demo";

struct PracticeUpdateOffer {
  // Server name -> bytes, "update3.dat" among them.
  std::map<std::string, std::string> files;
  // The local list of a demo install that has not taken the update yet.
  std::string localList;
};

PracticeUpdateOffer PracticeUpdate();

// The server list of the updater: one group on 127.0.0.1 at this port, then "end".
std::string PracticeIsp0(std::uint16_t port);

}  // namespace qel::test
