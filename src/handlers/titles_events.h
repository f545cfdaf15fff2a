#pragma once
// What the titles-and-events message (code 40) keeps for the whole program run besides the own
// character: the online time, the point and coin balances of the shops and the first server date.
#include <array>
#include <cstdint>

namespace qel {

struct TTitleEventValues {
  std::int32_t onlineHours = -1;         // -1 until the server tells the online time
  bool slotSilentRequest = false;         // a slot machine asked for the online time itself
  std::int32_t pointBalance = 0;          // the own points of the point shop and the slot machines
  std::array<std::int32_t, 2> coins{};    // the two coin balances of the coin shop
  std::int32_t firstServerDate = 0;       // yyyymmdd of the first date message, 0 until then
};
inline TTitleEventValues g_TitleEventValues;

}  // namespace qel
