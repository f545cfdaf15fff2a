/*
 * Converts integers to byte strings and back with shifts, low byte first, so the result does not
 * depend on the machine's byte order. The buffer functions copy bytes unchanged.
 */
#include "gamebase/pack.h"

#include <cstring>

#include "common/errors.h"

namespace qel {

std::string Pack_WordToStr(std::uint16_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }

std::string Pack_LongToStr(std::uint32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}

std::uint16_t Pack_StrToWord(std::string_view t) {
  if (t.size() < 2) throw RangeError("Pack_StrToWord: text too short");
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(t[0]) | static_cast<std::uint8_t>(t[1]) << 8);
}

std::int32_t Pack_StrToLong(std::string_view t) {
  if (t.size() < 4) throw RangeError("Pack_StrToLong: text too short");
  std::uint32_t v = 0;
  // Starts at the highest byte: bytes 1, 2, 0, 0 give 513. The unsigned cast keeps bytes above 127
  // from spreading their sign.
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<std::uint8_t>(t[static_cast<std::size_t>(i)]);
  return static_cast<std::int32_t>(v);
}

// The zero-filled copy always has two bytes, so the length check passes; "A" gives 65.
std::uint16_t Pack_StrToWordSafe(std::string_view t) {
  char copy[2] = {0, 0};
  std::memcpy(copy, t.data(), t.size() < 2 ? t.size() : 2);
  return Pack_StrToWord(std::string_view(copy, 2));
}

std::string Pack_BufToStr(const void* buffer, std::size_t n) { return std::string(static_cast<const char*>(buffer), n); }

// The buffer must hold t.size() bytes; no terminator is added.
void Pack_StrToBuf(std::string_view t, void* buffer) {
  if (!t.empty()) std::memcpy(buffer, t.data(), t.size());
}

std::uint16_t Pack_JoinBytes(std::uint8_t high, std::uint8_t low) { return static_cast<std::uint16_t>(high << 8 | low); }

void Pack_SplitWord(std::uint16_t v, std::uint8_t& high, std::uint8_t& low) {
  high = static_cast<std::uint8_t>(v >> 8);
  low = static_cast<std::uint8_t>(v & 0xFF);
}

// Both answers are nonzero, so test the sign: with w = 10, x = 9 can pass and x = 10 gives 1.
int Grid_OutOfBounds(int x, int y, int w, int h) { return (x < 0 || y < 0 || x >= w || y >= h) ? 1 : -1; }

}  // namespace qel
