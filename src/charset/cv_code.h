#pragma once
// Big5 <-> GB2312 conversion through two fixed code tables, and the locale tests that decide when
// the client converts (typed GB2312 text into Big5, Big5 text for controls the platform draws).
// Both conversions keep the byte length: a character without a counterpart becomes two spaces.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace qel {

inline constexpr int kBig5TableSize = 14758;  // 94 lead bytes 0xA1..0xFE x 157 trail positions
inline constexpr int kGBTableSize = 8178;     // 87 lead bytes 0xA1..0xF7 x 94 trail bytes
inline constexpr std::uint16_t kNoCounterpart = 0x2020;

// Entries: the target code, high byte first; kNoCounterpart where there is none.
extern const std::array<std::uint16_t, kBig5TableSize> Big5ToGBTable;
extern const std::array<std::uint16_t, kGBTableSize> GBToBig5Table;

// a >= 0xA1 and b in 0x40..0x7E or 0xA1..0xFE.
bool Big5_IsPair(std::uint8_t a, std::uint8_t b);
// a in 0xA1..0xF7 and b in 0xA1..0xFE.
bool GB_IsPair(std::uint8_t a, std::uint8_t b);
// (a - 0xA1) * 157 + trail position; -1 for a trail byte outside both Big5 ranges. The lead byte
// is not bounded: 0xFF gives an index past the table.
int Big5_Index(std::uint8_t a, std::uint8_t b);
// (a - 0xA1) * 94 + (b - 0xA1).
int GB_Index(std::uint8_t a, std::uint8_t b);
// A table entry as two bytes, high byte first.
std::string DBCS_CodeToStr(std::uint16_t code);

// Big5 -> GB2312 and GB2312 -> Big5. The result has exactly the source's length; bytes that do
// not start a convertible pair are copied and the next byte is examined afresh.
std::string Big5_ToGB(const std::string& source);
std::string Big5_FromGB(const std::string& source);
// Big5 text in the system's character set: converted to GB2312 on a simplified-Chinese system.
std::string Big5_ForSystem(std::string_view big5);

// True on a Chinese system with the simplified sublanguage (primary 4, sublanguage 2).
bool Locale_IsSimplifiedChinese();
// 2 simplified Chinese, 3 Japanese (sublanguage 0 or 1), 1 anything else.
int Locale_GetKind();

}  // namespace qel
