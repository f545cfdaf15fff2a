/*
 * Turns a locale name into the game's language pair and keeps the result in one cached value,
 * which Locale_System fills on first use and Locale_Override sets or empties.
 */
#include "platform/locale.h"

#include <cstdlib>
#include <string>

#include "common/settings.h"

namespace qel {

namespace {

std::optional<SystemLocale> g_locale;

SystemLocale ReadLocale() {
  std::string name = GetSettings().localeOverride;
  if (name.empty()) {
    for (const char* var : {"LC_ALL", "LC_CTYPE", "LANG"}) {
      const char* v = std::getenv(var);
      // A variable that is set but empty is passed over, so the next one decides.
      if (v && *v) {
        name = v;
        break;
      }
    }
  }
  return Locale_FromName(name);
}

}  // namespace

SystemLocale Locale_FromName(std::string_view name) {
  // The codeset and modifier are cut off: "zh-Hans.UTF-8" becomes "zh_Hans", then "zh" and "HANS",
  // which gives {4, 2}.
  auto cut = name.find_first_of(".@");
  std::string base(name.substr(0, cut));
  for (auto& c : base) {
    if (c == '-') c = '_';
  }
  auto lang = base.substr(0, base.find('_'));
  std::string region = base.find('_') == std::string::npos ? "" : base.substr(base.find('_') + 1);
  for (auto& c : lang) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (auto& c : region) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (lang == "zh") {
    if (region == "CN" || region == "SG" || region == "HANS") return {4, 2};
    if (region == "HK" || region == "MO") return {4, 3};
    // Also the answer for a bare "zh", whose region is empty.
    return {4, 1};
  }
  if (lang == "ja") return {0x11, 1};
  return {9, 1};
}

SystemLocale Locale_System() {
  if (!g_locale) g_locale = ReadLocale();
  return *g_locale;
}

void Locale_Override(std::optional<SystemLocale> locale) { g_locale = locale; }

}  // namespace qel
