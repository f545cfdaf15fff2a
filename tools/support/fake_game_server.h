#pragma once
// Loopback servers for the link's end-to-end tests. Both listen on 127.0.0.1 on a free port and
// are driven from the test's own thread: each Poll accepts a waiting client, reads what it sent
// and writes one chunk of what is waiting to go out. No threads.
//
// FakeGameServer speaks the game link's framing and scrambling from the server's side (through
// ServerWire, written on its own), cuts its output into chunks of chosen sizes or joins several
// frames into one write, and plays a script of awaited client messages and server actions:
//
//   server.Play({ServerStep::Await(3, 5), ServerStep::Await(1), ServerStep::LoginAnswer(2, block),
//                ServerStep::SwitchKeys(), ServerStep::AskKeepAlive(), ServerStep::Await(42, 1)});
//
// FakeStatusServer sends status packets ("@%#", u16 length, entries) whole or split.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/link_wire.h"

namespace qel::test {

// A non-blocking listening socket on a loopback address (127.x.y.z); port 0 takes a free port.
// -1 when the address or the port cannot be had.
int Loopback_Listen(const char* address, std::uint16_t port);
// The port a listening socket took.
std::uint16_t Loopback_Port(int listener);
// An accepted connection of a listening socket, or -1 when none waits.
int Loopback_Accept(int listener);

// One accepted client: reads into `in`, writes chunks of `out` (sizes cycling through `chunks`,
// empty: everything waiting at once).
class LoopbackConnection {
 public:
  explicit LoopbackConnection(int fd) : fd_(fd) {}
  ~LoopbackConnection() { Close(); }
  LoopbackConnection(const LoopbackConnection&) = delete;
  LoopbackConnection& operator=(const LoopbackConnection&) = delete;

  bool Open() const { return fd_ >= 0; }
  // Reads what arrived and writes one chunk; the peer's close or an error closes the connection.
  void Poll();
  void Close();

  std::string in;
  std::string out;
  std::vector<std::size_t> chunks;

 private:
  int fd_ = -1;
  std::size_t nextChunk_ = 0;
};

// One listening socket on 127.0.0.1 with at most one client.
class LoopbackListener {
 public:
  LoopbackListener();
  ~LoopbackListener();
  LoopbackListener(const LoopbackListener&) = delete;
  LoopbackListener& operator=(const LoopbackListener&) = delete;

  std::uint16_t Port() const { return port_; }
  bool HasClient() const { return client_ >= 0; }
  // True once a client connected and then went away (or was closed).
  bool ClientGone() const { return gone_; }
  // Accepts, reads into `in`, writes one chunk of `out`. Chunk sizes cycle through `chunks`
  // (empty: everything waiting at once).
  void Poll();
  void CloseClient();

  std::string in;
  std::string out;
  std::vector<std::size_t> chunks;

 private:
  int listen_ = -1;
  int client_ = -1;
  bool gone_ = false;
  std::size_t nextChunk_ = 0;
  std::uint16_t port_ = 0;
};

struct ServerStep {
  enum class Kind { Await, Send, SendRaw, LoginAnswer, SwitchKeys, Reseed, Close };
  Kind kind = Kind::Await;
  int category = -1, sub = -1;  // Await: the client message to wait for (sub -1 = any)
  std::int32_t code = 0;
  std::string payload;  // Send: payload; SendRaw: the bytes as they go on the wire
  std::uint8_t answer = 0;
  std::array<std::uint8_t, 10> keyBlock{};
  std::uint32_t seed = 0;

  static ServerStep Await(int category, int sub = -1);
  static ServerStep Send(std::int32_t code, std::string payload);
  static ServerStep SendRaw(std::string wire);
  static ServerStep LoginAnswer(std::uint8_t answer, const std::array<std::uint8_t, 10>& keyBlock);
  static ServerStep SwitchKeys();
  static ServerStep Reseed(std::uint32_t seed);
  static ServerStep AskKeepAlive();
  static ServerStep Close();
};

class FakeGameServer {
 public:
  FakeGameServer() = default;
  std::uint16_t Port() const { return net_.Port(); }
  bool HasClient() const { return net_.HasClient(); }
  bool ClientGone() const { return net_.ClientGone(); }

  // One pass: network, cutting of the client's frames, then the script as far as it can go.
  void Poll();

  // Sizes of the writes of the outgoing bytes, cycled (e.g. {1} sends byte by byte); empty
  // sends everything waiting at once, which joins frames.
  void SetChunks(std::vector<std::size_t> sizes) { net_.chunks = std::move(sizes); }
  // Runs these steps in order from the next poll on (after any steps still waiting).
  void Play(std::vector<ServerStep> steps);
  bool ScriptDone() const { return step_ >= script_.size(); }
  // Actions outside a script.
  void Do(const ServerStep& step);

  // Every message the client sent, category byte first, in order.
  const std::vector<std::string>& Received() const { return received_; }
  // The client sent something the server cannot cut into frames.
  bool BrokenInput() const { return broken_; }
  ServerWire& Wire() { return wire_; }

 private:
  LoopbackListener net_;
  ServerWire wire_;
  std::vector<std::string> received_;
  std::size_t awaited_ = 0;  // received messages already looked at by Await steps
  std::vector<ServerStep> script_;
  std::size_t step_ = 0;
  bool broken_ = false;
};

class FakeStatusServer {
 public:
  struct Entry {
    std::string name;
    std::int8_t state;
  };
  // A packet: "@%#", the u16 total length, then len8 name and state byte per entry.
  static std::string Packet(const std::vector<Entry>& entries);

  std::uint16_t Port() const { return net_.Port(); }
  bool HasClient() const { return net_.HasClient(); }
  void SetChunks(std::vector<std::size_t> sizes) { net_.chunks = std::move(sizes); }
  void Send(std::string_view bytes) { net_.out.append(bytes); }
  bool AllSent() const { return net_.out.empty(); }
  void Poll() { net_.Poll(); }
  void CloseClient() { net_.CloseClient(); }

 private:
  LoopbackListener net_;
};

}  // namespace qel::test
