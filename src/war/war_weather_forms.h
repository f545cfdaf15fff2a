#pragma once
// The strategist's three small choice windows: the wind's strength, the wind's direction and the
// weather. A choice sends its request, speaks its line and closes the window; the server answers
// with the new weather.
#include <array>
#include <cstdint>

#include "ui/mobile_form.h"

namespace qel {

class TSe_BattleCommand;

enum class WarWeatherChoice { WindSpeed, WindDirection, Weather };

class Tyl_WeatherChoiceForm : public Tk_MobileForm {
 public:
  explicit Tyl_WeatherChoiceForm(WarWeatherChoice choice);
  // Sends the choice of button `index`, speaks and closes the window.
  void Choose(int index);
  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;

  WarWeatherChoice Choice;
  std::array<TSe_BattleCommand*, 9> Buttons{};

 private:
  int windowPic_ = -1;
  int titlePic_ = -1;
  int titleX_ = 0;
};

class Tyl_WindSpeedForm : public Tyl_WeatherChoiceForm {
 public:
  Tyl_WindSpeedForm() : Tyl_WeatherChoiceForm(WarWeatherChoice::WindSpeed) {}
};
class Tyl_WindDirectionForm : public Tyl_WeatherChoiceForm {
 public:
  Tyl_WindDirectionForm() : Tyl_WeatherChoiceForm(WarWeatherChoice::WindDirection) {}
};
class Tyl_ChangeWeatherForm : public Tyl_WeatherChoiceForm {
 public:
  Tyl_ChangeWeatherForm() : Tyl_WeatherChoiceForm(WarWeatherChoice::Weather) {}
};

// The open windows; null while none is open.
inline Tyl_WindSpeedForm* g_WindSpeedForm = nullptr;
inline Tyl_WindDirectionForm* g_WindDirectionForm = nullptr;
inline Tyl_ChangeWeatherForm* g_ChangeWeatherForm = nullptr;

// The wind direction code (0 down, then clockwise by eighths) of the direction window's button
// 0..8; -1 for the centre.
int War_WindDirectionOfButton(int index);
// A new window of the kind in place of an open one, registered, over the war map and shown.
void War_OpenWeatherForm(WarWeatherChoice choice);
// Frees the three windows (on leaving the war map and at the end of the stage).
void War_FreeWeatherForms();

}  // namespace qel
