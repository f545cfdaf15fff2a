/*
 * Answers one FTP client at a time from files held in memory, on a thread that the constructor
 * starts and the destructor joins. Serve accepts a control connection and hands it to Session,
 * which cuts the incoming bytes into command lines and replies to them in turn. A listing or
 * download needs a PASV first, because that opens the listener on which its data connection is
 * accepted. The command log and the stall table are shared with the caller's thread under mutex_,
 * and the control loops poll in 50 ms steps so that stop_ is noticed.
 */
#include "support/loopback_ftp_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace qel::test {

namespace {

int ListenLoopback(int& port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) throw std::runtime_error("socket");
  const int one = 1;
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port, which getsockname reads back below, so servers
  // running side by side don't collide.
  addr.sin_port = 0;
  if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd, 4) != 0) {
    close(fd);
    throw std::runtime_error("bind");
  }
  socklen_t len = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  port = ntohs(addr.sin_port);
  return fd;
}

// Waits up to five seconds for a connection.
int AcceptWithin(int listener, int ms) {
  pollfd p{listener, POLLIN, 0};
  if (poll(&p, 1, ms) <= 0) return -1;
  return accept(listener, nullptr, nullptr);
}

// send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a connection closed by
// the client into an error return instead of a SIGPIPE that would end the process; the rest is
// then dropped silently.
void SendAll(int fd, const std::string& data) {
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = send(fd, data.data() + done, data.size() - done, MSG_NOSIGNAL);
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

}  // namespace

LoopbackFtpServer::LoopbackFtpServer(std::map<std::string, std::string> files, std::string user, std::string password)
    : files_(std::move(files)), user_(std::move(user)), password_(std::move(password)) {
  // Listening starts before the thread does, so Port() is valid once the constructor returns and
  // an early client waits in the backlog.
  listener_ = ListenLoopback(port_);
  thread_ = std::thread([this] { Serve(); });
}

LoopbackFtpServer::~LoopbackFtpServer() {
  stop_ = true;
  // The join comes before the close because Serve still polls listener_ until it sees stop_. It
  // can take up to five seconds if a transfer is waiting for its data connection.
  if (thread_.joinable()) thread_.join();
  close(listener_);
}

// The name must be written as in files_, without a leading '/', since RETR strips one before the
// lookup. A count beyond the file's size sends the whole file and still holds.
void LoopbackFtpServer::StallAfter(const std::string& name, std::size_t bytes) {
  std::lock_guard<std::mutex> lock(mutex_);
  stalls_[name] = bytes;
}

std::vector<std::string> LoopbackFtpServer::Commands() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return commands_;
}

void LoopbackFtpServer::Serve() {
  while (!stop_) {
    const int control = AcceptWithin(listener_, 50);
    if (control < 0) continue;
    Session(control);
    close(control);
  }
}

void LoopbackFtpServer::Session(int control) {
  SendAll(control, "220 ready\r\n");
  std::string buffer;
  bool userOk = false, loggedIn = false;
  int passive = -1;
  while (!stop_) {
    pollfd p{control, POLLIN, 0};
    if (poll(&p, 1, 50) <= 0) continue;
    char chunk[512];
    const ssize_t n = recv(control, chunk, sizeof chunk, 0);
    if (n <= 0) break;
    buffer.append(chunk, static_cast<std::size_t>(n));
    std::size_t eol;
    // TCP keeps no line borders: one recv may bring half a command or several, so full lines are
    // taken out and the remainder stays in buffer.
    while ((eol = buffer.find("\r\n")) != std::string::npos) {
      const std::string line = buffer.substr(0, eol);
      buffer.erase(0, eol + 2);
      const auto space = line.find(' ');
      const std::string verb = line.substr(0, space);
      const std::string arg = space == std::string::npos ? "" : line.substr(space + 1);
      {
        std::lock_guard<std::mutex> lock(mutex_);
        commands_.push_back(verb == "PASS" ? "PASS ***" : line);
      }
      std::string name = arg;
      if (!name.empty() && name.front() == '/') name.erase(0, 1);
      if (verb == "USER") {
        userOk = arg == user_;
        SendAll(control, "331 password please\r\n");
      } else if (verb == "PASS") {
        loggedIn = userOk && arg == password_;
        SendAll(control, loggedIn ? "230 logged in\r\n" : "530 login incorrect\r\n");
      } else if (verb == "QUIT") {
        SendAll(control, "221 bye\r\n");
        return;
      } else if (!loggedIn) {
        SendAll(control, "530 not logged in\r\n");
      } else if (verb == "PWD") {
        SendAll(control, "257 \"/\"\r\n");
      } else if (verb == "CWD") {
        SendAll(control, "250 ok\r\n");
      } else if (verb == "TYPE") {
        SendAll(control, "200 ok\r\n");
      } else if (verb == "SIZE") {
        // files_ is read without the lock because nothing changes it after construction.
        auto it = files_.find(name);
        SendAll(control, it == files_.end() ? "550 no such file\r\n" : "213 " + std::to_string(it->second.size()) + "\r\n");
      } else if (verb == "PASV") {
        int dataPort = 0;
        if (passive >= 0) close(passive);
        passive = ListenLoopback(dataPort);
        // The port goes out as two decimal bytes, high one first: 50000 becomes 195,80, as 195 *
        // 256 + 80 = 50000.
        SendAll(control, "227 Entering Passive Mode (127,0,0,1," + std::to_string(dataPort / 256) + "," +
                             std::to_string(dataPort % 256) + ")\r\n");
      } else if ((verb == "NLST" || verb == "RETR") && passive >= 0) {
        std::string payload;
        bool found = true;
        if (verb == "NLST") {
          for (const auto& [file, content] : files_) payload += file + "\r\n";
        } else {
          auto it = files_.find(name);
          found = it != files_.end();
          if (found) payload = it->second;
        }
        if (!found) {
          SendAll(control, "550 no such file\r\n");
        } else {
          SendAll(control, verb == "RETR" ? "150 Opening BINARY mode data connection (" + std::to_string(payload.size()) + " bytes)\r\n"
                                          : "150 Here comes the listing\r\n");
          const int data = AcceptWithin(passive, 5000);
          std::optional<std::size_t> stall;
          {
            std::lock_guard<std::mutex> lock(mutex_);
            if (auto it = stalls_.find(name); verb == "RETR" && it != stalls_.end()) stall = it->second;
          }
          if (data >= 0 && stall) {
            SendAll(data, payload.substr(0, std::min(*stall, payload.size())));
            // Set only after the first bytes are sent, so a caller that sees Stalling() knows the
            // transfer has reached its hold.
            stalling_ = true;
            // Nothing more is sent until the client hangs up the data connection or speaks.
            for (;;) {
              pollfd p[2] = {{data, POLLIN, 0}, {control, POLLIN, 0}};
              if (stop_ || (poll(p, 2, 50) > 0 && (p[0].revents || p[1].revents))) break;
            }
            // A held transfer ends without a 226 reply. A command that broke the hold is still
            // unread and is handled by the outer loop.
            close(data);
          } else {
            if (data >= 0) {
              SendAll(data, payload);
              close(data);
            }
            SendAll(control, "226 done\r\n");
          }
        }
        // A passive listener serves one transfer; the next NLST or RETR needs a new PASV or gets
        // the 502 below.
        close(passive);
        passive = -1;
      } else {
        SendAll(control, "502 not implemented\r\n");
      }
    }
  }
  if (passive >= 0) close(passive);
}

}  // namespace qel::test
