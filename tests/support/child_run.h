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
};

// Each variable is set to its value, or unset without one.
using EnvChanges = std::vector<std::pair<std::string, std::optional<std::string>>>;

// A signal sent to the child once its standard error holds a text.
struct ChildSignal {
  std::string after;
  int signal = 0;
};

// Forks; the child applies the changes, runs the body and exits with its result (without running
// the parent's exit handlers).
ChildEnd RunInChild(const EnvChanges& env, const std::function<int()>& body, std::chrono::milliseconds limit,
                    const std::optional<ChildSignal>& signal = std::nullopt);

// The environment of a machine without any desktop: DISPLAY, WAYLAND_DISPLAY and SDL_VIDEODRIVER
// unset.
EnvChanges NoDesktop();

}  // namespace qel::test
