#pragma once
// The size of the current map as the other map parts read it: the map width, the scroll height
// (the map height plus the strip that scrolls above the command panel) and the height stored in
// the map entry's header. All in pixels; 19,200 before the first map is loaded.
#include <cstdint>

namespace qel {

struct TMapSize {
  std::int32_t Width = 19200;
  std::int32_t ScrollHeight = 19200;
  std::int32_t HeaderHeight = 19200;
};

// The values of the current map; the map loader writes them.
TMapSize& Map_Size();

inline std::int32_t Map_PixelWidth() { return Map_Size().Width; }
inline std::int32_t Map_PixelHeight() { return Map_Size().ScrollHeight; }

}  // namespace qel
