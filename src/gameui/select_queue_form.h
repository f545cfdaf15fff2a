#pragma once
// The panel ring: six picture buttons that unfold around the own character on Tab and fold back
// after a choice or a second Tab. Buttons 0..4 run the panel commands 900..904; button 5 opens or
// closes the property pages. A ring button dragged with the right button onto the shortcut bar
// puts its panel command there. Below level 5 only four buttons show, in a cross.
#include <array>
#include <cstdint>

#include "ui/anim_button.h"
#include "ui/form.h"

namespace qel {

class Ti_SelectQueueForm : public Twb_Form {
 public:
  static constexpr int kButtons = 6;
  static constexpr int kFirstTag = 2048;
  static constexpr int kWindowSlot = 34;
  enum : std::uint8_t { kIdle = 0, kUnfolding = 1, kOpen = 2, kFolding = 3 };

  Ti_SelectQueueForm();

  void Update(Twb_MenuHandler& handler) override;

  // Picks each button's picture by the interface skin and the locale.
  void LoadRingPictures();
  void OpenRing();
  void CloseRing();
  void PressRingButton(int tag);
  void DropRingButton(Ti_AnimButton* button, TObject* target);

  std::array<Ti_AnimButton*, kButtons> RingButtons{};
  std::array<Twb_Point, kButtons> ButtonPoints{};
  Twb_Point HomePoint{84, 84};
  Twb_Point Centre{100, 100};
  int ButtonWidth = 32;
  int ButtonHeight = 32;
  std::uint8_t StepCount = 5;
  int Step = 0;
  int FoldRadiusX = 45;
  int FoldRadiusY = 45;
  int FoldFactor = 3;
  std::uint8_t State = kIdle;
  int Chosen = 5;
  bool ChosenShown = false;
  int MarkPicture = -1;

 private:
  void PlaceButtons();
  void ResetFolded();
  void UnfoldStep();
  void FoldStep();
  void DrawMark() const;
  // Puts the code on a free slot of the current page, turning pages while they are full.
  void PutOnFreeSlot(int code);
};

// The panel ring of the game stage; null outside it.
inline Ti_SelectQueueForm* g_SelectQueueForm = nullptr;

}  // namespace qel
