#pragma once
// Set to 1 while a camp request waits for its answer; the event engine counts as busy meanwhile.
// The map-entry handler and the engine's constructor clear it.
#include <cstdint>

namespace qel {

inline std::uint8_t EventCampWait = 0;

}  // namespace qel
