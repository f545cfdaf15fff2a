/*
 * Draws text labels in three kinds. Twb_Label measures its text and, with AutoSize on, takes its
 * size from it; Twb_FixedLabel keeps the size it is given and places the text by character count;
 * Tk_ClickLabel adds handlers to the first. The setters work out CaptionX and CaptionY ahead of
 * time and Draw only adds them to the screen position. Both drawing kinds take their colour from
 * FrameColour, which steps the blink as a side effect of drawing.
 */
#include "ui/label.h"

#include <algorithm>

#include "common/game_clock.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/ui_draw.h"

namespace qel {
namespace {

// Steps the blink and answers the colour of this frame.
std::uint16_t FrameColour(std::uint8_t blink, std::uint8_t& phase, std::uint32_t& stamp, std::uint16_t text,
                          std::uint16_t blinkColour) {
  // Phase and stamp belong to the label, so each blinks on its own clock. The stamp restarts at
  // the present time: a label not drawn for 1000 ms flips once, not three times.
  if (blink && GameClock::Since(stamp) > 300) {
    stamp = GameClock::Now();
    phase ^= 1;
  }
  return blink && phase ? blinkColour : text;
}

}  // namespace

std::uint16_t Ui_BlinkColour(std::uint16_t c) {
  int r = c >> 11, g = (c >> 5) & 63, b = c & 31;
  // Pure red 0xF800 turns into pure blue 0x001F.
  int r2 = g >> 1, g2 = 2 * b, b2 = r;
  std::uint16_t rotated = static_cast<std::uint16_t>(r2 << 11 | g2 << 5 | b2);
  if (rotated != c) return rotated;
  // Reached when red and blue are equal and green is twice their value: 0x4208 (8, 16, 8) becomes
  // 0x8110 (16, 8, 16). The caps keep a doubled channel within its 5 bits, so it cannot spill into
  // its neighbour. Black stays black.
  r2 = std::min(2 * (g >> 1), 31);
  g2 = b;
  b2 = std::min(2 * r, 31);
  return static_cast<std::uint16_t>(r2 << 11 | g2 << 5 | b2);
}

// --- Twb_Label ---

Twb_Label::Twb_Label(Twb_GrBasic* parent) : Twb_GrBasic(parent) {
  BackColor = 0xFFFF;
  TextKeyed = 1;
  Enabled = true;
  BlinkColor = Ui_BlinkColour(TextColor);
}

void Twb_Label::Measure() {
  Ui_FontMetrics m;
  Ui_MetricsOf(SizeClass, m);
  TextWidth = Ui_TextWidth(SizeClass, Caption, TextStyle);
  TextHeight = m.lineHeight;
}

void Twb_Label::Align() {
  // A 15-pixel line in a box 20 high starts 2 down; text as high as the box or higher starts at
  // its top.
  CaptionY = TextHeight < Height ? (Height - TextHeight) / 2 : 0;
  CaptionX = 0;
}

void Twb_Label::SetTop(int v) {
  Top = v;
  Align();
}
void Twb_Label::SetLeft(int v) {
  Left = v;
  Align();
}
void Twb_Label::SetWidthUnlessAuto(int v) {
  // An auto-sized label takes its width from the text, so a width from outside is ignored.
  if (AutoSize) return;
  Twb_GrBasic::SetWidth(v);
  Align();
}

void Twb_Label::SetAutoSize(bool on) {
  AutoSize = on ? 1 : 0;
  if (!on) return;
  Measure();
  Twb_GrBasic::SetWidth(TextWidth);
  Twb_GrBasic::SetHeight(TextHeight);
  Align();
}

void Twb_Label::SetCaption(const std::string& text) {
  if (text == Caption) return;
  Caption = text;
  Measure();
  Align();
  if (AutoSize) {
    Twb_GrBasic::SetWidth(TextWidth);
    Twb_GrBasic::SetHeight(TextHeight);
  }
}

void Twb_Label::SetFontSize(int sizeClass) {
  Ui_FontMetrics m;
  if (sizeClass == SizeClass || !Ui_MetricsOf(sizeClass, m)) return;
  // The order matters: Measure reads SizeClass, and Align compares the new text height with the
  // height just set.
  SizeClass = static_cast<std::uint8_t>(sizeClass);
  Measure();
  if (AutoSize) {
    Twb_GrBasic::SetWidth(TextWidth);
    Twb_GrBasic::SetHeight(TextHeight);
  }
  Align();
}

void Twb_Label::SetTextColor(std::uint16_t c) {
  if (c == TextColor) return;
  TextColor = c;
  // BlinkColor is derived from TextColor, so writing TextColor directly would leave the old blink
  // colour in use.
  BlinkColor = Ui_BlinkColour(c);
}

void Twb_Label::SetBackColor(std::uint16_t c) {
  if (c == BackColor) return;
  BackColor = c;
  BlinkColor = Ui_BlinkColour(TextColor);
}

void Twb_Label::SetBounds(int x, int y, int width, int height) {
  Left = x;
  Top = y;
  Twb_GrBasic::SetWidth(width);
  Twb_GrBasic::SetHeight(height);
}

void Twb_Label::Draw() {
  std::uint16_t colour = FrameColour(Blink, BlinkPhase, BlinkStamp, TextColor, BlinkColor);
  Twb_Point p = ScreenPos();
  Ui_TextArgs a;
  a.x = p.x + CaptionX;
  a.y = p.y + CaptionY;
  a.keyed = TextKeyed != 0;
  a.lineStep = TextHeight;
  a.maxWidth = TextWidth;
  a.backColor = BackColor;
  a.textColor = colour;
  a.style = TextStyle;
  Ui_TextOut(SizeClass, a, Caption);
}

void Twb_Label::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  Draw();
  if (MouseInside(handler)) handler.UnderMouse = this;
}

