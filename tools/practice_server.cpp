// The practice game server of demo installs (see tools/support/practice_server.h for what it
// answers). It prints its [info] lines (connections, logins, departures), with --verbose also one
// [verbose] line per received message and per thing the world did by itself, and never a password
// or a code. SIGUSR1 turns the verbose lines on while it runs.
//
//   tool_practice_server [--verbose] [--runs FOLDER] [PORT_FILE]
//
// PORT_FILE receives "GAME_PORT STATUS_PORT PID" once the ports are open. Without --runs it serves
// until it is stopped; with --runs it serves while a run registered in FOLDER lives
// (tools/support/practice_runs.h) and then takes PORT_FILE away and ends, and it keeps the
// accounts' characters in FOLDER/characters, where the next server of the folder finds them.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include <unistd.h>

#include "support/practice_runs.h"
#include "support/practice_server.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;
volatile std::sig_atomic_t g_verbose = 0;
void OnSignal(int) { g_stop = 1; }
void OnVerbose(int) { g_verbose = 1; }

}  // namespace

int main(int argc, char** argv) {
  std::optional<qel::test::PracticeRuns> runs;
  std::string portFile, runsFolder;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--verbose") == 0) {
      g_verbose = 1;
    } else if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
      runsFolder = argv[++i];
      runs.emplace(runsFolder);
    } else if (argv[i][0] != '-' && portFile.empty()) {
      portFile = argv[i];
    } else {
      std::fprintf(stderr, "usage: %s [--verbose] [--runs FOLDER] [PORT_FILE]\n", argv[0]);
      return 2;
    }
  }
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  std::signal(SIGUSR1, OnVerbose);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  try {
    using qel::test::PracticeServer;
    PracticeServer server([](const std::string& line) {
      if (g_verbose || line.rfind(PracticeServer::kVerbose, 0) != 0) std::printf("%s\n", line.c_str());
    });
    // The accounts' characters outlive this server in the runs' folder.
    if (runs) server.KeepCharacters(runsFolder + "/characters");
    std::string addresses;
    for (const auto& a : server.Addresses()) addresses += " " + a;
    std::printf("%spractice server: game port %u on%s, status port %u\n", std::string(PracticeServer::kInfo).c_str(),
                server.GamePort(), addresses.c_str(), server.StatusPort());
    if (!portFile.empty()) {
      // Written beside and renamed, so that a reader never sees half a line.
      const std::string part = portFile + ".part";
      std::ofstream(part) << server.GamePort() << ' ' << server.StatusPort() << ' ' << ::getpid() << '\n';
      std::rename(part.c_str(), portFile.c_str());
    }
    auto nextLook = std::chrono::steady_clock::now();
    while (!g_stop) {
      server.Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      if (runs && std::chrono::steady_clock::now() >= nextLook) {
        nextLook += std::chrono::milliseconds(500);
        if (runs->StopWhenNoneLeft(portFile)) {
          std::printf("%spractice server: the last run has ended; stopping\n", std::string(PracticeServer::kInfo).c_str());
          return 0;
        }
      }
    }
    // Stopped by a signal: the port file goes with this server (unless a newer one wrote it).
    unsigned game = 0, status = 0;
    long pid = 0;
    if (!portFile.empty() && (std::ifstream(portFile) >> game >> status >> pid) && pid == ::getpid())
      std::remove(portFile.c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "practice server: %s\n", e.what());
    return 1;
  }
  return 0;
}
