#pragma once
// Set to 1 by the camp request while it waits for its answer; the event engine counts as busy
// meanwhile. The map-entry handler and the engine's constructor clear it.
#include <cstdint>

namespace qel {

inline std::uint8_t EventCampWait = 0;

}  // namespace qel
