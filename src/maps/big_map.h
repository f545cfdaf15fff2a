#pragma once
// The world map window: the view it shows and the city lists the city inquiry reads.
#include <cstdint>
#include <vector>

namespace qel {

class TB_BigMap {
 public:
  static constexpr std::uint8_t kViewOwnCity = 1;
  static constexpr std::uint8_t kViewRegion = 2;
  static constexpr std::uint8_t kViewAllCities = 3;

  bool Visible = false;
  std::uint8_t ViewMode = kViewOwnCity;
  bool RegionFlag = false;
  // The cities of the map in table order (city numbers).
  std::vector<std::uint8_t> CityTable;
  // The regions, each a list of city numbers in the region list's order.
  std::vector<std::vector<std::uint8_t>> Regions;

  // The region list holding a city, or null when the city lies in no region.
  const std::vector<std::uint8_t>* RegionOfCity(int city) const;
};

// Null until the world map is created.
extern TB_BigMap* g_BigMap;

}  // namespace qel
