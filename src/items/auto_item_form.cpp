#include "items/auto_item_form.h"

#include "items/bag_items.h"

namespace qel {

bool RAV_AutoItemForm::TryAutoUse(std::int32_t hp, std::int32_t maxHp, int) {
  if (maxHp <= 0) return false;
  for (const TAutoItemEntry& e : Entries) {
    if (static_cast<std::int64_t>(hp) * 100 > static_cast<std::int64_t>(maxHp) * e.HpPercent) continue;
    const std::uint16_t id[] = {e.ItemId};
    if (Bag_UseFirstOf(id)) return true;
  }
  return false;
}

}  // namespace qel
