/*
 * Supplies the war map with city positions and neighbour lists, both indexed by city number from
 * 1, and spells numbers in Chinese numerals. Positions are derived from constants, but the links
 * live in a writable table that stays all zero until War_InitCityLinks copies the constant rows
 * in. Looking up links before that call finds no neighbours for any city.
 */
#include "warprep/war_city_table.h"

#include <string_view>

#include "gamebase/text_tables.h"

namespace qel {

namespace war_city_table {
namespace {

// 十 and 百 among the numerals from zero.
constexpr std::size_t kTen = 10, kHundred = 11;

// The marker's place on the window, less the map's offset (193, 61).
constexpr std::array<std::array<int, 2>, kWarCities + 1> kMarkers = {{
    {0, 0},     {590, 82},  {532, 84},  {461, 80},  {543, 152}, {503, 163}, {506, 116}, {461, 135}, {546, 278},
    {543, 220}, {513, 285}, {590, 247}, {576, 280}, {569, 211}, {523, 184}, {550, 174}, {477, 182}, {467, 214},
    {505, 206}, {428, 209}, {490, 236}, {462, 270}, {458, 297}, {481, 333}, {436, 175}, {404, 132}, {395, 188},
    {415, 242}, {374, 230}, {380, 268}, {418, 276}, {414, 305}, {440, 325}, {322, 107}, {341, 150}, {244, 107},
    {291, 142}, {334, 200}, {293, 183}, {266, 236}, {321, 238}, {295, 272}, {241, 268}, {246, 330},
}};

// The row index is the city number. Places a row does not fill are 0, which is no city, so readers
// must skip zeros; rows 19, 26 and 29 have no links at all.
constexpr std::array<std::array<std::uint8_t, kWarCityLinks>, kWarCities + 1> kLinks = {{
    {},
    {2},              // 1 襄平城
    {1, 3, 6},        // 2 北平城
    {2, 6, 7, 25},    // 3 薊城
    {5, 15},          // 4 北海城
    {4, 6, 16},       // 5 平原城
    {2, 3, 5},        // 6 南皮城
    {3, 24, 25},      // 7 鄴城
    {9, 10, 12},      // 8 廬江城
    {8, 13, 18, 20},  // 9 壽春城
    {8, 21},          // 10 柴桑城
    {12, 13},         // 11 吳城
    {8, 11},          // 12 會稽城
    {9, 11, 15},      // 13 建業城
    {15, 16, 17, 18}, // 14 小沛城
    {4, 13, 14},      // 15 下邳城
    {5, 14, 17, 24},  // 16 濮陽城
    {14, 16, 20},     // 17 陳留城
    {9, 14, 20},      // 18 譙城
    {},               // 19 許昌城
    {9, 18, 27, 17},  // 20 汝南城
    {10, 22, 30},     // 21 江夏城
    {21, 31, 32},     // 22 長沙城
    {32},             // 23 桂陽城
    {7, 16},          // 24 河內城
    {3, 7, 34},       // 25 晉陽城
    {},               // 26 洛陽城
    {20, 28, 30},     // 27 新野城
    {27, 34},         // 28 宛城
    {},               // 29 襄陽城
    {21, 31, 27},     // 30 江陵城
    {22, 30, 32, 40}, // 31 武陵城
    {22, 23, 31},     // 32 零陵城
    {35},             // 33 安定城
    {28, 36, 37, 25}, // 34 長安城
    {33, 36},         // 35 西涼城
    {34, 35, 37},     // 36 天水城
    {34, 36, 38},     // 37 漢中城
    {37, 39},         // 38 武都城
    {38},             // 39 梓潼城
    {37, 38, 41, 31}, // 40 永安城
    {40, 39, 42},     // 41 江州城
    {39, 41, 43},     // 42 成都城
    {42},             // 43 建寧城
}};

// City 1 at (590, 82) becomes (397, 21). The loop starts at 1 so that the unused entry 0 keeps its
// default instead of turning into (-193, -61).
constexpr std::array<TWarCityPos, kWarCities + 1> MapPoints() {
  std::array<TWarCityPos, kWarCities + 1> points{};
  for (std::size_t n = 1; n <= kWarCities; ++n)
    points[n] = {static_cast<std::int16_t>(kMarkers[n][0] - 193), static_cast<std::int16_t>(kMarkers[n][1] - 61)};
  return points;
}

// Has static storage, so War_LinksOf can return a reference to it.
const std::array<std::uint8_t, kWarCityLinks> kNoLinks{};

}  // namespace
}  // namespace war_city_table

const std::array<TWarCityPos, kWarCities + 1> War_CityMapPos = war_city_table::MapPoints();
std::array<std::array<std::uint8_t, kWarCityLinks>, kWarCities + 1> War_CityLinks{};

// Replaces the whole table, so calling it again also undoes changes made to the links since.
void War_InitCityLinks() { War_CityLinks = war_city_table::kLinks; }

// The result refers to the live table, not a copy, so later changes to that city's row show
// through it. City 0 or 44 gets the row of zeros.
const std::array<std::uint8_t, kWarCityLinks>& War_LinksOf(int city) {
  if (city < 1 || city > kWarCities) return war_city_table::kNoLinks;
  return War_CityLinks[static_cast<std::size_t>(city)];
}

// Handles 0 to 999 and gives an empty text for anything else. The number is split into hundreds,
// tens and units: 345 gives 3, 4 and 5.
std::string War_NumeralText(int n) {
  if (n < 0 || n > 999) return {};
  const auto digit = [](int d) { return std::string(NumeralNamesZero[static_cast<std::size_t>(d)]); };
  const std::string ten(NumeralNamesZero[war_city_table::kTen]);
  const int h = n / 100, t = n / 10 % 10, u = n % 10;
  if (h == 0) {
    if (t == 0) return digit(u);
    // A single ten drops its leading one below a hundred: 12 is 十二, while 47 is 四十七 and 40 stops
    // at 四十.
    std::string text = (t == 1 ? std::string() : digit(t)) + ten;
    if (u != 0) text += digit(u);
    return text;
  }
  std::string text = digit(h) + std::string(NumeralNamesZero[war_city_table::kHundred]);
  if (t == 0) return text + digit(0) + digit(u);
  // After a hundred the one before 十 is kept, so 115 is 一百一十五 although 15 alone is 十五.
  text += digit(t) + ten;
  if (u != 0) text += digit(u);
  return text;
}

}  // namespace qel
