#include "shell/scene_ctrl.h"

#include "media/custom_dx_draw.h"
#include "net/commute.h"
#include "shell/screenshot.h"
#include "shell/weather_ctrl.h"

namespace qel {

Tcs_SceneCtrl* g_SceneCtrl = nullptr;

void Tcs_SceneCtrl::SaveScreenshot() {
  if (!g_DXDraw) return;
  Screenshot_Save(g_DXDraw->Surface(), g_Commute ? g_Commute->ServerAddress() : std::string());
}

namespace {

// Daylight by double-hour (rows 1..12) and quarter, for the months 1, 2, 12; 3..5, 9..11; 6..8.
constexpr std::uint8_t kDaylight[3][12][8] = {
    {{30, 30, 30, 30, 30, 30, 30, 30}, {30, 30, 30, 30, 30, 30, 30, 30}, {30, 30, 30, 30, 30, 30, 30, 30},
     {32, 34, 36, 38, 40, 44, 48, 50}, {52, 54, 56, 58, 60, 62, 64, 66}, {68, 68, 68, 68, 68, 68, 68, 68},
     {68, 68, 68, 70, 72, 74, 76, 78}, {78, 76, 74, 72, 70, 68, 68, 68}, {66, 64, 62, 60, 58, 56, 54, 52},
     {50, 48, 44, 40, 38, 36, 34, 32}, {30, 30, 30, 30, 30, 30, 30, 30}, {30, 30, 30, 30, 30, 30, 30, 30}},
    {{30, 30, 30, 30, 30, 30, 30, 30}, {30, 30, 30, 30, 30, 30, 30, 30}, {20, 20, 20, 20, 32, 36, 40, 44},
     {40, 44, 48, 50, 52, 54, 56, 58}, {60, 62, 64, 66, 68, 68, 68, 68}, {68, 68, 68, 68, 68, 68, 68, 68},
     {68, 68, 70, 72, 74, 76, 78, 80}, {80, 78, 76, 74, 72, 70, 68, 68}, {68, 68, 68, 68, 66, 64, 62, 60},
     {58, 56, 54, 52, 50, 48, 44, 40}, {38, 36, 34, 32, 30, 30, 30, 30}, {30, 30, 30, 30, 30, 30, 30, 30}},
    {{30, 30, 30, 30, 30, 30, 30, 30}, {30, 30, 30, 30, 30, 30, 30, 30}, {32, 34, 36, 38, 40, 44, 48, 50},
     {52, 54, 56, 58, 60, 62, 64, 66}, {68, 68, 68, 68, 68, 68, 68, 68}, {68, 68, 68, 68, 68, 68, 68, 68},
     {68, 70, 72, 74, 76, 78, 80, 80}, {80, 80, 78, 76, 74, 72, 70, 68}, {68, 68, 68, 68, 68, 68, 68, 68},
     {66, 64, 62, 60, 58, 56, 54, 52}, {50, 48, 44, 40, 38, 36, 34, 32}, {30, 30, 30, 30, 30, 30, 30, 30}}};

constexpr std::uint8_t kWeatherDaylight[12][8] = {
    {24, 23, 22, 21, 20, 21, 22, 23}, {24, 25, 26, 27, 28, 29, 30, 31}, {32, 33, 34, 36, 38, 40, 41, 43},
    {44, 46, 48, 50, 52, 54, 56, 58}, {60, 61, 62, 63, 64, 65, 66, 67}, {68, 69, 70, 71, 72, 73, 74, 75},
    {76, 77, 78, 79, 80, 79, 78, 77}, {76, 75, 74, 73, 72, 71, 70, 69}, {68, 67, 66, 65, 64, 63, 62, 61},
    {60, 58, 56, 54, 52, 50, 48, 46}, {44, 43, 41, 40, 39, 38, 36, 35}, {32, 31, 30, 29, 28, 27, 26, 25}};

// A quarter outside 1..8 reads as the nearest one.
int Quarter(std::uint8_t q) { return q < 1 ? 0 : q > 8 ? 7 : q - 1; }

}  // namespace

void Tcs_SceneCtrl::UpdateDarkness() {
  const int month = ClockBytes[1], h = ClockBytes[3];
  int level = 0;
  if (month >= 1 && month <= 12 && h >= 1 && h <= 12) {
    const int season = month <= 2 || month == 12 ? 0 : month >= 6 && month <= 8 ? 2 : 1;
    level = kDaylight[season][h - 1][Quarter(ClockBytes[4])];
  }
  if (SceneType == 1 && level < 35) level = 35;
  LightLevel = level;
  if (g_WeatherCtrl) g_WeatherCtrl->BaseLight = level;
}

void Tcs_SceneCtrl::UpdateWeatherLight() {
  const int h = ClockBytes[3];
  const int level = h >= 1 && h <= 12 ? kWeatherDaylight[h - 1][Quarter(ClockBytes[4])] : 0;
  LightLevel = level;
  if (g_WeatherCtrl) g_WeatherCtrl->BaseLight = level;
}

void Tcs_SceneCtrl::FlashLight(std::int32_t level) {
  SavedLightLevel = LightLevel;
  LightLevel = level;
  FlashPending = 1;
}

}  // namespace qel
