#pragma once
// Item rules of the game shell that other subsystems call.
#include <cstdint>

namespace qel {

// Items whose use is followed by a notice for the next item that arrives.
bool IsGiftPackCode(std::uint16_t itemId);

// Counter of gift-pack uses whose received item has not been announced yet.
inline std::int32_t GiftPackPending = 0;

// Notes the use of a bag item: a gift pack raises GiftPackPending by one.
void ItemUse_NoteGiftPack(std::uint16_t itemId);

// The item-use note as the network senders name it.
inline void Item_NoteUse(std::uint16_t itemId) { ItemUse_NoteGiftPack(itemId); }

}  // namespace qel
