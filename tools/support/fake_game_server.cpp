/*
 * Runs loopback TCP servers for tests without threads: a socket is read or written only inside a
 * Poll call, so a test has to keep polling for anything to move. Pump does the transfer for every
 * connection here, between a socket and plain `in` and `out` strings. FakeGameServer cuts messages
 * out of `in`, lets its script run until an Await step finds no match, and queues answers on
 * `out`. The script position and the count of messages already looked at persist between polls, so
 * a waiting step resumes where it stopped.
 */
#include "support/fake_game_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

namespace qel::test {

namespace {

// Reads everything waiting into `in` and writes one chunk of `out`; false once the peer closed or
// the socket failed.
bool Pump(int fd, std::string& in, std::string& out, const std::vector<std::size_t>& chunks, std::size_t& nextChunk) {
  char buf[4096];
  for (;;) {
    const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n > 0) {
      in.append(buf, static_cast<std::size_t>(n));
      continue;
    }
    // Only an empty socket or an interrupted call ends the reading normally; after EINTR the
    // remaining bytes wait for the next poll.
    if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) return false;
    break;
  }
  if (out.empty()) return true;
  std::size_t size = out.size();
  if (!chunks.empty()) {
    // The floor of 1 keeps a chunk size of 0 from stalling the output: with chunks {3, 0} and 5
    // bytes waiting, three polls offer 3, 1 and 1 bytes.
    size = std::min(size, std::max<std::size_t>(1, chunks[nextChunk % chunks.size()]));
    ++nextChunk;
  }
  // MSG_NOSIGNAL turns a write to a closed peer into an error instead of a SIGPIPE that would end
  // the test process. Bytes not accepted stay at the front of `out`.
  const ssize_t n = ::send(fd, out.data(), size, MSG_NOSIGNAL);
  if (n > 0) out.erase(0, static_cast<std::size_t>(n));
  return true;
}

}  // namespace

