#pragma once
// The sound settings window: switches for the background music and the sound effects and a
// volume bar for each (-5,000 .. 0 hundredths of a decibel), kept in the character's settings and
// applied at once. Made on demand and freed on close.
#include "ui/b_form.h"

namespace qel {

class Ti_Checkbox;
class TB_ScrollBar;
class Twb_Button;

class TB_SoundCtrlForm : public TB_Form {
 public:
  static constexpr int kLowest = -5000;

  TB_SoundCtrlForm();
  // Creates, registers and shows a new window (an open one is freed first).
  static void OpenNew();
  // Takes the window out of the window manager and frees it.
  void Close();

  void MusicSwitchClick();
  void EffectsSwitchClick();
  void MusicVolumeChange(int value);
  void EffectsVolumeChange(int value);
  void Update(Twb_MenuHandler& handler) override;

  Twb_Button* CloseButton = nullptr;
  Ti_Checkbox* MusicSwitch = nullptr;
  Ti_Checkbox* EffectsSwitch = nullptr;
  TB_ScrollBar* MusicBar = nullptr;
  TB_ScrollBar* EffectsBar = nullptr;
};

// The open window; null while none is open.
inline TB_SoundCtrlForm* g_SoundCtrlForm = nullptr;

}  // namespace qel
