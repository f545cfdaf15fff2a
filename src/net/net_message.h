#pragma once
// Building an outgoing message. A message is built whole and then handed to the game link:
//
//   TNetMessage(4, 1).Word(x).Word(y).Byte(mode).Byte(second).Send();
//
// The category byte comes first, then the sub-code (and a third code byte where the category's
// sub-codes have their own), then the fields in order, all little-endian. A value that does not
// fit its field raises RangeError at the call, so a message is sent whole or not at all.
#include <cstdint>
#include <string>
#include <string_view>

namespace qel {

class TNetMessage {
 public:
  // A message with only its category byte (the login message has no sub-code).
  explicit TNetMessage(std::uint8_t category);
  TNetMessage(std::uint8_t category, std::uint8_t subCode);
  TNetMessage(std::uint8_t category, std::uint8_t subCode, std::uint8_t thirdCode);

  // byte: the low 8 bits of the value, without a test.
  TNetMessage& Byte(std::int64_t value);
  // u16: 0..65,535, else RangeError.
  TNetMessage& Word(std::int64_t value);
  // u32: 0..4,294,967,295, else RangeError.
  TNetMessage& Long(std::int64_t value);
  // A signed 32-bit field sent as its two's-complement bits.
  TNetMessage& SignedLong(std::int32_t value);
  // len8 text: the byte count, then the bytes. A text of 256 bytes or more raises RangeError
  // (cutting it could split a character).
  TNetMessage& Str8(std::string_view text);
  // Bytes built by the caller, appended unchanged (a raw block, or text to the end).
  TNetMessage& Raw(std::string_view bytes);
  // check(n): the u16 check value of formula n over the link's key bytes; RangeError above 65,535.
  TNetMessage& Check(int n);

  const std::string& Bytes() const { return bytes_; }
  std::size_t Size() const { return bytes_.size(); }

  // Hands the message to the game link (Twb_Commute::SendMsg); nothing when no link exists.
  void Send() const;
  // Sends a message that holds a password or code, then wipes this copy of its bytes.
  void SendSecret();

 private:
  std::string bytes_;
};

}  // namespace qel
