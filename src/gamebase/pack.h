#pragma once
// Little-endian packing between integers and byte strings, and the grid bound test.
#include <cstdint>
#include <string>
#include <string_view>

namespace qel {

std::string Pack_WordToStr(std::uint16_t v);
std::string Pack_LongToStr(std::uint32_t v);
// From the first two / four bytes; a shorter text is a RangeError.
std::uint16_t Pack_StrToWord(std::string_view t);
std::int32_t Pack_StrToLong(std::string_view t);
// The first two bytes through a two-character copy: never raises (missing bytes read as 0).
std::uint16_t Pack_StrToWordSafe(std::string_view t);
std::string Pack_BufToStr(const void* buffer, std::size_t n);
void Pack_StrToBuf(std::string_view t, void* buffer);
std::uint16_t Pack_JoinBytes(std::uint8_t high, std::uint8_t low);
void Pack_SplitWord(std::uint16_t v, std::uint8_t& high, std::uint8_t& low);

// 1 when x < 0, y < 0, x >= w or y >= h; otherwise -1.
int Grid_OutOfBounds(int x, int y, int w, int h);

}  // namespace qel
