// The practice update server of demo installs: a small FTP server on 127.0.0.1 offering a newer
// agreement, a welcome page in a bundle and a notes file (tools/support/practice_update.h). At its
// start it points the install folder's "isp0.dat" at itself and writes the folder's "update2.dat"
// as it was before the update, so every try of the updater has something to bring. It prints the
// commands it receives (never the password) and serves until it is stopped.
//
//   tool_practice_update_server INSTALL_FOLDER [PORT_FILE]   writes the FTP port into PORT_FILE
//                                                            once the folder's files are written
#include <chrono>
#include <csignal>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <thread>

#include "common/settings.h"
#include "support/loopback_ftp_server.h"
#include "support/practice_update.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

bool WriteText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: %s INSTALL_FOLDER [PORT_FILE]\n", argv[0]);
    return 2;
  }
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  try {
    const std::filesystem::path root = argv[1];
    auto offer = qel::test::PracticeUpdate();
    qel::test::LoopbackFtpServer server(std::move(offer.files), qel::test::kPracticeFtpUser,
                                        qel::GetSettings().updaterFtpPassword);
    if (!WriteText(root / "isp0.dat", qel::test::PracticeIsp0(static_cast<std::uint16_t>(server.Port()))) ||
        !WriteText(root / "update2.dat", offer.localList)) {
      std::fprintf(stderr, "practice update server: cannot write isp0.dat and update2.dat in %s\n", argv[1]);
      return 1;
    }
    std::printf("practice update server: FTP on 127.0.0.1 port %d\n", server.Port());
    if (argc == 3) std::ofstream(argv[2]) << server.Port() << '\n';
    std::size_t shown = 0;
    while (!g_stop) {
      const auto commands = server.Commands();
      for (; shown < commands.size(); ++shown) std::printf("update server: %s\n", commands[shown].c_str());
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "practice update server: %s\n", e.what());
    return 1;
  }
  return 0;
}
