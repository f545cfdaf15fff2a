#pragma once
// The one settings module: every value the client, the updater and the test fixtures must agree on
// (scramble keys, generator constants, built-in keys and hosts), with its default. Code that uses
// a key reads it from here; the fake servers and fixture writers of the tests read the same values.
#include <cstdint>
#include <string>

namespace qel {

struct Settings {
  // The pseudo-random generator the client draws from (a 32-bit linear congruential generator;
  // the game server seeds and draws from the same one).
  std::uint32_t randomMultiplier = 1664525u;
  std::uint32_t randomIncrement = 1013904223u;

  // Locale used for the character-set tests: empty = from LC_ALL / LC_CTYPE / LANG;
  // otherwise a locale name such as "zh_TW", "zh_CN" or "ja_JP". Environment: QEL_LOCALE.
  std::string localeOverride;
};

// The process-wide settings; the first call reads the environment overrides.
Settings& GetSettings();

}  // namespace qel
