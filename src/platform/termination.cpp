#include "platform/termination.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <thread>

namespace qel {

namespace {

// Who ends the process: nobody yet, the main loop, or the watchdog.
enum : int { kNobody = 0, kMainLoop = 1, kWatchdog = 2 };

std::atomic<bool> g_requested{false};
std::atomic<int> g_ender{kNobody};
std::atomic<TerminationSaver> g_saver{nullptr};
std::atomic<long long> g_graceMs{900};
int g_wakePipe[2] = {-1, -1};

void OnTerminationSignal(int) {
  const int savedErrno = errno;
  if (!g_requested.exchange(true)) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = write(g_wakePipe[1], &byte, 1);
  }
  errno = savedErrno;
}

void Watchdog() {
  char byte = 0;
  while (read(g_wakePipe[0], &byte, 1) < 0 && errno == EINTR) {
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(g_graceMs.load()));
  int expected = kNobody;
  if (g_ender.compare_exchange_strong(expected, kWatchdog)) {
    const TerminationSaver saver = g_saver.load();
    _exit(saver ? saver() : 0);
  }
  // The main loop is ending on its own: it gets a little longer, then the process ends anyway
  // (what it writes goes through temporary files, so a cut write leaves the old file).
  std::this_thread::sleep_for(std::chrono::seconds(2));
  _exit(0);
}

}  // namespace

void Termination_Install(TerminationSaver saver, std::chrono::milliseconds grace) {
  g_saver = saver;
  g_graceMs = grace.count();
  if (g_wakePipe[0] >= 0) return;
  if (pipe2(g_wakePipe, O_CLOEXEC) != 0) return;
  std::thread(Watchdog).detach();
  struct sigaction action {};
  action.sa_handler = OnTerminationSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
  // A closed terminal ends the program as a termination does, its settings saved; a program
  // started to outlive its terminal (its hang-up ignored, as nohup does) keeps ignoring it.
  struct sigaction hangUp {};
  if (sigaction(SIGHUP, nullptr, &hangUp) == 0 && hangUp.sa_handler != SIG_IGN) sigaction(SIGHUP, &action, nullptr);
}

void Termination_DefaultsInCopy() {
  signal(SIGTERM, SIG_DFL);
  signal(SIGINT, SIG_DFL);
  struct sigaction hangUp {};
  if (sigaction(SIGHUP, nullptr, &hangUp) == 0 && hangUp.sa_handler != SIG_IGN) signal(SIGHUP, SIG_DFL);
}

bool Termination_Requested() { return g_requested.load(); }

bool Termination_ClaimExit() {
  int expected = kNobody;
  return g_ender.compare_exchange_strong(expected, kMainLoop) || expected == kMainLoop;
}

void Termination_WaitForEnd() {
  for (;;) pause();
}

void Termination_EndNow(std::string_view reason, int status) {
  int expected = kNobody;
  if (!g_ender.compare_exchange_strong(expected, kMainLoop) && expected == kWatchdog) Termination_WaitForEnd();
  // The main loop may have begun its own end already; what it has not saved yet is saved here (the
  // saver writes through temporary files, so a second write of a file is harmless).
  if (TerminationSaver saver = g_saver.load()) saver();
  std::fprintf(stderr, "%s: %.*s\n", program_invocation_short_name, static_cast<int>(reason.size()), reason.data());
  std::fflush(stderr);
  _exit(status);
}

}  // namespace qel
