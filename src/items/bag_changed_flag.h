#pragma once
// Set when the bag changes under an open crafting window (a pick-up is sent); the crafting
// windows clear it when they open and close when they find it set.
#include <cstdint>

namespace qel {

inline std::uint8_t BagChangedFlag = 0;

}  // namespace qel
