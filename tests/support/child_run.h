#pragma once
// Runs a part of a program in a child process, as the program would run from a shell with the
// environment changed: its standard error captured, its status, and a limit on its time (a child
// still running then is killed and reported as such).
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qel::test {

struct ChildEnd {
  int status = -1;  // the exit status, 128 + the signal for a child a signal ended
  bool timedOut = false;
  std::string stderrText;
  int pid = 0;  // the child's process number (and its group's, for a child that made itself a leader)
};

// Each variable is set to its value, or unset without one.
using EnvChanges = std::vector<std::pair<std::string, std::optional<std::string>>>;

// A signal sent once the child's standard error holds a text: to the child, to the child's process
// group (a child that made itself a group leader), or to another process (one the child depends on).
struct ChildSignal {
  std::string after;
  int signal = 0;
  enum class To { Child, ChildGroup, Other } to = To::Child;
  int otherPid = 0;
};

// Forks; the child applies the changes, runs the body and exits with its result (without running
// the parent's exit handlers).
ChildEnd RunInChild(const EnvChanges& env, const std::function<int()>& body, std::chrono::milliseconds limit,
                    const std::optional<ChildSignal>& signal = std::nullopt);

// The environment of a machine without any desktop: DISPLAY, WAYLAND_DISPLAY and SDL_VIDEODRIVER
// unset.
EnvChanges NoDesktop();

}  // namespace qel::test
