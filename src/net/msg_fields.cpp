#include "net/msg_fields.h"

#include <algorithm>

#include "common/errors.h"

namespace qel {

std::uint8_t Msg_ReadByte(std::string& payload) {
  if (payload.empty()) return 0;
  const auto v = static_cast<std::uint8_t>(payload[0]);
  payload.erase(0, 1);
  return v;
}

std::uint16_t Msg_ReadWord(std::string& payload) {
  if (payload.size() < 2) return Msg_ReadByte(payload);
  const auto v = static_cast<std::uint16_t>(static_cast<std::uint8_t>(payload[0]) |
                                            static_cast<std::uint8_t>(payload[1]) << 8);
  payload.erase(0, 2);
  return v;
}

std::int32_t Msg_ReadLong(std::string& payload) {
  if (payload.size() < 4) return Msg_ReadWord(payload);
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<std::uint8_t>(payload[static_cast<std::size_t>(i)]);
  payload.erase(0, 4);
  return static_cast<std::int32_t>(v);
}

std::string Msg_ReadStr(std::string& payload, int width) {
  std::int64_t len = 0;
  switch (width) {
    case 1: len = Msg_ReadByte(payload); break;
    case 2: len = Msg_ReadWord(payload); break;
    case 4: len = Msg_ReadLong(payload); break;
    default: return {};
  }
  if (len < 0 || len > 255) throw RangeError("text length " + std::to_string(len) + " in a message");
  const auto n = std::min(static_cast<std::size_t>(len), payload.size());
  std::string text = payload.substr(0, n);
  payload.erase(0, n);
  return text;
}

}  // namespace qel
