#pragma once
// What the item shop's entry needs of the shell: the player's prize-point balance (-1 until the
// server has told it), the server's flag that the shop is open for the account, and the password
// lock that guards the shop (kind 2) and the slot machines (kind 1).
#include <cstdint>

namespace qel {

inline std::int32_t PrizePoints = -1;
inline std::uint8_t ShopOpenForAccount = 0;

// Opens the feature of a kind behind its password lock.
void PwdFeature_Open(int kind);

}  // namespace qel
