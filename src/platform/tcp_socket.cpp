/*
 * Drives client TCP connections without blocking, by polling each registered socket and turning
 * what it finds into handler calls. Open starts a connection or stores its failure, and later Poll
 * calls report the outcome, gather incoming bytes in an inbox for Receive, and signal when a
 * blocked Send may be tried again. Handlers may close, reopen or free the socket they are called
 * from, so state is settled before an event fires and a shared flag tells whether the object still
 * exists afterwards.
 */
#include "platform/tcp_socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <utility>
#include <vector>

namespace qel {

namespace {

// Every live socket. Never freed: a socket owned by a static of another file may be freed at the
// program's end after this file's statics, and its destructor still takes itself out of the list.
std::vector<ClientSocket*>& Registry() {
  static auto* const sockets = new std::vector<ClientSocket*>;
  return *sockets;
}

// These codes close the socket and are reported as a Disconnect error; other read errors are
// reported as Receive and leave it open.
bool IsLinkGone(int err) {
  return err == ECONNRESET || err == EPIPE || err == ETIMEDOUT || err == ENOTCONN || err == ECONNABORTED ||
         err == EHOSTUNREACH || err == ENETUNREACH || err == ENETRESET;
}

}  // namespace

ClientSocket::ClientSocket() : alive_(std::make_shared<bool>(true)) { Registry().push_back(this); }

ClientSocket::~ClientSocket() {
  *alive_ = false;
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

void ClientSocket::PollAll() {
  // Handlers can add or remove sockets, which would invalidate a loop over the registry itself.
  // Each pointer of the copy is looked up again before use, because an earlier handler may have
  // freed that socket.
  const std::vector<ClientSocket*> snapshot = Registry();
  for (ClientSocket* s : snapshot) {
    const auto& r = Registry();
    if (std::find(r.begin(), r.end(), s) != r.end()) s->Poll();
  }
}

bool ClientSocket::Fire(const Handler& handler) {
  // This copy keeps the flag readable after the handler has freed the object; the destructor sets
  // it to false. Callers must not touch members once false comes back.
  std::shared_ptr<bool> alive = alive_;
  if (handler) {
    Handler copy = handler;  // the handler may replace itself
    copy();
  }
  return *alive;
}

bool ClientSocket::FireError(SocketErrorKind kind, int code) {
  std::shared_ptr<bool> alive = alive_;
  if (OnError) {
    ErrorHandler copy = OnError;
    int c = code;
    copy(kind, c);  // a code left non-zero raises nothing here
  }
  return *alive;
}

TcpSocket::~TcpSocket() { CloseQuietly(); }

void TcpSocket::CloseQuietly() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  state_ = State::Closed;
  wantWrite_ = false;
  peerClosed_ = false;
  inbox_.clear();
}

void TcpSocket::Open(const std::string& address, std::uint16_t port) {
  if (Active()) Close();
  pendingError_ = 0;
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_port = htons(port);
  // A failure here is stored for the next Poll, so no handler runs inside Open on this path.
  if (inet_pton(AF_INET, address.c_str(), &sa.sin_addr) != 1) {
    state_ = State::Failed;
    pendingKind_ = SocketErrorKind::Lookup;
    pendingError_ = EINVAL;
    return;
  }
  fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd_ < 0) {
    state_ = State::Failed;
    pendingKind_ = SocketErrorKind::Connect;
    pendingError_ = errno;
    return;
  }
  int one = 1;
  ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  state_ = State::Connecting;
  // EINPROGRESS is the usual result of a non-blocking connect. An immediate success stays in
  // Connecting too, and the next Poll reports it.
  if (::connect(fd_, reinterpret_cast<const sockaddr*>(&sa), sizeof sa) != 0 && errno != EINPROGRESS) {
    pendingKind_ = SocketErrorKind::Connect;
    pendingError_ = errno;
    ::close(fd_);
    fd_ = -1;
    state_ = State::Failed;
  }
}

