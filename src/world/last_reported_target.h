#pragma once
// The last walk target the own character reported to the server (x = -1 when none). The own
// character's tick re-reports it when the character stands far from it.
#include <cstdint>

namespace qel {

inline std::int32_t LastReportedTargetX = -1;
inline std::int32_t LastReportedTargetY = 0;

}  // namespace qel
