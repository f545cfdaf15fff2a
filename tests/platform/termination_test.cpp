// A termination signal ends the program within about a second, whether its loop is free to see
// it or stuck (a system box up), and what is saved at exit is saved once.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <utility>

#include "platform/termination.h"
#include "support/temp_install.h"

namespace qel {
namespace {

std::string g_savedPath;

// Appends one mark to the saved file (open and write only: it runs on the watchdog's thread);
// false when the file cannot be written.
bool MarkSaved(const char* mark) {
  const int fd = open(g_savedPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  if (fd < 0) return false;
  const bool written = write(fd, mark, 1) == 1;
  close(fd);
  return written;
}

// A saver that fails gives the status the process ends with.
int WatchdogSaver() { return MarkSaved("w") ? 0 : 5; }

struct Ending {
  int status = -1;
  std::chrono::milliseconds after{};
};

// Starts a child that installs the handling and then runs body, sends it SIGTERM once it is
// ready, and waits (at most five seconds) for it to end.
template <typename Body>
Ending TerminateChild(Body body) {
  int ready[2];
  EXPECT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  if (child == 0) {
    close(ready[0]);
    Termination_Install(WatchdogSaver, std::chrono::milliseconds(300));
    [[maybe_unused]] const ssize_t n = write(ready[1], "r", 1);
    body();
    _exit(7);
  }
  close(ready[1]);
  char byte = 0;
  EXPECT_EQ(read(ready[0], &byte, 1), 1);
  close(ready[0]);
  const auto start = std::chrono::steady_clock::now();
  kill(child, SIGTERM);
  Ending ending;
  for (int i = 0; i < 500; ++i) {
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child) {
      ending.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ending.after = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  if (ending.status < 0) {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
  }
  return ending;
}

TEST(Termination, AStuckLoopIsEndedByTheWatchdogWhichSaves) {
  test::TempInstall install;
  // The saver's status is the process's: 0 when it saved, its own when it could not.
  for (const auto& [file, status] : {std::pair{"saved", 0}, std::pair{"missing/saved", 5}}) {
    g_savedPath = install.Root() + file;
    // The loop never returns, as under a system box that nobody closes.
    const Ending ending = TerminateChild([] {
      for (;;) pause();
    });
    EXPECT_EQ(ending.status, status) << file;
    EXPECT_LT(ending.after.count(), 2000);
  }
  EXPECT_EQ(install.Read("saved"), "w");
}

TEST(Termination, AFreeLoopEndsItselfAndSavesOnce) {
  test::TempInstall install;
  g_savedPath = install.Root() + "saved";
  const Ending ending = TerminateChild([] {
    while (!Termination_Requested()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (!Termination_ClaimExit()) Termination_WaitForEnd();
    MarkSaved("m");
    std::this_thread::sleep_for(std::chrono::milliseconds(600));  // past the watchdog's grace
    _exit(3);
  });
  EXPECT_EQ(ending.status, 3);
  EXPECT_EQ(install.Read("saved"), "m");
}

// A closed terminal's hang-up is a termination; a program started to outlive its terminal (the
// hang-up ignored before, as nohup does) keeps ignoring it.
TEST(Termination, AHangUpTerminatesUnlessItWasIgnored) {
  for (const bool ignoredBefore : {false, true}) {
    const pid_t child = fork();
    if (child == 0) {
      if (ignoredBefore) signal(SIGHUP, SIG_IGN);
      Termination_Install(nullptr, std::chrono::milliseconds(5000));
      raise(SIGHUP);
      _exit(Termination_Requested() ? 10 : 11);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << ignoredBefore;
    EXPECT_EQ(WEXITSTATUS(status), ignoredBefore ? 11 : 10);
  }
}

}  // namespace
}  // namespace qel
