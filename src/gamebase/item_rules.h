#pragma once
// Item rules of the game shell that other subsystems call.
#include <cstdint>

namespace qel {

// How the bank and storage windows draw an item's number: 0 not a count (a single piece), 1 a
// stack count, 2 a stack count of an item of equipment kind 15 or 16. Reads the item table.
int Item_StackKind(std::uint16_t itemId);

// The point shop's category (1..9) of an item code, -1 for codes the shop does not list.
int PointShop_ItemCategory(std::int32_t itemCode);

// The general-exchange items 65226..65234 need own level 10 * (code - 65225); true when the own
// level is below that (no own character counts as level 0). False for every other code.
bool Item_LevelTooLow(std::int32_t itemCode);

// True when a bag slot named by the own inventory list holds the code; count is the quantity of
// the last such entry in list order (0 when none).
bool ManOwn_ItemCount(std::uint16_t itemCode, std::int32_t& count);

// True when the own bag has room for so many more slots and so much more weight.
bool Role_HasBagRoom(std::int32_t slots, std::int32_t weight);

// Items whose use is followed by a notice for the next item that arrives.
bool IsGiftPackCode(std::uint16_t itemId);

// Counter of gift-pack uses (it stops at the 32-bit maximum) whose received item has not been announced yet.
inline std::int32_t GiftPackPending = 0;

// Notes the use of a bag item: a gift pack raises GiftPackPending by one.
void ItemUse_NoteGiftPack(std::uint16_t itemId);

// The item-use note as the network senders name it.
inline void Item_NoteUse(std::uint16_t itemId) { ItemUse_NoteGiftPack(itemId); }

}  // namespace qel
