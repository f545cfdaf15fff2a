#pragma once
// The game's calendar, one shared record written by the server's clock message and read by the
// darkness rule, the event engine and the date displays.
#include <cstdint>

namespace qel {

struct TGameCalendar {
  std::uint8_t Quarter = 0;     // quarter of the double-hour, 1..8
  std::uint8_t DoubleHour = 0;  // double-hour of the day, 1..12
  std::uint8_t Day = 0;
  std::uint8_t Month = 0;  // 1..12
  std::uint8_t Year = 0;
};

inline TGameCalendar g_GameCalendar;

// The darkness value lightened by the weather of a map: a := 0 below 40, else the square of
// (D div 10) / 2 rounded half to even (RangeError above 255); kinds 1, 3 and 5 take a - 5 off a
// darkness above 5, kind 2 takes a off; then, for a kind other than 2 under event weather 7 or 4,
// a comes off once more.
int Calendar_WeatherLightened(int darkness, int weatherKind, int eventWeatherKind);

}  // namespace qel
