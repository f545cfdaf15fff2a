/*
 * Adjusts a darkness value for map and event weather, with a step worked out once from the
 * unadjusted darkness.
 */
#include "gamebase/game_calendar.h"

#include <string>

#include "common/errors.h"

namespace qel {

int Calendar_WeatherLightened(int darkness, int weatherKind, int eventWeatherKind) {
  int a = 0;
  if (darkness >= 40) {
    // Darkness 50 gives q 5, r 2 and a 4; 70 gives q 7, r 3 raised to 4, so a 16.
    const int q = darkness / 10;
    int r = q / 2;
    if (q % 2 == 1 && r % 2 == 1) ++r;  // a half goes to the even neighbour
    a = r * r;
    if (a > 255) throw RangeError("weather light step " + std::to_string(a));
  }
  int d = darkness;
  if (weatherKind == 1 || weatherKind == 3 || weatherKind == 5) {
    if (d > 5) d -= a - 5;
  } else if (weatherKind == 2) {
    d -= a;
  }
  if (weatherKind != 2 && (eventWeatherKind == 7 || eventWeatherKind == 4)) d -= a;
  return d;
}

}  // namespace qel
