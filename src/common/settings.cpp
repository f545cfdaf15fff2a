#include "common/settings.h"

#include <cstdlib>

namespace qel {

Settings& GetSettings() {
  static Settings settings = [] {
    Settings s;
    if (const char* v = std::getenv("QEL_LOCALE")) s.localeOverride = v;
    if (const char* v = std::getenv("QEL_GAME_PORT")) {
      const long port = std::strtol(v, nullptr, 10);
      if (port > 0 && port < 65536) s.gameServerPort = static_cast<std::uint16_t>(port);
    }
    return s;
  }();
  return settings;
}

}  // namespace qel
