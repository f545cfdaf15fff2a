#pragma once
// What the item icons read of the own character's bag: the first bag slot that holds an item.
#include <cstdint>
#include <span>

namespace qel {

// The count of the first bag slot that holds the item; 0 when none holds it, for id 0, or without
// an own character.
std::uint16_t Bag_ItemCount(std::uint16_t itemId);
// The first and the second state byte of that slot; 0 when none holds it.
std::uint8_t Bag_ItemDurability(std::uint16_t itemId);
std::uint8_t Bag_ItemMaxDurability(std::uint16_t itemId);

// Uses the item of the first bag slot that holds one of the ids, trying the ids in their order
// (item action 1 with the slot's 1-based position). False when the bag holds none of them or
// there is no own character or no sender.
bool Bag_UseFirstOf(std::span<const std::uint16_t> itemIds);

}  // namespace qel