int Loopback_Listen(const char* address, std::uint16_t port) {
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_port = htons(port);
  if (::inet_pton(AF_INET, address, &sa.sin_addr) != 1 || (ntohl(sa.sin_addr.s_addr) >> 24) != 127) return -1;
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  // A fixed port may still have old connections in TIME_WAIT from an earlier run, which would make
  // bind fail without this option.
  if (port != 0) {
    const int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  }
  if (::bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0 || ::listen(fd, 16) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

std::uint16_t Loopback_Port(int listener) {
  sockaddr_in sa{};
  socklen_t len = sizeof sa;
  if (::getsockname(listener, reinterpret_cast<sockaddr*>(&sa), &len) != 0) return 0;
  return ntohs(sa.sin_port);
}

int Loopback_Accept(int listener) {
  const int fd = ::accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
  if (fd < 0) return -1;
  // Without TCP_NODELAY the kernel may hold back small writes and merge them, blurring the chunk
  // sizes a test chose.
  int one = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  return fd;
}

void LoopbackConnection::Poll() {
  if (fd_ >= 0 && !Pump(fd_, in, out, chunks, nextChunk_)) Close();
}

void LoopbackConnection::Close() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
}

LoopbackListener::LoopbackListener() {
  listen_ = Loopback_Listen("127.0.0.1", 0);
  if (listen_ < 0) throw std::runtime_error("loopback server: cannot listen");
  port_ = Loopback_Port(listen_);
}

LoopbackListener::~LoopbackListener() {
  if (client_ >= 0) ::close(client_);
  if (listen_ >= 0) ::close(listen_);
}

void LoopbackListener::CloseClient() {
  if (client_ < 0) return;
  ::close(client_);
  client_ = -1;
  // Keeps Poll from accepting again, so a listener serves one client in its lifetime.
  gone_ = true;
}

void LoopbackListener::Poll() {
  if (client_ < 0 && !gone_) client_ = Loopback_Accept(listen_);
  if (client_ >= 0 && !Pump(client_, in, out, chunks, nextChunk_)) CloseClient();
}

ServerStep ServerStep::Await(int category, int sub) {
  ServerStep s;
  s.kind = Kind::Await;
  s.category = category;
  s.sub = sub;
  return s;
}

ServerStep ServerStep::Send(std::int32_t code, std::string payload) {
  ServerStep s;
  s.kind = Kind::Send;
  s.code = code;
  s.payload = std::move(payload);
  return s;
}

ServerStep ServerStep::SendRaw(std::string wire) {
  ServerStep s;
  s.kind = Kind::SendRaw;
  s.payload = std::move(wire);
  return s;
}

ServerStep ServerStep::LoginAnswer(std::uint8_t answer, const std::array<std::uint8_t, 10>& keyBlock) {
  ServerStep s;
  s.kind = Kind::LoginAnswer;
  s.answer = answer;
  s.keyBlock = keyBlock;
  return s;
}

ServerStep ServerStep::SwitchKeys() {
  ServerStep s;
  s.kind = Kind::SwitchKeys;
  return s;
}

ServerStep ServerStep::Reseed(std::uint32_t seed) {
  ServerStep s;
  s.kind = Kind::Reseed;
  s.seed = seed;
  return s;
}

ServerStep ServerStep::AskKeepAlive() { return Send(46, std::string(1, '\x01')); }

ServerStep ServerStep::Close() {
  ServerStep s;
  s.kind = Kind::Close;
  return s;
}

void FakeGameServer::Play(std::vector<ServerStep> steps) {
  for (auto& s : steps) script_.push_back(std::move(s));
}

void FakeGameServer::Do(const ServerStep& step) {
  switch (step.kind) {
    case ServerStep::Kind::Await: break;
    case ServerStep::Kind::Send: net_.out += wire_.Encode(step.code, step.payload); break;
    case ServerStep::Kind::SendRaw: net_.out += step.payload; break;
    case ServerStep::Kind::LoginAnswer: net_.out += wire_.LoginAnswer(step.answer, step.keyBlock); break;
    case ServerStep::Kind::SwitchKeys: net_.out += wire_.SwitchKeys(); break;
    case ServerStep::Kind::Reseed: net_.out += wire_.Reseed(step.seed); break;
    // Acts at once, unlike the cases above, which only queue bytes for a later write.
    case ServerStep::Kind::Close: net_.CloseClient(); break;
  }
}

void FakeGameServer::Poll() {
  net_.Poll();
  if (!broken_ && !wire_.CutClientFrames(net_.in, received_)) broken_ = true;
  while (step_ < script_.size()) {
    const ServerStep& s = script_[step_];
    if (s.kind == ServerStep::Kind::Await) {
      bool found = false;
      while (awaited_ < received_.size() && !found) {
        // The cursor moves past messages that do not match too: after 3/5, 7, 1 arrive, Await(3,
        // 5) then Await(1) both succeed and 7 is skipped for good.
        const std::string& m = received_[awaited_++];
        found = static_cast<std::uint8_t>(m[0]) == s.category &&
                (s.sub < 0 || (m.size() > 1 && static_cast<std::uint8_t>(m[1]) == s.sub));
      }
      // step_ stays on this Await, so the next poll tries it again on newer messages only.
      if (!found) break;
    } else {
      Do(s);
    }
    ++step_;
  }
  net_.Poll();  // what the script queued goes out in this pass
}

std::string FakeStatusServer::Packet(const std::vector<Entry>& entries) {
  std::string body;
  for (const auto& e : entries) {
    body.push_back(static_cast<char>(e.name.size()));
    body += e.name;
    body.push_back(static_cast<char>(e.state));
  }
  // The length counts the 5 header bytes: one entry named "abc" makes a 5-byte body, so total is
  // 10, sent low byte first as 0A 00.
  const std::size_t total = body.size() + 5;
  std::string packet = "@%#";
  packet.push_back(static_cast<char>(total & 0xFF));
  packet.push_back(static_cast<char>(total >> 8));
  return packet + body;
}

}  // namespace qel::test
