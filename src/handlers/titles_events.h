#pragma once
// What the titles-and-events message (code 40) keeps for the whole program run besides the own
// character: the first server date (the balances of the shops are in gamebase/prize_values.h).
#include <array>
#include <cstdint>

namespace qel {

struct TTitleEventValues {
  std::int32_t firstServerDate = 0;       // yyyymmdd of the first date message, 0 until then
};
inline TTitleEventValues g_TitleEventValues;

}  // namespace qel
