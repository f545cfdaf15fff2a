#pragma once
// The field readers of received messages. Each removes its field from the front of the payload.
// A payload that runs short never fails: missing bytes read as 0, or as a shorter number; only a
// text length above 255 (or below 0) raises RangeError, which ends that message's handling.
#include <cstdint>
#include <string>

namespace qel {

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
