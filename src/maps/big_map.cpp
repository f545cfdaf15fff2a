#include "maps/big_map.h"

#include <algorithm>

namespace qel {

TB_BigMap* g_BigMap = nullptr;

const std::vector<std::uint8_t>* TB_BigMap::RegionOfCity(int city) const {
  for (const auto& region : Regions) {
    if (std::find(region.begin(), region.end(), city) != region.end()) return &region;
  }
  return nullptr;
}

}  // namespace qel
