#pragma once
// The message builder: one sender per client-to-server message. Every sender takes its values
// from its arguments (and the own character, the managers or a window where its message says so),
// tests its refusals first, builds the whole message with TNetMessage, appends a check value where
// one is due, and hands it to the game link. It returns at once and keeps no state; the answer,
// if any, arrives as a received message.
#include <cstdint>
#include <string>

namespace qel {

class Tcs_MsgSender {
 public:
  // u16, low byte first.
  static std::string WordToStr(std::uint16_t value);
  // u32, lowest byte first.
  static std::string LongToStr(std::uint32_t value);
};

// The one message builder; created when the login road begins, null outside it.
extern Tcs_MsgSender* g_MsgSender;

}  // namespace qel
