#include "gamebase/text_rules.h"

#include <algorithm>

#include "common/big5_text.h"
#include "gamebase/geometry.h"
#include "platform/paths.h"

namespace qel {

std::vector<std::string> BadWordList;

// Names that may not be taken: political figures and a movement, the game's own brand names, and
// vulgar phrases (one listed twice, as the table always had it).
const std::array<std::string_view, 18> NameForbiddenWords = {
    "\xA4\xF2\xBF" "A\xAA" "F",          // 毛澤東
    "\xBD\xB1\xA4\xB6\xA5\xDB",          // 蔣介石
    "\xBEH\xA4p\xA5\xAD",                // 鄧小平
    "\xA6\xBF\xBF" "A\xA5\xC1",          // 江澤民
    "\xADJ\xC0" "A\xC0\xDC",             // 胡錦濤
    "\xB7\xC5\xAE" "a\xC4_",             // 溫家寶
    "\xA7\xF5\xB5n\xBD\xF7",             // 李登輝
    "\xB3\xAF\xA4\xF4\xAB\xF3",          // 陳水扁
    "\xA4\xD1\xA6w\xAA\xF9",             // 天安門
    "\xAAk\xBD\xFC\xA5\x5C",             // 法輪功
    "\xAAk\xBD\xFC\xA4j\xAAk",           // 法輪大法
    "\xA5\xC8\xB3\xAE",                  // 玄陵
    "QEL",                               // the game's name in letters
    "\xB7" "F\xA7" "A\xAEQ",             // 幹你娘
    "\xBE\xDE\xA7" "A\xB6\xFD",          // 操你媽
    "\xA4\xFD\xA4K\xB3J",                // 王八蛋
    "\xA5L\xB6\xFD\xAA\xBA",             // 他媽的
    "\xB7" "F\xA7" "A\xAEQ",             // 幹你娘
};

const std::array<std::string_view, 6> NameServiceWords = {
    "\xAB\xC8\xAA" "A\xC0W\xB9" "D",     // 客服頻道
    "\xAB\xC8\xAA" "A\xA4\xA4\xA4\xDF",  // 客服中心
    "\xAB\xC8\xAA" "A\xA4H\xAD\xFB",     // 客服人員
    "\xAB\xC8\xAA" "A\xA8t\xB2\xCE",     // 客服系統
    "\xA8t\xB2\xCE\xBA\xDE\xB2z\xAD\xFB",  // 系統管理員
    "\xBDu\xA4W\xAB\xC8\xAA" "A",        // 線上客服
};

namespace {

constexpr std::size_t kRecordSize = 41;
constexpr std::size_t kWordMax = 40;
constexpr std::string_view kFullWidthSpace = "\xA1@";  // 　

// The full-width forms of G followed by M or N, in either letter case.
constexpr std::array<std::string_view, 8> kFullWidthGm = {
    "\xA2\xD5\xA2\xDB", "\xA2\xEF\xA2\xF5", "\xA2\xD5\xA2\xF5", "\xA2\xEF\xA2\xDB",  // ＧＭ ｇｍ Ｇｍ ｇＭ
    "\xA2\xD5\xA2\xDC", "\xA2\xEF\xA2\xF6", "\xA2\xD5\xA2\xF6", "\xA2\xEF\xA2\xDC",  // ＧＮ ｇｎ Ｇｎ ｇＮ
};

// ASCII characters dropped before the GM test, so that punctuation between G and M hides nothing.
constexpr std::string_view kGmSeparators = " \"`!#$%&'()*+,-./:;<=>?@[]^_|~";

bool OnlyAsterisks(std::string_view word) {
  return std::all_of(word.begin(), word.end(), [](char c) { return c == '*'; });
}

bool IsTrailByte(std::uint8_t t) { return (t >= 0x40 && t <= 0x7E) || (t >= 0xA1 && t <= 0xFE); }

}  // namespace

void BadWords_Load() {
  BadWordList.clear();
  constexpr std::string_view path = "dat\\database.dat";
  if (!File_Exists(path)) return;
  const auto file = File_Read(path);
  if (!file) return;
  const Bytes& data = *file;
  const std::size_t count = data.size() / kRecordSize;
  for (std::size_t r = 0; r < count; ++r) {
    const std::uint8_t* rec = data.data() + r * kRecordSize;
    const std::size_t len = std::min<std::size_t>(rec[0], kWordMax);
    if (rec[0] == 0) break;
    BadWordList.emplace_back(reinterpret_cast<const char*>(rec + 1), len);
  }
}

std::string Str_ReplaceFirst(std::string_view text, std::string_view word, std::string_view replacement) {
  std::string out(text);
  if (word.empty()) return out;
  const auto at = out.find(word);
  if (at != std::string::npos) out.replace(at, word.size(), replacement);
  return out;
}

std::string Chat_FilterWords(std::string text) {
  for (auto it = BadWordList.rbegin(); it != BadWordList.rend(); ++it) {
    const std::string& word = *it;
    if (word.empty() || OnlyAsterisks(word)) continue;
    const std::string mask(word.size(), '*');
    // Each pass turns at least one byte that is not '*' into '*', so the loop ends.
    for (auto at = text.find(word); at != std::string::npos; at = text.find(word)) text.replace(at, word.size(), mask);
  }
  return text;
}

void Big5_WrapText(std::string& text, int n) {
  if (n < 1) n = 1;
  std::size_t i = 0;          // the next character (0-based)
  std::size_t lineStart = 0;  // the first byte of the current line
  int c = 1;
  auto width = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]) <= 0x7E ? 1 : 2; };
  while (i + 1 < text.size()) {
    if (c >= n) {
      // The line ends before i, or earlier where that keeps a word or number whole or a closing
      // mark with the character before it; the spaces the earlier break falls on are dropped.
      std::size_t end = lineStart + Big5_LineEnd(std::string_view(text).substr(lineStart), i - lineStart);
      if (end <= lineStart || end > i) end = i;
      if (end < i) {
        const std::size_t spaces = std::min(Big5_SpacesAt(text, end), i - end);
        text.erase(end, spaces);
        i -= spaces;
      }
      text.insert(end, 1, '\r');
      ++i;
      lineStart = end + 1;
      c = 1;
      for (std::size_t k = lineStart; k < i; k += static_cast<std::size_t>(width(k))) c += width(k);
    }
    c += width(i);
    i += static_cast<std::size_t>(width(i));
  }
}

