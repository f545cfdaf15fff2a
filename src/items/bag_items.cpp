#include "items/bag_items.h"

#include "world/role.h"

namespace qel {

namespace {

const TBagSlotRec* FirstSlotHolding(std::uint16_t itemId) {
  if (itemId == 0 || !g_Role) return nullptr;
  for (const TBagSlotRec& slot : g_Role->Bag)
    if (slot.Item.ItemId == itemId) return &slot;
  return nullptr;
}

}  // namespace

std::uint16_t Bag_ItemCount(std::uint16_t itemId) {
  const TBagSlotRec* slot = FirstSlotHolding(itemId);
  return slot ? static_cast<std::uint16_t>(slot->Item.Byte2 << 8 | slot->Item.Byte3) : 0;
}

std::uint8_t Bag_ItemDurability(std::uint16_t itemId) {
  const TBagSlotRec* slot = FirstSlotHolding(itemId);
  return slot ? slot->Item.Byte2 : 0;
}

std::uint8_t Bag_ItemMaxDurability(std::uint16_t itemId) {
  const TBagSlotRec* slot = FirstSlotHolding(itemId);
  return slot ? slot->Item.Byte3 : 0;
}

}  // namespace qel
