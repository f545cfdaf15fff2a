#include "shell/weather_ctrl.h"

namespace qel {

Tcs_WeatherCtrl* g_WeatherCtrl = nullptr;

}  // namespace qel
