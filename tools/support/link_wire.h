#pragma once
// The game server's side of the link's framing and scrambling, written from the protocol on its
// own (it shares only the fixed values of the settings with the client), so that tests of the
// client's framing check one implementation against another.
//
// Server to client: frames of a 32-bit code and a payload, scrambled with the server's send key,
// which becomes the client's pending receive key at the key switch; after the switch the code on
// the wire is the code table's entry for the code. Client to server: frames of the message
// (category first), always scrambled with the start key, short frames carrying the check byte.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qel::test {

class ServerWire {
 public:
  ServerWire();

  // The frame of a message to the client, scrambled with the current send key. With the mapping
  // on, code must be 1..255 and travels as its table entry.
  std::string Encode(std::int32_t code, std::string_view payload) const;
  // A frame to the client whose code is sent as given (no mapping), for crafted bad input.
  std::string EncodeRaw(std::uint32_t wireCode, std::string_view payload) const;

  // The login answer admitting the player: code 1, the answer byte, then the ten key bytes.
  // Sets the server's own key bytes, code table and pending key as the client will.
  std::string LoginAnswer(std::uint8_t answer, const std::array<std::uint8_t, 10>& keyBlock);
  // Code 46 with [4], then switches: later frames use the pending key and mapped codes.
  std::string SwitchKeys();
  // Code 46 with [5] and a 32-bit seed, then refills the code table from it.
  std::string Reseed(std::uint32_t seed);

  // Cuts the whole client frames from the front of the buffer (category byte first in each
  // message) and checks every check byte; false on a frame the server would refuse.
  bool CutClientFrames(std::string& buffer, std::vector<std::string>& messages) const;

  // Check formula n over the server's key bytes.
  std::int64_t CheckValue(int n) const;
  std::int32_t TableEntry(int i) const { return table_[static_cast<std::size_t>(i)]; }
  std::uint8_t SendKey() const { return sendKey_; }
  std::uint8_t PendingKey() const { return pendingKey_; }
  bool Mapping() const { return mapping_; }
  std::uint8_t CheckByte(std::size_t length) const { return checkBytes_[length]; }

 private:
  void FillTable(std::uint32_t seed);

  std::uint8_t startKey_;
  std::uint8_t sendKey_;
  std::uint8_t pendingKey_ = 0;
  bool mapping_ = false;
  std::array<std::uint8_t, 10> keyBytes_{};
  std::array<std::int32_t, 256> table_{};
  std::array<std::uint8_t, 256> checkBytes_{};
};

}  // namespace qel::test
