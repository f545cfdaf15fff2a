#pragma once
// The server-status client: before the player picks a game server it reads the state of every
// server from the status service (its address on the first line of "msgsvr.ini", TCP port 8031).
// It only receives: packets "@%#", a u16 total length, then entries of a len8 name (at most 15
// bytes) and a signed state byte, which fill a table of 80 entries.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/tcp_socket.h"

namespace qel {

struct TWarnList {
  std::string name;       // at most 15 bytes, Big5
  std::int8_t state = 0;  // -4, -3 and -2 are stored as 1
};

class Twb_JCommute {
 public:
  static constexpr int kEntryCount = 80;
  static constexpr std::size_t kMaxName = 15;

  // A null socket makes the platform's TCP socket; tests hand in their own.
  explicit Twb_JCommute(std::unique_ptr<ClientSocket> socket = nullptr);
  // Closes the socket.
  ~Twb_JCommute();
  Twb_JCommute(const Twb_JCommute&) = delete;
  Twb_JCommute& operator=(const Twb_JCommute&) = delete;

  // With "msgsvr.ini" in the program folder: connects to the address on its first line and
  // returns true. Without the file: false, nothing else.
  bool ConnectFromFile();
  void Connect(const std::string& address, std::uint16_t port);

  // The read event: appends the bytes and parses.
  void SocketRead();
  // Takes every whole packet at the front of the status buffer. Bytes before a packet head are
  // skipped, and a packet followed by more bytes is taken as well, so one bad packet never
  // blocks the ones after it.
  void ParseStatus();
  // Appends bytes as a read would (tests, and the fuzz target).
  void Feed(std::string_view bytes);

  // Entry 1..80 (RangeError outside).
  const TWarnList& Entry(int i) const;
  const std::string& StatusBuffer() const { return buffer_; }
  void PollSocket() { socket_->Poll(); }
  ClientSocket& Socket() { return *socket_; }

 private:
  void ParsePacket(std::string_view packet);

  std::unique_ptr<ClientSocket> socket_;
  std::string buffer_;
  std::array<TWarnList, kEntryCount + 1> entries_{};
};

// The status client; null when "msgsvr.ini" is missing or once the player has chosen a server.
extern Twb_JCommute* g_JCommute;

}  // namespace qel
