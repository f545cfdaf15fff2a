#pragma once
// A small FTP server on 127.0.0.1, run on its own thread (the client blocks in its transfers), for
// the updater's end-to-end tests and the practice update server of demo installs: USER, PASS, PWD,
// CWD, TYPE, SIZE, PASV (EPSV is refused), NLST, RETR and QUIT, one client at a time, files from
// memory.
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qel::test {

class LoopbackFtpServer {
 public:
  // Files are fixed before the server starts; the login needs this user and password.
  LoopbackFtpServer(std::map<std::string, std::string> files, std::string user, std::string password);
  ~LoopbackFtpServer();
  LoopbackFtpServer(const LoopbackFtpServer&) = delete;
  LoopbackFtpServer& operator=(const LoopbackFtpServer&) = delete;

  int Port() const { return port_; }
  // From now on a transfer of the file sends only its first bytes and then holds the data
  // connection open without sending, until the client hangs up or sends a command.
  void StallAfter(const std::string& name, std::size_t bytes);
  // True once a transfer has begun to hold.
  bool Stalling() const { return stalling_; }
  // Every command received, with the argument of PASS replaced by "***".
  std::vector<std::string> Commands() const;

 private:
  void Serve();
  void Session(int control);

  std::map<std::string, std::string> files_;
  std::string user_, password_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<bool> stalling_{false};
  std::map<std::string, std::size_t> stalls_;  // guarded by mutex_
  mutable std::mutex mutex_;
  std::vector<std::string> commands_;
  std::thread thread_;
};

}  // namespace qel::test
