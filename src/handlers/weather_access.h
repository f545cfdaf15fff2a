#pragma once
// What the weather and earthquake messages ask of the weather of the current map. The weather
// controller belongs to the game stage, above the handlers, which installs its set at start-up;
// until then the answers are those of no map: no weather, nothing started.
#include "ui/hook_slot.h"

namespace qel {

class TWeatherAccess {
 public:
  virtual ~TWeatherAccess() = default;
  // A map is loaded, and it shows weather (or a weather effect level made it so).
  virtual bool MapLoaded() const { return false; }
  virtual bool ShowsWeather() const { return false; }
  // The server's weather of the map: 0 clear, 1 rain, 2 snow, 3 ice; marked as the server's.
  virtual void SetServerWeather(int kind) {}
  // A city disaster of a kind and severity.
  virtual void ApplyKind(int kind, int severity) {}
  // The earthquake's shake.
  virtual void StartShake(bool on, int holdMs, int amplitude) {}
  // The weather of the map entered has arrived: it no longer waits for it.
  virtual void WeatherArrived() {}
};

inline constinit Twb_HookSlot<TWeatherAccess> g_WeatherAccess;

}  // namespace qel
