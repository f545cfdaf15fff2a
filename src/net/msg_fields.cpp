/*
 * Reads low-byte-first numbers and length-prefixed texts from the front of a message by shrinking
 * a view over it. The string functions run the same readers on their payload and then erase what
 * was consumed.
 */
#include "net/msg_fields.h"

#include <algorithm>

#include "common/errors.h"

namespace qel {

std::uint8_t Msg_Fields::Byte() {
  if (rest.empty()) return 0;
  const auto v = static_cast<std::uint8_t>(rest.front());
  rest.remove_prefix(1);
  return v;
}

std::uint16_t Msg_Fields::Word() {
  if (rest.size() < 2) return Byte();
  const auto v = static_cast<std::uint16_t>(static_cast<std::uint8_t>(rest[0]) | static_cast<std::uint8_t>(rest[1]) << 8);
  rest.remove_prefix(2);
  return v;
}

std::int32_t Msg_Fields::Long() {
  // With three bytes 01 02 03 left, Word gives 0x0201 and 03 remains for the next read.
  if (rest.size() < 4) return Word();
  std::uint32_t v = 0;
  // Starts at the highest byte, so 78 56 34 12 gives 0x12345678.
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<std::uint8_t>(rest[static_cast<std::size_t>(i)]);
  rest.remove_prefix(4);
  return static_cast<std::int32_t>(v);
}

std::string Msg_Fields::Str(int width) {
  std::int64_t len = 0;
  switch (width) {
    case 1: len = Byte(); break;
    case 2: len = Word(); break;
    case 4: len = Long(); break;
    default: return {};
  }
  // A four-byte length can come out negative. The length bytes are already consumed from the view
  // here, but the throw skips the erase in ReadFront, so a string payload keeps them.
  if (len < 0 || len > 255) throw RangeError("text length " + std::to_string(len) + " in a message");
  const auto n = std::min(static_cast<std::size_t>(len), rest.size());
  std::string text(rest.substr(0, n));
  rest.remove_prefix(n);
  return text;
}

namespace {

// Reads one field in place and removes what it read from the front of the payload.
template <typename Read>
auto ReadFront(std::string& payload, Read read) {
  Msg_Fields in{payload};
  const auto v = read(in);
  // The view points into payload, so the value must be a copy before this erase. With 10 bytes and
  // 7 unread, 3 go.
  payload.erase(0, payload.size() - in.rest.size());
  return v;
}

}  // namespace

std::uint8_t Msg_ReadByte(std::string& payload) {
  return ReadFront(payload, [](Msg_Fields& in) { return in.Byte(); });
}

std::uint16_t Msg_ReadWord(std::string& payload) {
  return ReadFront(payload, [](Msg_Fields& in) { return in.Word(); });
}

std::int32_t Msg_ReadLong(std::string& payload) {
  return ReadFront(payload, [](Msg_Fields& in) { return in.Long(); });
}

std::string Msg_ReadStr(std::string& payload, int width) {
  return ReadFront(payload, [width](Msg_Fields& in) { return in.Str(width); });
}

}  // namespace qel
