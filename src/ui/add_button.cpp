/*
 * Draws a two-frame button that hands its Value to OnClick; a press stamps the clock and shows the
 * second frame, and Draw goes back to the first once PressedPeriod has passed.
 */
#include "ui/add_button.h"

#include "common/game_clock.h"
#include "ui/menu_handler.h"
#include "ui/modal_button.h"
#include "ui/ui_draw.h"

namespace qel {

// The per-pixel hit test of Twb_Button::Update runs with key colour 0.
Tcs_AddButton::Tcs_AddButton(Twb_GrBasic* parent) : Twb_Button(parent) {
  PressedPeriod = 300;
  HitKey = 0;
}

void Tcs_AddButton::DoLeftButtonDown(int, int, int) {
  if (!Enabled) return;
  PressStamp = GameClock::Now();
  State = 1;
  PlayClickSound();
  if (OnClick) OnClick(Value);
}

void Tcs_AddButton::Draw() {
  if (State == 1 && GameClock::Since(PressStamp) > PressedPeriod) State = 0;
  Twb_Point p = ScreenPos();
  // The frames lie side by side: with Width 40, State 1 takes columns 40 to 80.
  Ui_DrawPicRect(PicId, p.x, p.y, Twb_Rect{State * Width, 0, State * Width + Width, Height}, true, KeyColor);
  Ui_DrawButtonCaption(*this);
}

}  // namespace qel
