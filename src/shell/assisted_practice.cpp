/*
 * Uses one potion per call when points run low, hit points before magic points.
 */
#include "shell/assisted_practice.h"

#include <cstdint>

#include "common/settings.h"
#include "items/bag_items.h"
#include "world/role.h"

namespace qel {

bool AssistedPracticeOn = false;

namespace {

bool BelowHalf(std::int32_t value, std::int32_t maximum) {
  // Doubling in 64 bits cannot overflow. 49 of 100 is below half, 50 is not, and a maximum of 0
  // never is.
  return maximum > 0 && static_cast<std::int64_t>(value) * 2 < maximum;
}

}  // namespace

void AutoSupply_UsePotion(int) {
  if (!g_Role) return;
  const Settings& s = GetSettings();
  if (BelowHalf(g_Role->Hp, g_Role->MaxHp)) {
    Bag_UseFirstOf(s.hpPotionItemIds);
    return;
  }
  if (BelowHalf(g_Role->Mp, g_Role->MaxMp)) Bag_UseFirstOf(s.mpPotionItemIds);
}

}  // namespace qel
