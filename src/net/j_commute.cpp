/*
 * Cuts the status stream into packets and fills the entry table from them. Bytes read from the
 * socket or fed in directly gather in one buffer, and each arrival runs the parser, which leaves a
 * partial packet for the next read. Every packet counts its entries from 1 again, so a shorter one
 * leaves the later entries as they were.
 */
#include "net/j_commute.h"

#include "common/checked.h"
#include "common/settings.h"
#include "platform/paths.h"

namespace qel {

Twb_JCommute* g_JCommute = nullptr;

namespace {

constexpr std::string_view kHead = "@%#";
constexpr std::size_t kHeaderSize = 5;

}  // namespace

Twb_JCommute::Twb_JCommute(std::unique_ptr<ClientSocket> socket)
    : socket_(socket ? std::move(socket) : std::make_unique<TcpSocket>()) {
  socket_->OnRead = [this] { SocketRead(); };
  socket_->OnError = [](SocketErrorKind, int& code) { code = 0; };
}

Twb_JCommute::~Twb_JCommute() {
  // The handlers go before Close, so a disconnect event raised by closing reaches no handler, not
  // even one set through Socket().
  socket_->OnRead = nullptr;
  socket_->OnDisconnect = nullptr;
  socket_->OnError = nullptr;
  socket_->Close();
}

bool Twb_JCommute::ConnectFromFile() {
  const auto text = File_ReadText("msgsvr.ini");
  if (!text) return false;
  // Without a line break find_first_of gives npos and substr takes the whole text.
  std::string line = text->substr(0, text->find_first_of("\r\n"));
  const auto first = line.find_first_not_of(" \t");
  const auto last = line.find_last_not_of(" \t");
  line = first == std::string::npos ? std::string() : line.substr(first, last - first + 1);
  Connect(line, GetSettings().statusServerPort);
  return true;
}

void Twb_JCommute::Connect(const std::string& address, std::uint16_t port) { socket_->Open(address, port); }

void Twb_JCommute::SocketRead() { Feed(socket_->Receive()); }

void Twb_JCommute::Feed(std::string_view bytes) {
  buffer_.append(bytes);
  ParseStatus();
}

const TWarnList& Twb_JCommute::Entry(int i) const {
  if (i < 1 || i > kEntryCount) throw RangeError("status entry " + std::to_string(i));
  return entries_[static_cast<std::size_t>(i)];
}

void Twb_JCommute::ParseStatus() {
  for (;;) {
    const auto head = buffer_.find(kHead);
    if (head == std::string::npos) {
      // Keep only what could be the start of a head.
      if (buffer_.size() > kHead.size() - 1) buffer_.erase(0, buffer_.size() - (kHead.size() - 1));
      return;
    }
    buffer_.erase(0, head);
    if (buffer_.size() < kHeaderSize) return;
    // Low byte first, header included: bytes 14 and 0 mean 14 bytes in all, 9 of them entries.
    const std::size_t length =
        static_cast<std::uint8_t>(buffer_[3]) | static_cast<std::size_t>(static_cast<std::uint8_t>(buffer_[4])) << 8;
    // A length below 5 would make the subtraction further down wrap round.
    if (length < kHeaderSize) {
      buffer_.erase(0, kHead.size());  // not a packet: look for the next head
      continue;
    }
    if (buffer_.size() < length) return;  // the rest of the packet has not arrived
    const std::string packet = buffer_.substr(kHeaderSize, length - kHeaderSize);
    buffer_.erase(0, length);
    ParsePacket(packet);
  }
}

void Twb_JCommute::ParsePacket(std::string_view packet) {
  std::size_t at = 0;
  int entry = 0;
  while (packet.size() - at > 1) {
    const std::size_t n = static_cast<std::uint8_t>(packet[at++]);
    if (n > kMaxName) return;
    // The extra 1 is the state byte after the name. Entries stored before a cut stay in the table.
    if (packet.size() - at < n + 1) return;  // the last entry is cut short
    std::string name(packet.substr(at, n));
    at += n;
    auto state = static_cast<std::int8_t>(packet[at++]);
    if (state >= -4 && state <= -2) state = 1;
    if (++entry > kEntryCount) return;
    // Slot 0 stays unused. Bytes 2, 'A', 'B', -3 as the first entry store "AB" with state 1 in
    // slot 1.
    entries_[static_cast<std::size_t>(entry)] = {std::move(name), state};
  }
}

}  // namespace qel
