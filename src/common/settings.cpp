/*
 * Builds the settings once, on the first call, from the defaults and the environment; changing the
 * environment later has no effect.
 */
#include "common/settings.h"

#include <cstdlib>
#include <utility>

namespace qel {

Settings& GetSettings() {
  static Settings settings = [] {
    Settings s;
    if (const char* v = std::getenv("QEL_LOCALE")) s.localeOverride = v;
    for (auto [name, port] : {std::pair{"QEL_GAME_PORT", &s.gameServerPort}, std::pair{"QEL_STATUS_PORT", &s.statusServerPort}}) {
      const char* v = std::getenv(name);
      // An unset variable and text that starts with no number both give 0, which fails the range
      // test below, so the port keeps its default.
      const long value = v ? std::strtol(v, nullptr, 10) : 0;
      if (value > 0 && value < 65536) *port = static_cast<std::uint16_t>(value);
    }
    if (const char* v = std::getenv("QEL_ENTER_MAP")) {
      const long value = std::strtol(v, nullptr, 10);
      if (value > 0 && value < 65536) s.enterMapOnStart = static_cast<std::int32_t>(value);
    }
    // A practice run may lift the staff limit so that its characters reach the staff hot keys.
    if (const char* v = std::getenv("QEL_STAFF_LIMIT")) {
      const long value = std::strtol(v, nullptr, 10);
      if (value > 0 && value <= 0x7FFFFFFF) s.hotKeyStaffLimit = static_cast<std::int32_t>(value);
    }
    return s;
  }();
  return settings;
}

}  // namespace qel
