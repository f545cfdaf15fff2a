#pragma once
// The player's balances and switches of the prize system, written by the server's messages and
// read by the shops, the slot machines and the command panel: the prize points (-1 until the
// server has told them, which is also the prize system's state), the two coin balances of the
// coin shop, the online hours, and the seasonal switches of the shop and the prize machine.
#include <cstdint>

namespace qel {

inline std::int32_t PrizePoints = -1;
inline std::int32_t MemberCoins = 0;
inline std::int32_t EventCoins = 0;
// Online hours from the server's online-time answer; -1 until it came.
inline std::int32_t OnlineHours = -1;
// A slot machine asked for the online time itself: the next answer is taken without its notice.
inline bool SlotSilentRequest = false;
// Set by the server's date from 13 February 2007 on: the shop may be entered.
inline std::uint8_t ShopOpenForAccount = 0;
// Set by the server's date from 7 to 13 April 2009: the prize machine shows its double prizes.
inline std::uint8_t DoublePrizeSwitch = 0;

}  // namespace qel
