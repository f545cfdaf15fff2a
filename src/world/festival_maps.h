#pragma once
// The two maps of the festival's cooking contest: the scene of type 12, the reduced HUD, the
// cooking spots and pots of the interior work objects.
#include <cstdint>

namespace qel {

inline constexpr std::int32_t kFestivalMapA = 4711, kFestivalMapB = 4712;

inline bool World_IsFestivalMap(std::int32_t map) { return map == kFestivalMapA || map == kFestivalMapB; }

}  // namespace qel
