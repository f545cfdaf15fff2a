#pragma once
// World-map markers and city information: map numbers to the world map's city slots and marker
// points, the three markers (own position, the nation's capital, the respawn point), the
// neighbours of a city for the server's city queries and the cities the war news reported as
// taken (when city information is asked again and whether weather shows: place_info.h).
#include <array>
#include <cstdint>
#include <string_view>

namespace qel {

struct TBigMapPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
  bool operator==(const TBigMapPoint&) const = default;
};

// The world-map slot (0..38) of a map's city, or -1 (maps below 100, cities above 39).
int BigMap_CitySlot(std::int32_t map);
// The city of a slot, or -1.
int BigMap_SlotCity(int slot);
// Where a map position lies on the world map; (-100, -100) for a map without a slot or region.
TBigMapPoint BigMap_MarkerPoint(std::int32_t map, std::int32_t x, std::int32_t y);
// Places the own, capital and respawn markers of the world map for the own character on a map.
void BigMap_UpdateMarkers(std::int32_t map);
// Scrolls the world map so that a world-map point is in view.
void BigMap_ScrollTo(TBigMapPoint p);

// The city's own map number and its neighbours' into CityNeighbourList; their count (0 for
// sub-scenes 51..64 and 70 on, and for cities outside 1..43).
int City_NeighbourList(std::int32_t map);
// A notice line of the chat window: a war-news report of taken cities marks them changed
// (CityChangedFlags of nation/nation_tables.h, read by the scene-entry rule).
void WarNews_MarkTakenCities(std::string_view text);

struct TCityInfoState {
  std::uint8_t CityNeighbourCount = 0;
  std::array<std::uint16_t, 8> CityNeighbourList{};
};
TCityInfoState& CityInfo_State();

}  // namespace qel
