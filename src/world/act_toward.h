#pragma once
// The act-toward helpers that involve the character table (the map engine's own, on movers and
// keys, are in render/map_view.h).
#include <cstdint>

namespace qel {

// Player a acts on player b: a follows b and turns (on its war steed, the steed turns) toward b or
// b's steed, with motion 0.
void Act_ManToMan(std::int32_t a, std::int32_t b, std::uint8_t value);

}  // namespace qel
