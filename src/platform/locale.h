#pragma once
// The system locale as a primary language and a sublanguage in the numbering the game's rules use
// (primary 4 Chinese with sublanguage 1 traditional, 2 simplified, 3 Hong Kong; primary 0x11
// Japanese; primary 9 English). Linux has no such ids: they are derived from the locale name in the
// settings override, LC_ALL, LC_CTYPE or LANG (the first that is set), read once.
#include <optional>
#include <string_view>

namespace qel {

struct SystemLocale {
  int primary = 9;
  int sub = 1;
  bool operator==(const SystemLocale&) const = default;
};

// "zh_TW.UTF-8" -> {4, 1}; "zh_CN" / "zh_SG" -> {4, 2}; "zh_HK" / "zh_MO" -> {4, 3}; "ja_JP" -> {0x11, 1};
// "C", "POSIX", empty and anything else -> {9, 1}.
SystemLocale Locale_FromName(std::string_view name);

// The locale of this run (read on first use).
SystemLocale Locale_System();

// Replaces the locale of this run; nullopt reads it afresh from the settings and environment.
void Locale_Override(std::optional<SystemLocale> locale);

}  // namespace qel
