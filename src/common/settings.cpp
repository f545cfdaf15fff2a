#include "common/settings.h"

#include <cstdlib>

namespace qel {

Settings& GetSettings() {
  static Settings settings = [] {
    Settings s;
    if (const char* v = std::getenv("QEL_LOCALE")) s.localeOverride = v;
    return s;
  }();
  return settings;
}

}  // namespace qel