// --- Twb_FixedLabel ---

Twb_FixedLabel::Twb_FixedLabel(Twb_GrBasic* parent) : Twb_GrBasic(parent) {
  BackColor = 0xFFFF;
  TextKeyed = 1;
  Enabled = true;
  BlinkColor = Ui_BlinkColour(TextColor);
}

void Twb_FixedLabel::SetAlignment(int a) {
  Alignment = static_cast<std::uint8_t>(a);
  CaptionY = LineHeight < Height ? (Height - LineHeight) / 2 : 0;
  // Counts bytes, not letters. Ten bytes of 8 pixels in a box 180 wide start at 50 when centred
  // (1) and at 100 when set right (2); text wider than the box starts at its left edge.
  int textWidth = static_cast<int>(Caption.size()) * CharWidth;
  if (a == 1)
    CaptionX = (Width - textWidth) / 2;
  else if (a == 2)
    CaptionX = Width - textWidth;
  else
    CaptionX = 0;
  if (CaptionX < 0) CaptionX = 0;
}

void Twb_FixedLabel::SetTop(int v) {
  Top = v;
  AlignIfWanted();
}
void Twb_FixedLabel::SetLeft(int v) {
  Left = v;
  AlignIfWanted();
}
void Twb_FixedLabel::SetRealign(bool on) {
  Realign = on ? 1 : 0;
  AlignIfWanted();
}
void Twb_FixedLabel::SetCaption(const std::string& text) {
  if (text == Caption) return;
  Caption = text;
  AlignIfWanted();
}
void Twb_FixedLabel::SetTextColor(std::uint16_t c) {
  if (c == TextColor) return;
  TextColor = c;
  BlinkColor = Ui_BlinkColour(c);
}
void Twb_FixedLabel::SetBackColor(std::uint16_t c) {
  if (c == BackColor) return;
  BackColor = c;
  BlinkColor = Ui_BlinkColour(TextColor);
}
// Does not realign the text: the new size takes effect on it at the next SetAlignment or
// realigning setter, which is why MakeLine in the input form calls SetAlignment afterwards.
void Twb_FixedLabel::SetBounds(int x, int y, int width, int height) {
  Left = x;
  Top = y;
  Twb_GrBasic::SetWidth(width);
  Twb_GrBasic::SetHeight(height);
}
void Twb_FixedLabel::SetFontSize(int sizeClass) {
  Ui_FontMetrics m;
  if (!Ui_MetricsOf(sizeClass, m)) return;
  SizeClass = static_cast<std::uint8_t>(sizeClass);
  // SetAlignment works from these two, so they are stored before realigning.
  CharWidth = m.charWidth;
  LineHeight = m.lineHeight;
  AlignIfWanted();
}

void Twb_FixedLabel::Draw() {
  std::uint16_t colour = FrameColour(Blink, BlinkPhase, BlinkStamp, TextColor, BlinkColor);
  Twb_Point p = ScreenPos();
  Ui_TextArgs a;
  a.x = p.x + CaptionX;
  a.y = p.y + CaptionY;
  a.keyed = TextKeyed != 0;
  a.lineStep = LineHeight;
  a.maxWidth = Width;
  a.backColor = BackColor;
  a.textColor = colour;
  a.style = TextStyle;
  Ui_TextOut(SizeClass, a, Caption);
}

// Does not claim the mouse, so UnderMouse keeps what was set before, such as the window the label
// lies on.
void Twb_FixedLabel::Update(Twb_MenuHandler&) {
  if (Visible) Draw();
}

// --- Tk_ClickLabel ---

void Tk_ClickLabel::DrawHint() {
  if (ShowHint) Ui_DrawControlHint(*this);
}

void Tk_ClickLabel::DoDblClick() {
  if (OnDblClick) OnDblClick(Value);
}

void Tk_ClickLabel::DoLeftButtonDown(int, int x, int) {
  // Value lets one handler serve several labels; x is passed on as received, not made relative to
  // the label.
  if (OnClick) OnClick(Value, x);
}

}  // namespace qel
