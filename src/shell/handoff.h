#pragma once
// The login hand-off channel shared with the outside login program: a 64-byte THandoffRecord in a
// named shared-memory block "Rezived communication " + the channel identifier.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/shared_memory.h"

namespace qel {

using TSharedMemory = SharedMemory;
using ESharedMemoryError = SharedMemoryError;

class THandoffRecord {
 public:
  static constexpr std::size_t kSize = 64;
  static constexpr std::size_t kPasswordMax = 16;
  static constexpr std::size_t kAddressMax = 15;

  THandoffRecord() = default;
  explicit THandoffRecord(const std::array<std::uint8_t, kSize>& bytes) : bytes_(bytes) {}
  ~THandoffRecord() { WipePassword(); }
  THandoffRecord(const THandoffRecord&) = default;
  THandoffRecord& operator=(const THandoffRecord&) = default;

  const std::array<std::uint8_t, kSize>& Bytes() const { return bytes_; }

  // Texts with a length byte; a damaged length reads as the most the field holds.
  std::string Password() const { return Text(0, kPasswordMax); }
  void SetPassword(std::string_view text) { SetText(0, kPasswordMax, text); }
  std::string ServerAddress() const { return Text(17, kAddressMax); }
  void SetServerAddress(std::string_view text) { SetText(17, kAddressMax, text); }

  std::int32_t AccountNumber() const { return I32(33); }
  void SetAccountNumber(std::int32_t v) { SetI32(33, v); }
  std::uint16_t ToolSlot() const { return static_cast<std::uint16_t>(bytes_[37] | bytes_[38] << 8); }
  void SetToolSlot(std::uint16_t v) { bytes_[37] = v & 0xFF, bytes_[38] = v >> 8; }
  std::uint8_t WorkKind() const { return bytes_[39]; }
  void SetWorkKind(std::uint8_t v) { bytes_[39] = v; }
  std::uint16_t MapNumber() const { return static_cast<std::uint16_t>(bytes_[40] | bytes_[41] << 8); }
  void SetMapNumber(std::uint16_t v) { bytes_[40] = v & 0xFF, bytes_[41] = v >> 8; }
  std::int32_t OwnX() const { return I32(42); }
  void SetOwnX(std::int32_t v) { SetI32(42, v); }
  std::int32_t OwnY() const { return I32(46); }
  void SetOwnY(std::int32_t v) { SetI32(46, v); }
  std::int32_t TargetX() const { return I32(50); }
  void SetTargetX(std::int32_t v) { SetI32(50, v); }
  std::int32_t TargetY() const { return I32(54); }
  void SetTargetY(std::int32_t v) { SetI32(54, v); }
  std::int32_t HandoffCounter() const { return I32(58); }
  void SetHandoffCounter(std::int32_t v) { SetI32(58, v); }
  std::uint8_t HandedOff() const { return bytes_[62]; }
  void SetHandedOff(std::uint8_t v) { bytes_[62] = v; }
  std::uint8_t LoggedIn() const { return bytes_[63]; }
  void SetLoggedIn(std::uint8_t v) { bytes_[63] = v; }

  // Bytes 37..61 (the work part and the hand-off counter) and the handed-off and logged-in bytes := 0.
  void ClearWork();
  // Overwrites the password field (length and characters) with zeros.
  void WipePassword();

 private:
  std::string Text(std::size_t at, std::size_t max) const;
  void SetText(std::size_t at, std::size_t max, std::string_view text);
  std::int32_t I32(std::size_t at) const;
  void SetI32(std::size_t at, std::int32_t v);

  std::array<std::uint8_t, kSize> bytes_{};
};

// The channel: the shared block and the record in it.
class HandoffChannel {
 public:
  static constexpr std::string_view kNamePrefix = "Rezived communication ";

  // Opens the channel of an identifier given by the outside program (the block is made when it
  // does not exist), or, with an empty identifier, makes a fresh identifier from the clock and a
  // block that did not exist before; the identifier used is stored back. Throws ESharedMemoryError.
  explicit HandoffChannel(std::string& channelId);
  ~HandoffChannel();

  static std::string ChannelName(std::string_view channelId);
  // Removes the blocks a client made for itself (a fresh identifier) whose maker no longer runs,
  // such as one left by a killed client. A block handed to the outside program stays for it.
  // Returns how many were removed.
  static int RemoveStaleBlocks();

  // The record in the block. The password is taken out of the block as it is read: the client
  // keeps it in its own copy only.
  THandoffRecord ReadAndTakePassword();
  // The record in the block as it stands, the password left in the block.
  THandoffRecord Read() const;
  // Writes a record whole. Without the password flag, the password field is written empty.
  void Write(const THandoffRecord& record, bool withPassword);
  // Keeps the block after this object ends (the outside program was handed the login).
  void KeepBlock() { keep_ = true; }
  TSharedMemory& Memory() { return *memory_; }
  const TSharedMemory& Memory() const { return *memory_; }

 private:
  std::unique_ptr<TSharedMemory> memory_;
  bool keep_ = false;
};

}  // namespace qel
