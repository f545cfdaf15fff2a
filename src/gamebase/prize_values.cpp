/*
 * Scans the settings' id and kind pairs; the first match wins, -1 without one.
 */
#include "gamebase/prize_values.h"

#include "common/settings.h"

namespace qel {

int ItemShopKind(std::uint16_t itemId) {
  for (const auto& [id, kind] : GetSettings().itemShopKinds)
    if (id == itemId) return kind;
  return -1;
}

}  // namespace qel
