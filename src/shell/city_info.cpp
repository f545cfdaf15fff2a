/*
 * Places the markers on the big map, lists a city's neighbours and flags cities named in war news.
 * A map number is split into a city (its hundreds) and a sub-map, and the city leads through a
 * slot table to a point on the big map; maps 1 to 12 are open areas placed by region instead.
 * BigMap_UpdateMarkers ties the point lookups, the scrolling and the three markers together. The
 * neighbour list goes into one shared state object, so each call replaces the result of the one
 * before.
 */
#include "shell/city_info.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "common/errors.h"
#include "common/game_clock.h"
#include "gamebase/text_tables.h"
#include "maps/big_map.h"
#include "nation/country_form.h"
#include "nation/nation_tables.h"
#include "net/msg_sender.h"
#include "shell/map_ctrl.h"
#include "world/role.h"

namespace qel {

namespace {

// Slot of cities 1..39 (index city - 1).
constexpr std::array<std::int8_t, 39> kCitySlots = {26, 27, 28, 22, 20, 19, 21, 24, 23, 25, 29, 30, 31,
                                                   6,  8,  5,  7,  10, 2,  12, 15, 17, 18, 4,  3,  0,
                                                   11, 9,  1,  13, 14, 16, 32, 33, 34, 35, 36, 37, 38};

// Indexed by slot, not by city: city 1 has slot 26 and so the point 997, -307.
constexpr std::array<TBigMapPoint, 39> kSlotPoints = {{{111, 187},  {48, 491},   {470, 322},  {68, 19},
                                                      {292, 74},   {399, 5},    {524, 158},  {392, 183},
                                                      {640, 197},  {235, 304},  {719, 355},  {235, 420},
                                                      {627, 499},  {319, 599},  {74, 640},   {482, 646},
                                                      {171, 832},  {443, 793},  {675, 778},  {934, -15},
                                                      {799, 6},    {808, 129},  {1037, 254}, {910, 320},
                                                      {1075, 479}, {857, 491},  {997, -307}, {838, -160},
                                                      {808, -252}, {1029, 676}, {973, 768},  {879, 645},
                                                      {-100, 75},  {-76, 149},  {-393, 0},   {-395, 191},
                                                      {-116, 297}, {-374, 337}, {-352, 491}}};

// The region (100..111) of the open areas 1..12, and each region's origin.
constexpr std::array<int, 12> kAreaRegions = {108, 106, 107, 109, 100, 101, 102, 103, 104, 105, 110, 111};
// Indexed by region - 100, so its order differs from that of the areas.
constexpr std::array<TBigMapPoint, 12> kRegionOrigins = {{{400, 0},   {400, 300}, {400, 600}, {0, 0},
                                                         {0, 300},   {0, 600},   {800, 0},   {800, 300},
                                                         {800, -300}, {800, 600}, {-400, 0},  {-400, 300}}};


// The cities without a castle.
bool IsUnownedCity(int c) { return c == 19 || c == 26 || c == 29; }

void ShowMarker(TB_BigMap& map, int which, int x, int y) {
  // The marker's bounds are 32 wide and 22 high; its picture's frames stay 22 x 32.
  map.Markers[static_cast<std::size_t>(which)] = TB_BigMap::Marker{true, x, y, 32, 22};
}
void HideMarker(TB_BigMap& map, int which) { map.Markers[static_cast<std::size_t>(which)].Visible = false; }

}  // namespace

TCityInfoState& CityInfo_State() {
  static TCityInfoState state;
  return state;
}

int BigMap_CitySlot(std::int32_t map) {
  // Maps below 100 are no city maps, and stopping them here keeps city - 1 from going negative.
  // Map 305 is city 3, slot 28.
  if (map < 100) return -1;
  const std::int32_t city = map / 100;
  if (city > 39) return -1;
  return kCitySlots[static_cast<std::size_t>(city - 1)];
}

int BigMap_SlotCity(int slot) {
  // Searches the table the other way, so slot 26 gives city 1 and an unknown slot gives -1.
  for (std::size_t i = 0; i < kCitySlots.size(); ++i)
    if (kCitySlots[i] == slot) return static_cast<int>(i) + 1;
  return -1;
}

TBigMapPoint BigMap_MarkerPoint(std::int32_t map, std::int32_t x, std::int32_t y) {
  if (map >= 1 && map <= 12) {
    const TBigMapPoint o = kRegionOrigins[static_cast<std::size_t>(kAreaRegions[static_cast<std::size_t>(map - 1)] - 100)];
    // One map pixel covers 36 position units; 11 and 32 move the 22 x 32 picture so that its
    // bottom centre marks the spot. On map 1 (region 108, origin 800, -300), position 360, 720
    // gives 799, -312.
    return {x / 36 + o.x - 11, y / 36 + o.y - 32};
  }
  const int slot = BigMap_CitySlot(map);
  // Both coordinates negative is what BigMap_UpdateMarkers takes as no place to show.
  if (slot < 0) return {-100, -100};
  const TBigMapPoint p = kSlotPoints[static_cast<std::size_t>(slot)];
  return {p.x + 37, p.y};
}

void BigMap_ScrollTo(TBigMapPoint p) {
  if (!g_BigMap) return;
  // Adds back the offsets of the marker picture to get the marked spot, which is then brought to
  // 400, 300. A spot at height 37 gives Top 263, while heights outside 0 to 600 stop Top at 300 or
  // -300.
  const std::int32_t cy = p.y + 32, cx = p.x + 11;
  if (cy >= 0 && cy <= 600) g_BigMap->Top = 300 - cy;
  if (cx >= -400 && cx <= 800) g_BigMap->Left = 400 - cx;
  if (cy > 600) g_BigMap->Top = -300;
  if (cy < 0) g_BigMap->Top = 300;
  if (cx > 800) g_BigMap->Left = -400;
  if (cx < 0) g_BigMap->Left = 400;
}

void BigMap_UpdateMarkers(std::int32_t map) {
  // Map 0, or a missing big map or character, leaves the markers as they were.
  if (map == 0 || !g_BigMap || !g_Role) return;
  TB_BigMap& big = *g_BigMap;
  const TBigMapPoint p = BigMap_MarkerPoint(map, g_Role->PosX, g_Role->PosY);
  if (p.x < 0 && p.y < 0) {
    HideMarker(big, TB_BigMap::kOwnMarker);
  } else {
    BigMap_ScrollTo(p);
    ShowMarker(big, TB_BigMap::kOwnMarker, p.x, p.y);
    big.OwnMarkerStamp = GameClock::Now();
  }
  // The nation is the militia the own character belongs to; its capital is the camp city the
  // command panel keeps (the militia answers tell it).
  if (g_Role->MilitiaNo != 0) {
    const int capital = g_CountryForm ? g_CountryForm->CampCity : 0;
    // The slot lookup expects a map number, so city 7 is passed as 700.
    const int slot = capital != 0 ? BigMap_CitySlot(capital * 100) : -1;
    // While the capital is unknown, each update asks for it again and the marker stays hidden; a
    // later update can show it once CampCity is filled.
    if (capital == 0 && g_MsgSender) g_MsgSender->SendMilitiaQuery37();
    if (slot < 0) {
      HideMarker(big, TB_BigMap::kCapitalMarker);
    } else {
      const TBigMapPoint s = kSlotPoints[static_cast<std::size_t>(slot)];
      // At one city the respawn, own and capital markers stand at 15, 37 and 60 from the slot
      // point, so their 22-wide pictures sit side by side.
      ShowMarker(big, TB_BigMap::kCapitalMarker, s.x + 60, s.y);
    }
  } else {
    HideMarker(big, TB_BigMap::kCapitalMarker);
  }
  const int respawn = BigMap_CitySlot(g_Role->RebirthPoint);
  if (respawn < 0) {
    HideMarker(big, TB_BigMap::kRespawnMarker);
  } else {
    const TBigMapPoint s = kSlotPoints[static_cast<std::size_t>(respawn)];
    ShowMarker(big, TB_BigMap::kRespawnMarker, s.x + 15, s.y);
  }
}

int City_NeighbourList(std::int32_t map) {
  TCityInfoState& s = CityInfo_State();
  // Zeroed first, so that an early return or an exception leaves an empty list.
  s.CityNeighbourCount = 0;
  const int sub = map % 100, city = map / 100;
  // Map 2355 has sub-map 55 and gets no neighbours; 2365 goes on to the city's list.
  if ((sub >= 51 && sub <= 64) || sub >= 70) return 0;
  if (city < 1 || city > 43) return 0;
  // The city's list is text: four-digit map numbers, each closed by a comma.
  std::string_view list = CityNeighbourLists[static_cast<std::size_t>(city - 1) * 2 + 1];
  std::size_t count = 0;
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    // Tested before the write, so a list that just fits passes and one more number throws.
    if (count == s.CityNeighbourList.size()) throw RangeError("a city with more neighbours than its list holds");
    // Text that is not a number leaves this 0, which still takes a place in the list.
    std::uint16_t number = 0;
    const std::string_view digits = list.substr(0, comma);
    std::from_chars(digits.data(), digits.data() + digits.size(), number);
    s.CityNeighbourList[count++] = number;
    // A closing comma leaves nothing behind, so "1200,1300," gives two numbers; a last number
    // without a comma is taken as well.
    list.remove_prefix(comma == std::string_view::npos ? list.size() : comma + 1);
  }
  s.CityNeighbourCount = static_cast<std::uint8_t>(count);
  return s.CityNeighbourCount;
}

void WarNews_MarkTakenCities(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return;
  // "佔領" and "國戰戰情快報"
  if (text.find("\xA6\xFB\xBB\xE2") == std::string_view::npos ||
      text.find("\xB0\xEA\xBE\xD4\xBE\xD4\xB1\xA1\xA7\xD6\xB3\xF8") == std::string_view::npos)
    return;
  // The entry rule of the nation's scenes asks for the nation state again on the next entry into
  // a marked city.
  for (int city = 1; city <= 43; ++city) {
    if (IsUnownedCity(city)) continue;
    const std::string name = Tcs_MapCtrl::PlaceName(city * 100);
    // An empty name must be ruled out, since a search for empty text succeeds in any news and
    // would flag that city.
    if (!name.empty() && text.find(name) != std::string_view::npos) CityChangedFlags[static_cast<std::size_t>(city)] = 1;
  }
}

}  // namespace qel
