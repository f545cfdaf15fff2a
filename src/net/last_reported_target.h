#pragma once
// The last walk target a move request reported to the server (x = -1 when none), kept by the
// sender of the move request. The own character's tick re-reports it when the character stands
// far from it.
#include <cstdint>

namespace qel {

inline std::int32_t LastReportedTargetX = -1;
inline std::int32_t LastReportedTargetY = 0;

}  // namespace qel
