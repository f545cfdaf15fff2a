#pragma once
// The nation-war map of the 43 cities: where each city's marker stands on the declare-war window,
// which cities a departure city may attack, and the Chinese numerals of army numbers.
#include <array>
#include <cstdint>
#include <string>

namespace qel {

inline constexpr int kWarCities = 43;
inline constexpr int kWarCityLinks = 9;

// The map point of city n (index n, 1..43; index 0 unused); its marker stands at x + 193, y + 61
// of the declare-war window.
struct TWarCityPos {
  std::int16_t x = 0;
  std::int16_t y = 0;
};
extern const std::array<TWarCityPos, kWarCities + 1> War_CityMapPos;

// The cities a departure city may attack, 9 a city (0 = no link), row n for city n (row 0 unused).
// Filled by War_InitCityLinks; the links need not be mutual.
extern std::array<std::array<std::uint8_t, kWarCityLinks>, kWarCities + 1> War_CityLinks;
void War_InitCityLinks();
// The links of a city; an empty row for a number outside 1..43.
const std::array<std::uint8_t, kWarCityLinks>& War_LinksOf(int city);

// n (0..999) in Chinese numerals ("十" alone for 10, "一百零零" for 100); empty for other values.
std::string War_NumeralText(int n);

}  // namespace qel
