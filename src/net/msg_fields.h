#pragma once
// The field readers of received messages. Each Msg_Read removes its field from the front of the payload.
// A payload that runs short never fails: missing bytes read as 0, or as a shorter number; only a
// text length above 255 (or below 0) raises RangeError, which ends that message's handling.
#include <cstdint>
#include <string>
#include <string_view>

namespace qel {

// The same readers over a message read in place: rest is what is left of it, and reading moves
// past a field instead of removing it. For messages of many fields read in a loop, where removing
// each field from the front would move the rest of a long message every time.
struct Msg_Fields {
  std::string_view rest;
  std::uint8_t Byte();
  std::uint16_t Word();
  std::int32_t Long();
  std::string Str(int width);
  bool Empty() const { return rest.empty(); }
  // Writes back what is left into the payload the fields were read from (its unread end).
  void Keep(std::string& payload) const { payload.erase(0, payload.size() - rest.size()); }
};

// The first byte; 0 (payload left empty) when there is none.
std::uint8_t Msg_ReadByte(std::string& payload);
// Two bytes, low first; with one byte that byte; with none 0.
std::uint16_t Msg_ReadWord(std::string& payload);
// Four bytes, lowest first, as a signed number; with fewer, Msg_ReadWord of the payload.
std::int32_t Msg_ReadLong(std::string& payload);
// A text after a length of width 1, 2 or 4 bytes; fewer bytes when the payload is shorter. Any
// other width reads nothing and gives an empty text.
std::string Msg_ReadStr(std::string& payload, int width);

}  // namespace qel
