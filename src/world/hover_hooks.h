#pragma once
// What the scene's hover pass draws for a map object of a higher layer (a war steed's name and
// bars): installed by the game shell; null draws nothing.
#include <cstdint>

#include "common/object.h"

namespace qel {

inline void (*World_DrawHoverObject)(TObject* under, std::int32_t vx, std::int32_t vy) = nullptr;

}  // namespace qel
