#pragma once
// The HUD button panel: a 240 x 27 strip at the bottom edge with the chat, mail, relations,
// rumours and layout-switch buttons. It shares the bottom line with the chat bar (a right press
// on either end swaps them). During a war the buttons hide and the panel shows the day, weather
// and wind line instead.
#include <array>
#include <cstdint>
#include <string>

#include "ui/se_mobile_form.h"

namespace qel {

class Tk_TabButton;

class TSe_BtnsForm : public TSe_MobileForm {
 public:
  static constexpr int kFirstTag = 1008;
  static constexpr int kButtons = 5;
  static constexpr int kBarHeight = 27;

  TSe_BtnsForm();

  // A button's click (tag 1008..1012); the war engine calls it too.
  void ButtonClick(int tag);
  // Shows or hides the five buttons.
  void ShowButtons(bool show);
  // Rebuilds the day line: day, day (0) or night (1), weather 1..4, wind strength 0..4 and
  // direction 0..7; values outside these add nothing.
  void SetDayWeatherText(int day, int dayOrNight, int weather, int windStrength, int windDirection);
  void SetDocked(bool docked) { Docked = docked; }
  // Looks the window and button pictures up again with the colour theme's suffix.
  void ReloadPictures();

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  void DrawHint() override;
  // On the leftmost (rightmost) 10 pixels the panel goes to the left (right) end of the bottom
  // line and the chat bar beside it.
  void DoRightButtonDown(int shift, int x, int y) override;

  std::array<Tk_TabButton*, kButtons> Buttons{};
  bool Docked = true;
  int LastSceneType = -1;
  bool HintAtRight = false;
  std::string DayLine;

 private:
  int windowPic_ = -1;
};

inline TSe_BtnsForm* g_BtnsForm = nullptr;

}  // namespace qel
