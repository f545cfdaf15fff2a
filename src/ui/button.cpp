/*
 * Draws picture buttons, tests them against the mouse and turns presses into callbacks. A press
 * stores a time stamp and sets State to 1; later draws show the second frame until EndPressedFrame
 * clears it. The plain button fires OnClick at the press, the close button fires it from Draw once
 * the pressed frame ends, and the release button adds OnRelease. The geometry and caption setters
 * recentre the text.
 */
#include "ui/button.h"

#include "common/game_clock.h"
#include "ui/control_hooks.h"
#include "ui/ensign_palette.h"
#include "ui/menu_handler.h"
#include "ui/ui_draw.h"

namespace qel {

Twb_Button::Twb_Button(Twb_GrBasic* parent) : Twb_GrBasic(parent) { Enabled = true; }

// Caption.size() counts bytes, each taken as CharWidth wide: with the default 8, a 2-byte caption
// on a button 60 wide starts (60 - 16) / 2 = 22 pixels from Left. The result contains Left and
// Top, so a move needs a new calculation too.
void Twb_Button::CenterCaption() {
  CaptionY = Top + (Height - LineHeight) / 2;
  CaptionX = Left + (Width - static_cast<int>(Caption.size()) * CharWidth) / 2;
}

void Twb_Button::SetTop(int v) {
  Top = v;
  CenterCaption();
}
void Twb_Button::SetLeft(int v) {
  Left = v;
  CenterCaption();
}
void Twb_Button::SetWidth(int v) {
  Twb_GrBasic::SetWidth(v);
  CenterCaption();
}
void Twb_Button::SetHeight(int v) {
  Twb_GrBasic::SetHeight(v);
  CenterCaption();
}
void Twb_Button::SetBounds(int x, int y, int width, int height) {
  Left = x;
  Top = y;
  Twb_GrBasic::SetWidth(width);
  Twb_GrBasic::SetHeight(height);
  CenterCaption();
}
void Twb_Button::SetCaption(const std::string& text) {
  Caption = text;
  CenterCaption();
}

void Twb_Button::SetClickSound(const std::string& name) {
  ClickSound = name;
  ClickSoundOn = 1;
}

void Twb_Button::PlayClickSound() const {
  if (ClickSoundOn && !ClickSound.empty()) Ui_PlaySound(ClickSound);
}

bool Twb_Button::EndPressedFrame() {
  if (State != 1 || GameClock::Since(PressStamp) <= 300) return false;
  State = 0;
  return true;
}

void Twb_Button::DrawFrame() const {
  Twb_Point p = ScreenPos();
  Ui_DrawPicRect(PicId, p.x, p.y, Twb_Rect{State * Width, 0, State * Width + Width, Height}, true, 31);
}

void Twb_Button::Draw() {
  // Must come before the picture test: it brings State back to 0, and while State is 1 further
  // presses are refused.
  EndPressedFrame();
  if (PicId == -1) return;
  DrawFrame();
  DrawCaption(0, 2);
}

void Twb_Button::DrawCaption(int sizeClass, int style) const {
  if (Caption.empty()) return;
  Twb_Point o = Origin();
  Ui_TextArgs a;
  a.x = o.x + CaptionX;
  a.y = o.y + CaptionY;
  a.keyed = true;
  a.lineStep = LineHeight;
  a.maxWidth = Width;
  a.backColor = BackColor;
  a.textColor = TextColor;
  a.style = style;
  Ui_TextOut(sizeClass, a, Caption);
}

void Twb_Button::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  Draw();
  Twb_Point p = ScreenPos();
  int lx = handler.MouseX - p.x;
  int ly = handler.MouseY - p.y;
  if (!Twb_Rect{0, 0, Width, Height}.Contains(lx, ly)) return;
  // lx is shifted into the frame on show: on a pressed button 40 wide, lx 5 tests picture column
  // 45. With PixelHitTest set, a button without a picture is never hit.
  if (!PixelHitTest || (PicId != -1 && Ui_IsOpaqueAt(PicId, lx + State * Width, ly, HitKey))) handler.UnderMouse = this;
}

void Twb_Button::DoLeftButtonDown(int, int, int) {
  if (!Enabled || State == 1) return;
  PressStamp = GameClock::Now();
  State = 1;
  PlayClickSound();
  Fire(OnClick);
}

void Twb_ReleaseButton::DoLeftButtonUp(int shift, int x, int y) {
  Twb_Button::DoLeftButtonUp(shift, x, y);
  // Tested after OnLeftUp has fired, so a handler that disables or hides the button there also
  // stops OnRelease.
  if (!Enabled || !Visible) return;
  const Twb_Point p = ScreenPos();
  if (Twb_Rect{0, 0, Width, Height}.Contains(x - p.x, y - p.y)) Fire(OnRelease);
}

void Twb_Button::DoRightButtonDown(int, int, int) {
  if (Enabled) Fire(OnRightDown);
}

void Twb_Button::DrawHint() { Ui_DrawControlHint(*this); }

void Ui_DrawControlHint(const Twb_GrBasic& control) {
  if (control.Hint.empty()) return;
  const Twb_Point p = control.ScreenPos();
  Ui_DrawHintFrame(p.x + 15, p.y - 8, control.Hint, Ensign_PaletteColor(7), Ensign_PaletteColor(32),
                 Ensign_PaletteColor(49));
}

void Twb_DoCloseButton::Draw() {
  // The action belongs to drawing, not to the press: the window is hidden only by a Draw that
  // comes more than 300 ms later.
  if (EndPressedFrame()) {
    if (Parent && g_MenuHandler) g_MenuHandler->QueueHide(Parent);
    Fire(OnClick);
  }
  DrawFrame();
}

void Twb_DoCloseButton::DoLeftButtonDown(int, int, int) {
  if (!Enabled || State == 1) return;
  PressStamp = GameClock::Now();
  State = 1;
  PlayClickSound();
}

}  // namespace qel