bool Str_IsDigits(std::string_view text) {
  if (text.empty() || text.size() > 255) return false;
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool Name_HasIllegalChars(std::string_view text) {
  bool illegal = false;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto b = static_cast<std::uint8_t>(text[i]);
    const std::uint8_t t = i + 1 < text.size() ? static_cast<std::uint8_t>(text[i + 1]) : 0;
    if (b < 0x80) {
      if (!((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'))) illegal = true;
      i += 1;
    } else if (b <= 0xA0) {
      illegal = true;
      i += 1;
    } else if (b <= 0xA3) {
      illegal = true;
      i += IsTrailByte(t) ? 2 : 1;
    } else if ((b >= 0xA4 && b <= 0xC5) || (b == 0xC6 && t <= 0xA0) || (b >= 0xC9 && b <= 0xF9)) {
      if (IsTrailByte(t)) {
        i += 2;
      } else {
        illegal = true;
        i += 1;
      }
    } else if (b == 0xC6 || b == 0xC7 || b == 0xC8) {
      illegal = true;
      i += 2;
    } else if (b <= 0xFE) {
      illegal = true;
      i += 1;
    } else {
      i += 1;  // 0xFF is passed over
    }
  }
  return illegal;
}

bool Name_IsAcceptable(std::string_view name) {
  const std::string u = Big5_UpperAscii(name);
  if (u.empty() || u == " " || u == kFullWidthSpace) return false;
  if (u.find(kFullWidthSpace) != std::string::npos) return false;
  for (std::size_t i = 0; i < u.size();) {
    const auto b = static_cast<std::uint8_t>(u[i]);
    if (b >= 0x80) {
      i += 2;
      continue;
    }
    if (b <= 0x20) return false;
    ++i;
  }
  if (!Name_CharsAllowed(u)) return false;
  std::string s;
  for (char ch : u) {
    const auto b = static_cast<std::uint8_t>(ch);
    if (b >= 0x80 || kGmSeparators.find(ch) != std::string_view::npos) continue;
    s.push_back(ch);
  }
  if (s.find("GM") != std::string::npos || s.find("GN") != std::string::npos) return false;
  for (auto gm : kFullWidthGm)
    if (u.find(gm) != std::string::npos) return false;
  for (auto word : NameForbiddenWords)
    if (u.find(word) != std::string::npos) return false;
  for (auto word : NameServiceWords)
    if (u.find(word) != std::string::npos) return false;
  return true;
}

}  // namespace qel