void TcpSocket::Close() {
  // Noted first because CloseQuietly resets fd_. After a failed Open there is no descriptor, so
  // the stored error is dropped and no disconnect event fires.
  const bool wasOpen = fd_ >= 0;
  CloseQuietly();
  pendingError_ = 0;
  if (wasOpen) Fire(OnDisconnect);
}

void TcpSocket::Broken(int code) {
  // Closing comes before the event so that a handler which calls Open again keeps its new
  // connection.
  CloseQuietly();
  FireError(SocketErrorKind::Disconnect, code);
}

int TcpSocket::Send(std::span<const std::uint8_t> data) {
  if (state_ != State::Connected) return 0;
  if (data.empty()) return 0;
  for (;;) {
    // MSG_NOSIGNAL turns a write to a broken connection into EPIPE instead of a SIGPIPE that could
    // end the process.
    const ssize_t n = ::send(fd_, data.data(), data.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    // The count may be less than data.size(); the rest is not queued, so the caller has to send it
    // again.
    if (n >= 0) return static_cast<int>(std::min<ssize_t>(n, INT32_MAX));
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      wantWrite_ = true;
      return -1;
    }
    FireError(SocketErrorKind::Send, errno);
    return -1;
  }
}

std::string TcpSocket::Receive() { return std::exchange(inbox_, std::string()); }

void TcpSocket::Poll() {
  if (state_ == State::Failed) {
    // Code and state are reset before the event, since the handler may call Open and set both
    // anew.
    const int code = pendingError_;
    pendingError_ = 0;
    state_ = State::Closed;
    FireError(pendingKind_, code);
    return;
  }
  if (fd_ < 0) return;

  pollfd p{fd_, 0, 0};
  // A finished connect shows as writable. Once connected, POLLOUT is asked for only after a
  // blocked Send, as an idle socket is nearly always writable.
  p.events = state_ == State::Connecting ? POLLOUT : static_cast<short>(POLLIN | (wantWrite_ ? POLLOUT : 0));
  if (::poll(&p, 1, 0) <= 0) return;

  if (state_ == State::Connecting) {
    int err = 0;
    socklen_t len = sizeof err;
    if (::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &err, &len) != 0) err = errno;
    if (err != 0) {
      CloseQuietly();
      FireError(SocketErrorKind::Connect, err);
      return;
    }
    state_ = State::Connected;
    Fire(OnConnect);
    return;
  }

  if (p.revents & (POLLIN | POLLHUP | POLLERR)) {
    char buf[16 * 1024];
    int readError = 0;
    // Bytes not yet taken by Receive count towards the limit: with 60 KiB waiting, at most 4 KiB
    // more is read.
    while (inbox_.size() < kReadPerPoll) {
      const std::size_t want = std::min(sizeof buf, kReadPerPoll - inbox_.size());
      const ssize_t n = ::recv(fd_, buf, want, MSG_DONTWAIT);
      if (n > 0) {
        inbox_.append(buf, static_cast<std::size_t>(n));
        continue;
      }
      if (n == 0) {
        peerClosed_ = true;
        break;
      }
      if (errno == EINTR) continue;
      if (errno != EAGAIN && errno != EWOULDBLOCK) readError = errno;
      break;
    }
    // Bytes that arrived ahead of a close or an error are delivered before it is reported.
    if (!inbox_.empty()) {
      if (!Fire(OnRead)) return;
      if (fd_ < 0) return;  // the handler closed the socket
    }
    if (peerClosed_) {
      CloseQuietly();
      Fire(OnDisconnect);
      return;
    }
    if (readError != 0) {
      if (IsLinkGone(readError)) {
        Broken(readError);
      } else {
        FireError(SocketErrorKind::Receive, readError);
      }
      return;
    }
  }
  if (fd_ >= 0 && wantWrite_ && (p.revents & POLLOUT)) {
    // Cleared before the event so that a Send in the handler that blocks again can set it anew.
    wantWrite_ = false;
    Fire(OnWrite);
  }
}

}  // namespace qel
