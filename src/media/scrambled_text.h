#pragma once
// The scrambled text file: records of one length byte L (0..255) and L line bytes stored
// scrambled by the file kind's one-byte rule, then one check byte (never compared).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/byte_io.h"

namespace qel {

// stored = ((plain + add) mod 256) xor key.
struct TScrambleRule {
  std::uint8_t key = 0;
  std::uint8_t add = 0;
  std::uint8_t Scramble(std::uint8_t plain) const { return static_cast<std::uint8_t>((plain + add) ^ key); }
  std::uint8_t Unscramble(std::uint8_t stored) const { return static_cast<std::uint8_t>((stored ^ key) - add); }
};

class TScrambledText {
 public:
  // The rule of the agreement files (from the settings).
  static TScrambleRule AgreementRule();

  // The lines of a file's bytes; nothing when a record runs past the end or the check byte is
  // missing (an empty file included).
  static std::optional<std::vector<std::string>> Parse(const Bytes& data, TScrambleRule rule);
  // The lines of a file of the install folder; nothing when it cannot be read or is cut short.
  static std::optional<std::vector<std::string>> LoadFile(std::string_view gamePath, TScrambleRule rule);
  // The file's bytes for lines of at most 255 bytes (longer ones are a RangeError); the check byte
  // is the sum of the stored bytes.
  static Bytes Build(const std::vector<std::string>& lines, TScrambleRule rule);
};

}  // namespace qel
