/*
 * Converts between lines of text and the scrambled record format, one byte at a time through the
 * rule the caller passes. LoadFile reads a file and hands its bytes to Parse, and Build makes
 * bytes that Parse turns back into the same lines under the same rule.
 */
#include "media/scrambled_text.h"

#include "common/errors.h"
#include "common/settings.h"
#include "platform/paths.h"

namespace qel {

TScrambleRule TScrambledText::AgreementRule() {
  const auto& s = GetSettings();
  return {s.agreementTextKey, s.agreementTextAdd};
}

std::optional<std::vector<std::string>> TScrambledText::Parse(const Bytes& data, TScrambleRule rule) {
  std::vector<std::string> lines;
  std::size_t pos = 0;
  // Stops with one byte left, which is the check byte. Empty data skips the loop and is refused by
  // the test after it.
  while (data.size() - pos > 1) {
    const std::size_t len = data[pos++];
    if (len > data.size() - pos) return std::nullopt;
    std::string line(len, '\0');
    for (std::size_t i = 0; i < len; ++i) line[i] = static_cast<char>(rule.Unscramble(data[pos + i]));
    pos += len;
    lines.push_back(std::move(line));
  }
  if (data.size() - pos != 1) return std::nullopt;  // the check byte
  return lines;
}

std::optional<std::vector<std::string>> TScrambledText::LoadFile(std::string_view gamePath, TScrambleRule rule) {
  const auto data = File_Read(gamePath);
  if (!data) return std::nullopt;
  return Parse(*data, rule);
}

Bytes TScrambledText::Build(const std::vector<std::string>& lines, TScrambleRule rule) {
  Bytes out;
  std::uint8_t check = 0;
  for (const auto& line : lines) {
    if (line.size() > 255) throw RangeError("scrambled text line longer than 255 bytes");
    out.push_back(static_cast<std::uint8_t>(line.size()));
    for (char c : line) {
      const std::uint8_t b = rule.Scramble(static_cast<std::uint8_t>(c));
      out.push_back(b);
      // The sum covers the scrambled bytes without the length bytes and wraps at 256, so 200 + 100
      // gives 44.
      check = static_cast<std::uint8_t>(check + b);
    }
  }
  out.push_back(check);
  return out;
}

}  // namespace qel
