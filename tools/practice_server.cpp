// The practice game server of demo installs (see tools/support/practice_server.h for what it
// answers). It prints one line per received message and never a password or a code, and serves
// any number of clients until it is stopped.
//
//   tool_practice_server [PORT_FILE]   writes "GAME_PORT STATUS_PORT" into PORT_FILE
#include <chrono>
#include <csignal>
#include <cstdio>
#include <exception>
#include <fstream>
#include <thread>

#include "support/practice_server.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

}  // namespace

int main(int argc, char** argv) {
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  try {
    qel::test::PracticeServer server([](const std::string& line) { std::printf("%s\n", line.c_str()); });
    std::string addresses;
    for (const auto& a : server.Addresses()) addresses += " " + a;
    std::printf("practice server: game port %u on%s, status port %u\n", server.GamePort(), addresses.c_str(),
                server.StatusPort());
    if (argc > 1) std::ofstream(argv[1]) << server.GamePort() << ' ' << server.StatusPort() << '\n';
    while (!g_stop) {
      server.Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "practice server: %s\n", e.what());
    return 1;
  }
  return 0;
}
