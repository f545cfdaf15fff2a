#pragma once
// Frames of the game link and their scrambling. Every message travels in a short frame (check
// byte, total length L up to 255, content) or a long frame (0, L as u16, content); every byte of a
// frame is XOR-ed with the key of its direction. The content of an outgoing frame is the message
// (category byte first); that of an incoming frame a 32-bit code and the payload. Incoming codes
// are disguised by a per-connection code table once the server switches keys.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/checked.h"
#include "net/recv_queue.h"

namespace qel {

struct TSessionKeys {
  std::uint8_t receiveKey = 0;         // the start key until the server's key switch
  std::uint8_t pendingReceiveKey = 0;  // set from each key block
  std::uint8_t sendKey = 0;            // the start key for the whole connection
  std::array<std::uint8_t, 11> keyBytes{};  // 1..10 used: the last key block; 0 before the first
};

class TCodeTable {
 public:
  // Entries 1..255; 0 outside.
  std::int32_t Entry(int i) const { return i >= 1 && i <= 255 ? entries_[static_cast<std::size_t>(i)] : 0; }
  // The smallest index whose entry equals value, or -1.
  std::int32_t MapCode(std::int32_t value) const;
  // Seeds the client's generator with the seed and draws entries 1..255 below the bound, plus 1.
  void Refill(std::uint32_t seed);
  bool mapping = false;

 private:
  std::array<std::int32_t, 256> entries_{};
};

class TCheckTable {
 public:
  // Builds the table from the shared stepping rule.
  void Build();
  // The check byte of an outgoing short frame of total length L (1..255).
  std::uint8_t operator[](std::size_t length) const { return entries_[checked_index(length, entries_.size())]; }

 private:
  std::array<std::uint8_t, 256> entries_{};
};

// Check formula n (1..10) over key bytes 1..10; 0 for any other n. The result is not narrowed.
std::int64_t Link_CheckFormula(int n, const std::array<std::uint8_t, 11>& keyBytes);

// The frame layer of one connection: keys, code table and check table, the builder of outgoing
// frames and the parser of incoming ones.
class TFrameCodec {
 public:
  enum class ParseResult { Ok, Broken };

  // Keys at the start key, code table empty and unmapped, check table built.
  TFrameCodec();

  // The frame of a message of category c and body b (unscrambled). A frame longer than 65,535
  // bytes raises RangeError.
  std::string MakeFrame(std::uint8_t category, std::string_view body) const;
  // XORs bytes with a key in place.
  static void Scramble(std::string& bytes, std::uint8_t key);

  // Cuts every whole frame from the front of the buffer and queues its message. Broken means the
  // stream cannot be followed any more (a frame shorter than its header and code, a code with its
  // top bit set, a connection request without a sub-code, or more queued than the queue may
  // hold): the link must be closed.
  ParseResult ParseFrames(std::string& buffer, TRecvQueue& queue);

  // Takes a key block (the login answer's payload after the answer byte). RangeError when its
  // fourth byte names no key byte; the key bytes and the code table are already set then.
  void ApplyKeyBlock(std::string_view block);
  // Refills the code table from the 32-bit seed at the front of the payload.
  void ReseedCodeTable(std::string_view payload);
  std::int64_t CheckValue(int n) const { return Link_CheckFormula(n, keys.keyBytes); }
  std::int32_t MapCode(std::int32_t value) const { return codes.MapCode(value); }

  TSessionKeys keys;
  TCodeTable codes;
  TCheckTable checks;

  // Limits of what a server may make the client hold between two ticks.
  static constexpr std::size_t kMaxQueuedMessages = 100000;
  static constexpr std::size_t kMaxQueuedBytes = 16u << 20;
};

}  // namespace qel
