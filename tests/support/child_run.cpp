/*
 * Runs a test body in a forked child whose standard error goes into a pipe. The parent reads the
 * pipe until it closes or time runs out, sending the requested signal on the way, then reaps the
 * child. One deadline covers both the reading and the wait for the exit.
 */
#include "support/child_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace qel::test {

ChildEnd RunInChild(const EnvChanges& env, const std::function<int()>& body, std::chrono::milliseconds limit,
                    const std::optional<ChildSignal>& signal) {
  ChildEnd end;
  int out[2];
  if (pipe(out) != 0) return end;
  // Text still buffered here would be copied by the fork and written a second time by the child,
  // into the capture.
  std::fflush(stderr);
  const pid_t child = fork();
  if (child < 0) {
    close(out[0]);
    close(out[1]);
    return end;
  }
  if (child == 0) {
    close(out[0]);
    dup2(out[1], 2);
    close(out[1]);
    for (const auto& [name, value] : env) {
      if (value) setenv(name.c_str(), value->c_str(), 1);
      else unsetenv(name.c_str());
    }
    const int status = body();
    // _exit does not flush the stdio buffers, so the body's last words are pushed out first.
    std::fflush(stderr);
    _exit(status);
  }
  // While the parent holds a write end of its own, read never reports the end of the pipe.
  close(out[1]);
  end.pid = child;
  bool signalled = false;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  bool open = true;
  while (open) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd p{out[0], POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
    char buffer[512];
    const ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n > 0) end.stderrText.append(buffer, static_cast<std::size_t>(n));
    else open = false;
    // The whole text so far is searched, so a marker split between two reads is still found.
    if (signal && !signalled && end.stderrText.find(signal->after) != std::string::npos) {
      // kill takes a negative number as a process group.
      const pid_t target = signal->to == ChildSignal::To::ChildGroup ? -child
                           : signal->to == ChildSignal::To::Other    ? signal->otherPid
                                                                     : child;
      if (target != 0) kill(target, signal->signal);
      signalled = true;
    }
  }
  close(out[0]);
  int status = 0;
  pid_t done = waitpid(child, &status, WNOHANG);
  // A child may close its standard error before it exits, hence the polling every 5 ms.
  while (done == 0 && std::chrono::steady_clock::now() < deadline) {
    usleep(5000);
    done = waitpid(child, &status, WNOHANG);
  }
  if (done != child) {
    end.timedOut = true;
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    return end;
  }
  // A child ended by SIGTERM (15) gives 143.
  end.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return end;
}

EnvChanges NoDesktop() {
  return {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_VIDEODRIVER", std::nullopt}};
}

}  // namespace qel::test
