/*
 * Starts Xvfb as a child process and waits on a pipe for its display number. Only a number
 * received sets pid_ and display_; on failure pid_ stays -1, so Running is false and the
 * destructor does nothing.
 */
#include "support/test_x_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace qel::test {

TestXServer::TestXServer() {
  // The server writes the number of the display it took to the pipe once it accepts clients.
  int ready[2];
  if (pipe(ready) != 0) return;
  const pid_t child = fork();
  if (child < 0) {
    close(ready[0]);
    close(ready[1]);
    return;
  }
  if (child == 0) {
    close(ready[0]);
    const int devNull = open("/dev/null", O_RDWR);
    if (devNull >= 0) {
      dup2(devNull, 0);
      dup2(devNull, 1);
      dup2(devNull, 2);
    }
    const std::string fd = std::to_string(ready[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", "800x600x24",
           static_cast<char*>(nullptr));
    // Reached only if execlp fails; _exit skips the parent's exit handlers.
    _exit(127);
  }
  // Without this, a child that dies early would never show as end of file.
  close(ready[1]);
  std::string number;
  for (;;) {
    pollfd p{ready[0], POLLIN, 0};
    // The ten seconds apply to each byte.
    if (poll(&p, 1, 10000) <= 0) break;
    char c = 0;
    if (read(ready[0], &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  close(ready[0]);
  if (number.empty()) {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return;
  }
  pid_ = child;
  display_ = ":" + number;
}

TestXServer::~TestXServer() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

}  // namespace qel::test
