#include "common/big5_text.h"

namespace qel {

std::size_t Big5_CharLength(std::string_view text, std::size_t pos) {
  if (pos >= text.size()) return 0;
  auto b = static_cast<std::uint8_t>(text[pos]);
  return (Big5_IsLeadByte(b) && pos + 1 < text.size()) ? 2 : 1;
}

std::size_t Big5_FitLength(std::string_view text, long long n) {
  if (n < 1) return 0;
  std::size_t c = 0;
  while (c < text.size()) {
    std::size_t len = Big5_IsLeadByte(static_cast<std::uint8_t>(text[c])) ? 2 : 1;
    if (static_cast<long long>(c + len) > n) break;
    c += len;
  }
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
