#include "net/commute.h"

#include <openssl/crypto.h>

#include <algorithm>

#include "common/errors.h"
#include "common/game_clock.h"
#include "common/trace.h"

namespace qel {

Twb_Commute* g_Commute = nullptr;

namespace {

constexpr std::uint8_t kChatCategory = 2;
constexpr std::uint8_t kMoveCategory = 4;
constexpr int kMoveBurstLimit = 20;
constexpr std::uint32_t kBurstPause = 1000;

std::span<const std::uint8_t> Span(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// Messages may hold a password: bytes the link is done with are wiped before they are freed.
void Wipe(std::string& s) {
  if (!s.empty()) OPENSSL_cleanse(s.data(), s.size());
  s.clear();
}

// Removes the first n bytes, wiping the old storage.
void WipeFront(std::string& s, std::size_t n) {
  if (n >= s.size()) {
    Wipe(s);
    return;
  }
  std::string rest = s.substr(n);
  Wipe(s);
  s.swap(rest);
}

}  // namespace

bool Twb_Commute::IsImmediate(std::uint8_t category) {
  switch (category) {
    case 3: case 4: case 6: case 7: case 12: case 19: case 23: case 35: case 41: case 42:
    case 50: case 52: case 53: case 54:
      return true;
    default:
      return false;
  }
}

bool Twb_Commute::IsExempt(std::uint8_t category) { return category != kMoveCategory && IsImmediate(category); }

Twb_Commute::Twb_Commute(std::unique_ptr<ClientSocket> socket)
    : socket_(socket ? std::move(socket) : std::make_unique<TcpSocket>()) {
  InstallDefaultHandlers();
}

Twb_Commute::~Twb_Commute() {
  // Freed only at the end of the run: nobody listens any more.
  socket_->OnConnect = nullptr;
  socket_->OnDisconnect = nullptr;
  socket_->OnRead = nullptr;
  socket_->OnError = nullptr;
}

void Twb_Commute::InstallDefaultHandlers() {
  socket_->OnConnect = [this] { Connected = true; };
  socket_->OnDisconnect = [this] { Connected = false; };
  socket_->OnError = [](SocketErrorKind, int& code) { code = 0; };
  socket_->OnRead = [this] { SocketRead(); };
}

void Twb_Commute::Connect(const std::string& address, std::uint16_t port) {
  serverAddress_ = address;
  socket_->Open(address, port);
}

void Twb_Commute::SetOnConnect(ClientSocket::Handler handler) { socket_->OnConnect = std::move(handler); }
void Twb_Commute::SetOnDisconnect(ClientSocket::Handler handler) { socket_->OnDisconnect = std::move(handler); }
void Twb_Commute::SetOnError(ClientSocket::ErrorHandler handler) { socket_->OnError = std::move(handler); }

// ---- receiving ----

void Twb_Commute::SocketRead() {
  recvBuffer_ += socket_->Receive();
  ParseFrames();
}

void Twb_Commute::ParseFrames() {
  const auto result = frames_.ParseFrames(recvBuffer_, recvQueue_);
  if (result == TFrameCodec::ParseResult::Broken || recvBuffer_.size() > kMaxReceiveBuffer) {
    Trace_Log("game link: broken frame, closing", 1);
    BreakLink();
  }
}

void Twb_Commute::BreakLink() {
  recvBuffer_.clear();
  if (socket_->Active()) socket_->Close();
}

void Twb_Commute::SetupKeys(std::string_view text, bool switchNow) {
  frames_.ApplyKeyBlock(text);
  if (switchNow) {
    frames_.keys.receiveKey = frames_.keys.pendingReceiveKey;
    frames_.codes.mapping = true;
  }
}

// ---- sending ----

void Twb_Commute::MoveToOutput(std::string& message) {
  std::string frame = frames_.MakeFrame(static_cast<std::uint8_t>(message[0]),
                                        std::string_view(message).substr(1));
  if (output_.size() + frame.size() > kMaxOutputBuffer) {
    // The server has stopped taking bytes (or the link is long gone): drop the message rather
    // than grow without end, and give up a link that no longer moves.
    Trace_Log("game link: output buffer full, message dropped", 1);
    if (socket_->IsConnected()) BreakLink();
    Wipe(frame);
    Wipe(message);
    return;
  }
  TFrameCodec::Scramble(frame, frames_.keys.sendKey);
  output_ += frame;
  Wipe(frame);
  Wipe(message);
}

int Twb_Commute::WriteOnce() {
  const int taken = socket_->Send(Span(output_));
  if (taken < 0) return -1;
  WipeFront(output_, static_cast<std::size_t>(taken));
  return taken;
}

void Twb_Commute::SendMsg(std::string_view message) {
  if (message.size() < 2) throw RangeError("message shorter than 2 bytes");
  std::string msg(message);
  if (sendTap_) sendTap_(msg);
  const auto category = static_cast<std::uint8_t>(msg[0]);
  if (category == kChatCategory) {
    chatQueue_.push_back(std::move(msg));
  } else {
    mainQueue_.push_back(std::move(msg));
  }
  if (!IsImmediate(category)) return;
  while (!mainQueue_.empty()) {
    std::string next = std::move(mainQueue_.front());
    mainQueue_.pop_front();
    MoveToOutput(next);  // a frame too long raises here: that message is lost, the rest stays
  }
  if (!output_.empty() && Connected) WriteOnce();
}

void Twb_Commute::Pump() {
  // Chat: one message per tick, no burst limit.
  if (!chatQueue_.empty()) {
    std::string next = std::move(chatQueue_.front());
    chatQueue_.pop_front();
    MoveToOutput(next);
    if (!output_.empty() && Connected && WriteOnce() < 0) return;
  }
  if (mainQueue_.empty()) return;
  const auto category = static_cast<std::uint8_t>(mainQueue_.front()[0]);
  const std::uint32_t now = GameClock::Now();
  const int limit = category == kMoveCategory ? kMoveBurstLimit : burstLimit_;
  if (IsExempt(category)) {
    burstCount_ = 1;
    lastSend_ = now;
  } else if (now - lastSend_ > kBurstPause) {
    burstCount_ = 1;
    lastSend_ = now;
  } else if (burstCount_ >= limit) {
    return;
  } else {
    ++burstCount_;
  }
  std::string next = std::move(mainQueue_.front());
  mainQueue_.pop_front();
  MoveToOutput(next);
  if (!output_.empty() && Connected && WriteOnce() < 0) return;
  lastSend_ = now;
}

void Twb_Commute::SendPending() {
  if (!output_.empty()) WriteOnce();
}

void Twb_Commute::Flush() {
  if (!socket_->IsConnected()) return;
  while (!output_.empty()) {
    const int taken = WriteOnce();
    // A failed write discards the rest; so does a socket that takes nothing without an error,
    // which could otherwise hold the loop for ever.
    if (taken <= 0 || output_.empty()) {
      Wipe(output_);
      return;
    }
  }
}

void Twb_Commute::Disconnect() {
  if (Connected) Flush();
  socket_->Close();
}

}  // namespace qel
