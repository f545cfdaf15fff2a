#pragma once
// The one settings module: every value the client, the updater and the test fixtures must agree on
// (scramble keys, generator constants, built-in keys and hosts), with its default. Code that uses
// a key reads it from here; the fake servers and fixture writers of the tests read the same values.
#include <array>
#include <cstdint>
#include <string>

namespace qel {

// One check formula of the game link over the ten key bytes k1..k10 of the connection:
// k[a] * k[b] * product + k[c] * factor + offset.
struct LinkCheckFormula {
  std::uint8_t a, b, c;  // key byte numbers 1..10
  std::uint32_t product, factor, offset;
};

struct Settings {
  // The pseudo-random generator the client draws from (a 32-bit linear congruential generator;
  // the game server seeds and draws from the same one).
  std::uint32_t randomMultiplier = 1664525u;
  std::uint32_t randomIncrement = 1013904223u;

  // The game link, shared with the game server. Both directions start scrambled with the start
  // key; the login message carries the same number as its 16-bit login constant.
  std::uint8_t linkStartKey = 0x93;
  // The check byte of an outgoing short frame of total length L (1..255): v := start, then for
  // each L in turn v := (v * multiplier + increment) mod 255 + 1 (never 0).
  std::uint8_t linkCheckStart = 0x2F;
  std::uint32_t linkCheckMultiplier = 29;
  std::uint32_t linkCheckIncrement = 71;
  // Entries of the code table are drawn from the generator below this bound, plus 1.
  std::uint32_t linkCodeBound = 30000;
  // The ten check formulas (formula n = entry n - 1).
  std::array<LinkCheckFormula, 10> linkCheckFormulas = {{
      {1, 2, 3, 1, 3, 7},
      {4, 5, 6, 1, 2, 101},
      {7, 8, 9, 1, 5, 13},
      {10, 1, 2, 1, 1, 2024},
      {3, 5, 7, 1, 4, 9},
      {2, 4, 6, 1, 7, 311},
      {8, 9, 10, 1, 2, 57},
      {1, 10, 5, 1, 6, 88},
      {6, 3, 9, 1, 3, 1},
      {9, 7, 4, 1, 2, 640},
  }};
  // Port of the server-status service.
  std::uint16_t statusServerPort = 8031;

  // The data-file checksum report before every login: in mode m each byte of a file is weighed
  // by (its position in its 8,000-byte block) * step[m] + 1. The server checks the same files.
  std::array<std::uint32_t, 3> dataChecksumSteps = {0, 1, 3};

  // Locale used for the character-set tests: empty = from LC_ALL / LC_CTYPE / LANG;
  // otherwise a locale name such as "zh_TW", "zh_CN" or "ja_JP". Environment: QEL_LOCALE.
  std::string localeOverride;
};

// The process-wide settings; the first call reads the environment overrides.
Settings& GetSettings();

}  // namespace qel
