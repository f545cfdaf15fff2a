/*
 * Measures, cuts and wraps mixed one-byte and two-byte text. A trail byte can have the value of an
 * ASCII letter or of a lead byte, so character boundaries are found by walking from the start of
 * the text, not by looking at a byte alone. Big5_LineEnd does its own walk and asks
 * Big5_MayBreakBetween about neighbouring characters; Big5_Cut and Big5_PadTo build on
 * Big5_FitLength.
 */
#include "common/big5_text.h"

#include <algorithm>
#include <array>

namespace qel {

namespace {

// Full-width marks that never begin a line: 、。，．；：？！… ‥ ） ｝ 〕 】 》 〉 」 』 ﹚ ﹜ ﹞ ％
constexpr std::array<std::uint16_t, 21> kClosingMarks = {0xA141, 0xA142, 0xA143, 0xA144, 0xA146, 0xA147, 0xA148,
                                                         0xA149, 0xA14B, 0xA14C, 0xA15E, 0xA162, 0xA166, 0xA16A,
                                                         0xA16E, 0xA172, 0xA176, 0xA17A, 0xA17E, 0xA1A2, 0xA248};
// Full-width marks that never end a line: （ ｛ 〔 【 《 〈 「 『 ﹙ ﹛
constexpr std::array<std::uint16_t, 10> kOpeningMarks = {0xA15D, 0xA161, 0xA165, 0xA169, 0xA16D,
                                                         0xA171, 0xA175, 0xA179, 0xA17D, 0xA1A1};

bool IsAsciiGraphic(std::string_view c) {
  return c.size() == 1 && static_cast<std::uint8_t>(c[0]) > 0x20 && static_cast<std::uint8_t>(c[0]) < 0x7F;
}

// Anything but a two-byte character gives 0, which is in neither mark table and so matches
// nothing.
std::uint16_t PairCode(std::string_view c) {
  return c.size() == 2 ? static_cast<std::uint16_t>(static_cast<std::uint8_t>(c[0]) << 8 | static_cast<std::uint8_t>(c[1]))
                       : 0;
}

bool IsClosing(std::string_view c) {
  if (c.size() == 1) return std::string_view(",.!?;:)]}%").find(c[0]) != std::string_view::npos;
  return std::find(kClosingMarks.begin(), kClosingMarks.end(), PairCode(c)) != kClosingMarks.end();
}

bool IsOpening(std::string_view c) {
  if (c.size() == 1) return std::string_view("([{").find(c[0]) != std::string_view::npos;
  return std::find(kOpeningMarks.begin(), kOpeningMarks.end(), PairCode(c)) != kOpeningMarks.end();
}

}  // namespace

bool Big5_MayBreakBetween(std::string_view before, std::string_view after) {
  if (before.empty() || after.empty()) return true;
  // A space is not graphic, so a break is possible on either side of it, while two letters in a
  // row hold together.
  if (IsAsciiGraphic(before) && IsAsciiGraphic(after)) return false;
  return !IsClosing(after) && !IsOpening(before);
}

// For "go home" with fit 5 the walk finds breaks at 2 and 3, the cut at 5 would split "home", and
// the result is 3: the line is "go " and the next starts with "home".
std::size_t Big5_LineEnd(std::string_view text, std::size_t fit) {
  if (fit == 0 || fit >= text.size()) return fit;
  // 0 also means that no break was found; a real one is above 0, because ink needs at least one
  // character before it.
  std::size_t best = 0;
  std::size_t prev = 0;
  std::size_t pos = 0;
  bool ink = false;  // a break after nothing but spaces would leave an empty line
  while (pos < fit) {
    const std::size_t next = std::min(text.size(), pos + (static_cast<std::uint8_t>(text[pos]) >= 0x80 ? 2 : 1));
    if (ink && Big5_MayBreakBetween(text.substr(prev, pos - prev), text.substr(pos, next - pos))) best = pos;
    // Updated after the test above, so that ink speaks only of the characters before pos.
    ink = ink || text[pos] != ' ';
    prev = pos;
    pos = next;
  }
  if (pos != fit) return fit;  // off the walk: leave the caller's cut alone
  // The character just past the cut matters too: a closing mark there forbids ending the line at
  // fit.
  const std::size_t next = std::min(text.size(), fit + (static_cast<std::uint8_t>(text[fit]) >= 0x80 ? 2 : 1));
  if (Big5_MayBreakBetween(text.substr(prev, fit - prev), text.substr(fit, next - fit))) return fit;
  return best > 0 ? best : fit;
}

std::size_t Big5_SpacesAt(std::string_view text, std::size_t pos) {
  std::size_t n = 0;
  while (pos + n < text.size() && text[pos + n] == ' ') ++n;
  return n;
}

std::size_t Big5_CharLength(std::string_view text, std::size_t pos) {
  if (pos >= text.size()) return 0;
  auto b = static_cast<std::uint8_t>(text[pos]);
  return (Big5_IsLeadByte(b) && pos + 1 < text.size()) ? 2 : 1;
}

// n is signed so that a negative width gives 0 instead of turning into a huge size.
std::size_t Big5_FitLength(std::string_view text, long long n) {
  if (n < 1) return 0;
  std::size_t c = 0;
  while (c < text.size()) {
    std::size_t len = Big5_IsLeadByte(static_cast<std::uint8_t>(text[c])) ? 2 : 1;
    if (static_cast<long long>(c + len) > n) break;
    c += len;
  }
  // A lead byte that ends the text is counted as two bytes, which can carry c one past the end.
  // Such a byte is kept only when n has room for both: a letter and a lone lead byte give 1 for n
  // = 2, but 2 for n = 3.
  return c > text.size() ? text.size() : c;
}

std::string Big5_Cut(std::string_view text, long long n) {
  return std::string(text.substr(0, Big5_FitLength(text, n)));
}

bool Big5_IsCharStart(std::string_view text, std::size_t pos) {
  std::size_t i = 0;
  while (i < text.size()) {
    if (i == pos) return true;
    if (i > pos) return false;
    i += Big5_CharLength(text, i);
  }
  return false;
}

std::string Big5_UpperAscii(std::string_view text) {
  std::string out(text);
  for (std::size_t i = 0; i < out.size();) {
    auto b = static_cast<std::uint8_t>(out[i]);
    if (Big5_IsLeadByte(b)) {
      // The trail byte is skipped unread, since it may lie in a..z: 0xA4 0x61 must not become 0xA4
      // 0x41.
      i += 2;
      continue;
    }
    if (b >= 'a' && b <= 'z') out[i] = static_cast<char>(b - 32);
    ++i;
  }
  return out;
}

std::string Big5_PadTo(std::string_view text, std::size_t n) {
  std::string out = Big5_Cut(text, static_cast<long long>(n));
  out.resize(n, ' ');
  return out;
}

}  // namespace qel
