// A termination signal ends the program within about a second, whether its loop is free to see
// it or stuck (a system box up), and what is saved at exit is saved once.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <csignal>
#include <string>
#include <thread>
#include <utility>

#include "platform/file_calls.h"
#include "platform/paths.h"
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
Ending TerminateChild(Body body, TerminationTimes times = {std::chrono::milliseconds(300)}) {
  int ready[2];
  EXPECT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  if (child == 0) {
    close(ready[0]);
    Termination_Install(WatchdogSaver, times);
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

// A disk whose every sync takes a while (0.5 s), or that never finishes one.
int SlowSync(int fd) {
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  return FileCalls_System().fsync(fd);
}
int HungSync(int) {
  for (;;) pause();
}

// The child's standard error goes to a file of the install folder.
void ErrorsTo(const std::string& path) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  dup2(fd, STDERR_FILENO);
  close(fd);
}

bool AnyTemporaryFile(const std::string& folder) {
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().find(".tmp") != std::string::npos) return true;
  return false;
}

// The loop's own end takes as long as its saving does on a slow disk (here 3 s, ten times the
// stall time): the watchdog guards a hung loop, not a slow disk.
TEST(Termination, AnEndThatGoesOnWritingIsNeverCut) {
  test::TempInstall install;
  g_savedPath = install.Root() + "saved";
  static const FileCalls slow{FileCalls_System().write, SlowSync, FileCalls_System().rename, FileCalls_System().link};
  const Ending ending = TerminateChild(
      [] {
        FileCalls_SetOverride(&slow);
        while (!Termination_Requested()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (!Termination_ClaimExit()) Termination_WaitForEnd();
        for (const char* file : {"a.dat", "b.dat", "c.dat", "d.dat", "e.dat", "f.dat"})
          if (!File_WriteAtomic(file, file)) _exit(9);
        _exit(3);
      },
      {std::chrono::milliseconds(300), std::chrono::milliseconds(300), std::chrono::milliseconds(5000)});
  EXPECT_EQ(ending.status, 3);
  EXPECT_EQ(install.Read("f.dat"), "f.dat");
  EXPECT_FALSE(install.Exists("saved"));  // the watchdog never saved in its place
}

// An end that makes no progress, whether it does nothing or one of its writes hangs, is ended by
// the watchdog, which says so and fails; the write it cut leaves the old file and no temporary one.
TEST(Termination, AHungEndIsCutSaysSoAndLeavesNoTemporaryFile) {
  static const FileCalls hung{FileCalls_System().write, HungSync, FileCalls_System().rename, FileCalls_System().link};
  for (const bool writing : {false, true}) {
    test::TempInstall install;
    install.Write("sets.dat", "old");
    g_savedPath = install.Root() + "saved";
    static std::string errors;
    errors = install.Root() + "errors.txt";
    const Ending ending = TerminateChild(
        [writing] {
          ErrorsTo(errors);
          while (!Termination_Requested()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
          if (!Termination_ClaimExit()) Termination_WaitForEnd();
          if (writing) {
            FileCalls_SetOverride(&hung);
            File_WriteAtomic("sets.dat", "new");
          }
          for (;;) pause();
        },
        {std::chrono::milliseconds(300), std::chrono::milliseconds(300), std::chrono::milliseconds(800)});
    EXPECT_EQ(ending.status, kTerminationCutStatus) << writing;
    EXPECT_LT(ending.after.count(), writing ? 2500 : 1500) << writing;
    const std::string said = install.Read("errors.txt");
    EXPECT_NE(said.find("the end was cut short"), std::string::npos) << writing;
    // The line names the wait that ran out: the hung write's or the stall's.
    EXPECT_NE(said.find(writing ? "800 ms in one hung write" : "300 ms without progress"), std::string::npos) << said;
    EXPECT_EQ(install.Read("sets.dat"), "old");
    EXPECT_FALSE(AnyTemporaryFile(install.Root())) << writing;
    EXPECT_FALSE(install.Exists("saved"));
  }
}

// A closed terminal's hang-up is a termination; a program started to outlive its terminal (the
// hang-up ignored before, as nohup does) keeps ignoring it.
TEST(Termination, AHangUpTerminatesUnlessItWasIgnored) {
  for (const bool ignoredBefore : {false, true}) {
    const pid_t child = fork();
    if (child == 0) {
      if (ignoredBefore) signal(SIGHUP, SIG_IGN);
      Termination_Install(nullptr, {std::chrono::milliseconds(5000)});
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
