#include "items/bag_items.h"

#include <algorithm>

#include "net/msg_sender.h"
#include "world/role.h"

namespace qel {

namespace {

const TBagSlotRec* FirstSlotHolding(std::uint16_t itemId) {
  if (itemId == 0 || !g_Role) return nullptr;
  for (const TBagSlotRec& slot : g_Role->Bag)
    if (slot.ItemId == itemId) return &slot;
  return nullptr;
}

}  // namespace

std::uint16_t Bag_ItemCount(std::uint16_t itemId) {
  const TBagSlotRec* slot = FirstSlotHolding(itemId);
  // A stack holds at most 3,000 pieces; a larger count shows as the most the word can say.
  return slot ? static_cast<std::uint16_t>(std::clamp(slot->Count, 0, 0xFFFF)) : 0;
}

std::uint8_t Bag_ItemDurability(std::uint16_t itemId) {
  const TBagSlotRec* slot = FirstSlotHolding(itemId);
  return slot ? slot->Hi : 0;
}

std::uint8_t Bag_ItemMaxDurability(std::uint16_t itemId) {
  const TBagSlotRec* slot = FirstSlotHolding(itemId);
  return slot ? slot->Lo : 0;
}

bool Bag_UseFirstOf(std::span<const std::uint16_t> itemIds) {
  if (!g_Role || !g_MsgSender) return false;
  for (std::uint16_t id : itemIds) {
    if (id == 0) continue;
    for (std::size_t k = 0; k < g_Role->Bag.size(); ++k) {
      const TBagSlotRec& slot = g_Role->Bag[k];
      if (slot.ItemId != id) continue;
      const int position = static_cast<int>(k) + 1;
      g_MsgSender->SendItemAction(1, position, position, slot.Item());
      return true;
    }
  }
  return false;
}

}  // namespace qel
