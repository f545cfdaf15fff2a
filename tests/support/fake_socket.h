#pragma once
// A client socket driven by hand: the test connects it, delivers bytes, closes it from the peer's
// side and decides how much each write takes. Everything written is kept.
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <utility>

#include "platform/tcp_socket.h"

namespace qel::test {

class FakeSocket : public ClientSocket {
 public:
  // Open / Close / Send as the link sees them.
  void Open(const std::string& addr, std::uint16_t p) override {
    address = addr;
    port = p;
    active_ = true;
    ++opens;
  }
  void Close() override {
    const bool was = active_;
    active_ = connected_ = false;
    ++closes;
    if (was) Fire(OnDisconnect);
  }
  bool Active() const override { return active_; }
  bool IsConnected() const override { return connected_; }
  int Send(std::span<const std::uint8_t> data) override {
    ++sendCalls;
    if (!connected_) return 0;
    if (refuse) return -1;
    const std::size_t n = takeLimit < 0 ? data.size() : std::min(data.size(), static_cast<std::size_t>(takeLimit));
    written.append(reinterpret_cast<const char*>(data.data()), n);
    return static_cast<int>(n);
  }
  std::string Receive() override { return std::exchange(inbox_, std::string()); }
  void Poll() override {}

  // The peer's side.
  void MakeConnected() {
    active_ = connected_ = true;
    Fire(OnConnect);
  }
  void Deliver(std::string_view bytes) {
    inbox_.append(bytes);
    Fire(OnRead);
  }
  void PeerClose() {
    active_ = connected_ = false;
    Fire(OnDisconnect);
  }
  void RaiseError(SocketErrorKind kind, int code) { FireError(kind, code); }

  std::string address;
  std::uint16_t port = 0;
  int opens = 0, closes = 0, sendCalls = 0;
  int takeLimit = -1;  // most bytes one write takes; -1 = all
  bool refuse = false;  // writes report -1
  std::string written;

 private:
  bool active_ = false, connected_ = false;
  std::string inbox_;
};

}  // namespace qel::test
