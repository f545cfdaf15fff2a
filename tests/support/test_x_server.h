#pragma once
// A private X server for a test (Xvfb on the first free display), for what only a real desktop
// shows: the window layer's own message boxes, a display that goes away under a running program.
#include <string>

namespace qel::test {

class TestXServer {
 public:
  // Starts the server; Running() tells whether it came up (false where no Xvfb is installed).
  TestXServer();
  // Ends the server if it still runs.
  ~TestXServer();
  TestXServer(const TestXServer&) = delete;
  TestXServer& operator=(const TestXServer&) = delete;

  bool Running() const { return pid_ > 0; }
  // The value of DISPLAY for it (":N").
  const std::string& DisplayName() const { return display_; }
  int Pid() const { return pid_; }

 private:
  int pid_ = -1;
  std::string display_;
};

}  // namespace qel::test
