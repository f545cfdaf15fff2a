/*
 * Both directions run through one loop, Convert, which is handed a pair test, an index function
 * and a code table. A pair that passes the test and falls inside the table is replaced by its
 * entry; other bytes are copied singly. Big5_ForSystem asks the locale first and returns the text
 * unchanged unless the system is simplified Chinese.
 */
#include "charset/cv_code.h"

#include "platform/locale.h"

namespace qel {

namespace {

constexpr int kPrimaryChinese = 4;
constexpr int kSubSimplified = 2;
constexpr int kPrimaryJapanese = 0x11;

template <typename IsPair, typename Index, std::size_t N>
std::string Convert(const std::string& source, IsPair isPair, Index index,
                    const std::array<std::uint16_t, N>& table) {
  std::string result;
  result.reserve(source.size());
  std::size_t i = 0;
  while (i < source.size()) {
    auto a = static_cast<std::uint8_t>(source[i]);
    // At the last byte the pair is completed with a space, which no test accepts.
    auto b = i + 1 < source.size() ? static_cast<std::uint8_t>(source[i + 1]) : std::uint8_t{0x20};
    if (isPair(a, b)) {
      int k = index(a, b);
      // The pair test alone is not enough: lead byte 0xFF passes Big5_IsPair, and 0xFF 0x40 gives
      // 94 * 157 = 14758, one past the last entry. Such a byte is copied as it is.
      if (k >= 0 && static_cast<std::size_t>(k) < N) {
        std::uint16_t code = table[static_cast<std::size_t>(k)];
        result.push_back(static_cast<char>(code >> 8));
        result.push_back(static_cast<char>(code & 0xFF));
        i += 2;
        continue;
      }
    }
    result.push_back(source[i]);
    ++i;
  }
  return result;
}

}  // namespace

bool Big5_IsPair(std::uint8_t a, std::uint8_t b) {
  return a >= 0xA1 && ((b >= 0x40 && b <= 0x7E) || (b >= 0xA1 && b <= 0xFE));
}

bool GB_IsPair(std::uint8_t a, std::uint8_t b) {
  return a >= 0xA1 && a <= 0xF7 && b >= 0xA1 && b <= 0xFE;
}

int Big5_Index(std::uint8_t a, std::uint8_t b) {
  // The low trail range holds 63 values and the high one 94, together 157 per lead byte. So 0xA4
  // 0x40 gives 3 * 157 = 471, and 0xA4 0xA1 gives 471 + 63 = 534.
  if (b >= 0x40 && b <= 0x7E) return (a - 0xA1) * 157 + (b - 0x40);
  if (b >= 0xA1 && b <= 0xFE) return (a - 0xA1) * 157 + 63 + (b - 0xA1);
  return -1;
}

// Checks nothing itself, so GB_IsPair must have accepted the pair. The last accepted pair, 0xF7
// 0xFE, gives 86 * 94 + 93 = 8177, the table's last entry.
int GB_Index(std::uint8_t a, std::uint8_t b) { return (a - 0xA1) * 94 + (b - 0xA1); }

std::string DBCS_CodeToStr(std::uint16_t code) {
  return {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
}

std::string Big5_ToGB(const std::string& source) {
  return Convert(source, Big5_IsPair, Big5_Index, Big5ToGBTable);
}

std::string Big5_FromGB(const std::string& source) {
  return Convert(source, GB_IsPair, GB_Index, GBToBig5Table);
}

std::string Big5_ForSystem(std::string_view big5) {
  std::string text(big5);
  return Locale_IsSimplifiedChinese() ? Big5_ToGB(text) : text;
}

bool Locale_IsSimplifiedChinese() {
  SystemLocale locale = Locale_System();
  return locale.primary == kPrimaryChinese && locale.sub == kSubSimplified;
}

int Locale_GetKind() {
  SystemLocale locale = Locale_System();
  if (locale.primary == kPrimaryChinese && locale.sub == kSubSimplified) return 2;
  if (locale.primary == kPrimaryJapanese && (locale.sub == 0 || locale.sub == 1)) return 3;
  return 1;
}

}  // namespace qel
