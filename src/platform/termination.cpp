#include "platform/termination.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <thread>

#include "platform/paths.h"

namespace qel {

namespace {

// Who ends the process: nobody yet, the main loop, or the watchdog.
enum : int { kNobody = 0, kMainLoop = 1, kWatchdog = 2 };

std::atomic<bool> g_requested{false};
std::atomic<int> g_ender{kNobody};
std::atomic<TerminationSaver> g_saver{nullptr};
std::atomic<long long> g_graceMs{900};
std::atomic<long long> g_stallMs{2000};
std::atomic<long long> g_hungStepMs{30000};
int g_wakePipe[2] = {-1, -1};
// File writes under way, and when a write last began, took a step or ended (or the main loop
// claimed the end), in milliseconds of the steady clock.
std::atomic<int> g_writesUnderWay{0};
std::atomic<long long> g_lastProgressMs{0};

long long NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void NoteProgress() { g_lastProgressMs = NowMs(); }

// Nothing has been written for quiet milliseconds (for the hung-step time while a write is under
// way).
bool Idle(long long now, long long quiet) {
  const long long limit = g_writesUnderWay.load() > 0 ? g_hungStepMs.load() : quiet;
  return now - g_lastProgressMs.load() >= limit;
}

// Ends a program whose own end made no progress: the temporary files of the writes it cuts go, and
// standard error tells why the end was not the program's own (a preformatted line: the main thread
// may be anywhere, even in the middle of its own output).
[[noreturn]] void CutTheEnd() {
  // A write under way that hung is told apart from an end that wrote nothing.
  const bool hungWrite = g_writesUnderWay.load() > 0;
  File_RemoveWritesUnderWay();
  char line[256];
  const int n = std::snprintf(line, sizeof line,
                              "%s: the end was cut short after %lld ms %s; what it had not saved yet is not saved\n",
                              program_invocation_short_name, hungWrite ? g_hungStepMs.load() : g_stallMs.load(),
                              hungWrite ? "in one hung write" : "without progress");
  if (n > 0) [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, line, std::min<size_t>(n, sizeof line - 1));
  _exit(kTerminationCutStatus);
}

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
  constexpr auto kLook = std::chrono::milliseconds(20);
  const long long signalled = NowMs();
  // An end under way before the signal came has its stall time from here on.
  NoteProgress();
  // The main loop sees the signal at its next pass. One that has not within the grace time, and
  // is not in the middle of writing a file, is stuck: the watchdog saves and ends the process.
  while (g_ender.load() == kNobody) {
    const long long now = NowMs();
    if (now - signalled >= g_graceMs.load() && Idle(now, g_graceMs.load())) {
      int expected = kNobody;
      if (g_ender.compare_exchange_strong(expected, kWatchdog)) {
        const TerminationSaver saver = g_saver.load();
        const int status = saver ? saver() : 0;
        File_RemoveWritesUnderWay();
        _exit(status);
      }
      break;
    }
    std::this_thread::sleep_for(kLook);
  }
  // The main loop is ending on its own: it has the time it needs while it writes, and is cut only
  // when it stops making progress (what it writes goes through temporary files, so a cut write
  // leaves the old file).
  for (;;) {
    if (Idle(NowMs(), g_stallMs.load())) CutTheEnd();
    std::this_thread::sleep_for(kLook);
  }
}

}  // namespace

void Termination_Install(TerminationSaver saver, TerminationTimes times) {
  g_saver = saver;
  g_graceMs = times.grace.count();
  g_stallMs = times.stall.count();
  g_hungStepMs = times.hungStep.count();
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
  const bool mine = g_ender.compare_exchange_strong(expected, kMainLoop) || expected == kMainLoop;
  // The end's stall time counts from here.
  if (mine) NoteProgress();
  return mine;
}

void Termination_WriteBegins() {
  ++g_writesUnderWay;
  NoteProgress();
}

void Termination_WriteProgresses() { NoteProgress(); }

void Termination_WriteEnds() {
  NoteProgress();
  --g_writesUnderWay;
}

void Termination_WaitForEnd() {
  for (;;) pause();
}

void Termination_EndNow(std::string_view reason, int status) {
  int expected = kNobody;
  if (!g_ender.compare_exchange_strong(expected, kMainLoop) && expected == kWatchdog) Termination_WaitForEnd();
  NoteProgress();
  // The main loop may have begun its own end already; what it has not saved yet is saved here (the
  // saver writes through temporary files, so a second write of a file is harmless).
  if (TerminationSaver saver = g_saver.load()) saver();
  std::fprintf(stderr, "%s: %.*s\n", program_invocation_short_name, static_cast<int>(reason.size()), reason.data());
  std::fflush(stderr);
  _exit(status);
}

}  // namespace qel
