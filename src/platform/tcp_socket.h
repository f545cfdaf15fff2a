#pragma once
// Client sockets. The game connection and the server-status client talk TCP through a
// non-blocking socket that the main loop polls once per pass; what happened since the last poll
// arrives as events on the main thread, in the order connect, read, write, disconnect, error.
// Socket errors never raise: they reach the error event with a code the handler may clear.
// Tests replace the socket with their own `ClientSocket`.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

namespace qel {

// The kind of a socket error, as the error event reports it.
enum class SocketErrorKind { General, Send, Receive, Connect, Disconnect, Accept, Lookup };

class ClientSocket {
 public:
  using Handler = std::function<void()>;
  // (kind, error code): the handler may set the code to 0; nothing is raised either way.
  using ErrorHandler = std::function<void(SocketErrorKind, int&)>;

  ClientSocket();
  virtual ~ClientSocket();
  ClientSocket(const ClientSocket&) = delete;
  ClientSocket& operator=(const ClientSocket&) = delete;

  Handler OnConnect;
  Handler OnDisconnect;
  Handler OnRead;   // bytes are ready: take them with Receive
  Handler OnWrite;  // the socket can take bytes again after a write that would have blocked
  ErrorHandler OnError;

  // Starts connecting to a dotted IPv4 address (no name look-up) and returns at once; the outcome
  // arrives as the connect event or as an error event. An open socket is closed first.
  virtual void Open(const std::string& address, std::uint16_t port) = 0;
  // Closes the socket. When it was open (connecting or connected) the disconnect event fires at
  // once, before Close returns.
  virtual void Close() = 0;
  // Open and not yet closed.
  virtual bool Active() const = 0;
  virtual bool IsConnected() const = 0;
  // Hands bytes to the socket: the number taken; 0 when the socket is not connected; -1 when it
  // took nothing (it would block, or the write failed, in which case the error event has fired).
  virtual int Send(std::span<const std::uint8_t> data) = 0;
  // Takes every received byte that is ready (empty when none).
  virtual std::string Receive() = 0;
  // Looks at the socket once and fires the events of what happened.
  virtual void Poll() = 0;

  // Polls every socket that exists, once; the main loop calls it once per pass. Sockets made or
  // freed by an event during the pass are handled safely.
  static void PollAll();

 protected:
  // Calls an event handler; false when the socket was freed by the handler.
  bool Fire(const Handler& handler);
  bool FireError(SocketErrorKind kind, int code);

 private:
  std::shared_ptr<bool> alive_;
};

// The platform's socket: POSIX TCP in non-blocking mode.
class TcpSocket final : public ClientSocket {
 public:
  TcpSocket() = default;
  ~TcpSocket() override;

  void Open(const std::string& address, std::uint16_t port) override;
  void Close() override;
  bool Active() const override { return state_ != State::Closed; }
  bool IsConnected() const override { return state_ == State::Connected; }
  int Send(std::span<const std::uint8_t> data) override;
  std::string Receive() override;
  void Poll() override;

  // Most bytes taken from the system in one poll, so that an endless stream cannot stall the
  // loop or fill memory between two reads.
  static constexpr std::size_t kReadPerPoll = 64 * 1024;

 private:
  enum class State { Closed, Failed, Connecting, Connected };
  void CloseQuietly();
  // The link broke under us: report it as an error of the disconnect kind and close.
  void Broken(int code);

  int fd_ = -1;
  State state_ = State::Closed;
  int pendingError_ = 0;  // an error of Open that the next poll reports
  SocketErrorKind pendingKind_ = SocketErrorKind::General;
  bool wantWrite_ = false;
  bool peerClosed_ = false;
  std::string inbox_;
};

}  // namespace qel
