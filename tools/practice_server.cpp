// The practice game server of demo installs (see tests/support/practice_server.h for what it
// answers). It prints one line per received message and never a password or a code.
//
//   tool_practice_server [PORT_FILE]   writes "GAME_PORT STATUS_PORT" into PORT_FILE and runs
//                                       until the client has gone or the process is stopped.
#include <chrono>
#include <csignal>
#include <cstdio>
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
  qel::test::PracticeServer server([](const std::string& line) { std::printf("%s\n", line.c_str()); });
  std::printf("practice server: game port %u, status port %u\n", server.GamePort(), server.StatusPort());
  if (argc > 1) std::ofstream(argv[1]) << server.GamePort() << ' ' << server.StatusPort() << '\n';
  while (!g_stop && !server.ClientDone()) {
    server.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (server.ClientDone()) std::printf("the client has gone\n");
  return 0;
}
