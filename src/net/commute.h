#pragma once
// The game connection: the client's one link to the game server. It owns the socket, the receive
// buffer and queue, the send queues with their pacing and the frame layer's keys. All of it runs
// on the main thread: the socket is polled once per loop pass, the tick drains the receive queue
// and pumps the send queues.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "net/net_frame.h"
#include "net/recv_queue.h"
#include "platform/tcp_socket.h"

namespace qel {

class Twb_Commute {
 public:
  // A null socket makes the platform's TCP socket; tests hand in their own.
  explicit Twb_Commute(std::unique_ptr<ClientSocket> socket = nullptr);
  ~Twb_Commute();
  Twb_Commute(const Twb_Commute&) = delete;
  Twb_Commute& operator=(const Twb_Commute&) = delete;

  // Starts connecting to a dotted IPv4 address; the outcome arrives as the connect or error event.
  void Connect(const std::string& address, std::uint16_t port);
  // Replace the default connect, disconnect and error handlers (which only keep Connected up to
  // date and clear error codes). The read handler stays with the link.
  void SetOnConnect(ClientSocket::Handler handler);
  void SetOnDisconnect(ClientSocket::Handler handler);
  void SetOnError(ClientSocket::ErrorHandler handler);
  void SetOnConnected(ClientSocket::Handler handler) { SetOnConnect(std::move(handler)); }
  void SetOnDisconnected(ClientSocket::Handler handler) { SetOnDisconnect(std::move(handler)); }

  // True after the connect event, false after the disconnect event; the game shell's handlers
  // keep it once they have replaced the default ones.
  bool Connected = false;

  // Queues a built message (category byte, sub-code byte, fields); an immediate category leaves
  // at once with everything queued before it. A message shorter than 2 bytes raises RangeError.
  void SendMsg(std::string_view message);
  // The per-tick step of the chat and main queues, then the write of what is left.
  void Pump();
  void SendPending();
  // Writes the whole output buffer now; a failed write discards the rest.
  void Flush();
  // Flushes when connected, then closes the socket (the disconnect event fires).
  void Disconnect();
  const std::string& ServerAddress() const { return serverAddress_; }

  // The socket's read event: takes the bytes and cuts whole frames into the receive queue. A
  // stream that cannot be followed closes the link as broken.
  void SocketRead();
  void ParseFrames();
  TRecvQueue& RecvQueue() { return recvQueue_; }

  // The frame of an outgoing message, unscrambled (category c, body b = the message without c).
  std::string MakeFrame(std::uint8_t category, std::string_view body) const {
    return frames_.MakeFrame(category, body);
  }
  void ApplyKeyBlock(std::string_view block) { frames_.ApplyKeyBlock(block); }
  // The key block at the front of the text; with switchNow the new receive key and the code
  // mapping act at once instead of waiting for the server's switch.
  void SetupKeys(std::string_view text, bool switchNow);
  void ReseedCodeTable(std::string_view payload) { frames_.ReseedCodeTable(payload); }
  std::int64_t CheckValue(int n) const { return frames_.CheckValue(n); }
  std::int32_t MapCode(std::int32_t value) const { return frames_.MapCode(value); }
  const TFrameCodec& Frames() const { return frames_; }

  // Looks at the socket once (the main loop may instead poll every socket at once).
  void PollSocket() { socket_->Poll(); }
  ClientSocket& Socket() { return *socket_; }

  // What the queues hold, oldest first.
  const std::deque<std::string>& ChatQueue() const { return chatQueue_; }
  const std::deque<std::string>& MainQueue() const { return mainQueue_; }
  const std::string& OutputBuffer() const { return output_; }
  int BurstCount() const { return burstCount_; }
  std::uint32_t LastSend() const { return lastSend_; }
  int BurstLimit() const { return burstLimit_; }

  // Sees every message SendMsg accepts, before it is queued (tests record what the senders build).
  using SendTap = std::function<void(const std::string&)>;
  void SetSendTap(SendTap tap) { sendTap_ = std::move(tap); }

  static bool IsImmediate(std::uint8_t category);
  static bool IsExempt(std::uint8_t category);

  // Most bytes a partial frame may hold in the receive buffer, and most bytes waiting for the
  // socket; more means the peer does not follow the protocol.
  static constexpr std::size_t kMaxReceiveBuffer = 256 * 1024;
  static constexpr std::size_t kMaxOutputBuffer = 8u << 20;

 private:
  void InstallDefaultHandlers();
  // Frames, scrambles and appends a message to the output buffer; the message is wiped.
  void MoveToOutput(std::string& message);
  // One write of the whole output buffer; the bytes taken, or -1.
  int WriteOnce();
  void BreakLink();

  std::unique_ptr<ClientSocket> socket_;
  std::string serverAddress_;
  std::string recvBuffer_;
  TRecvQueue recvQueue_;
  std::string output_;
  std::deque<std::string> chatQueue_;
  std::deque<std::string> mainQueue_;
  int burstCount_ = 0;
  std::uint32_t lastSend_ = 0;
  int burstLimit_ = 6;
  TFrameCodec frames_;
  SendTap sendTap_;
};

// The one game connection; created by the game manager, null until then.
extern Twb_Commute* g_Commute;

}  // namespace qel
