#pragma once
// The banner palette: 54 fixed RGB565 colours, also the text and frame colours of many windows.
#include <cstdint>

namespace qel {

// The colour of palette index 0..53; 0 for any other index.
std::uint16_t Ensign_PaletteColor(int index);

}  // namespace qel
