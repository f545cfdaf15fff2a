/*
 * Draws a captioned label and turns its mouse events into callbacks that receive ClickTag. Update
 * draws the label first and then tests the mouse against HitRect, so a background colour chosen
 * there shows from the next Draw on. DoMouseEnter only starts a timer; Draw runs OnHover once more
 * than 100 ms have passed, unless DoMouseLeave has cancelled it.
 */
#include "ui/static_text.h"

#include "common/game_clock.h"
#include "ui/anim_button.h"
#include "ui/menu_handler.h"
#include "ui/ui_draw.h"

namespace qel {

Ti_StaticText::Ti_StaticText(Twb_GrBasic* parent) : Twb_FixedLabel(parent) {
  BackColor = 0;
  TextColor = 2047;
  BlinkColor = Ui_BlinkColour(TextColor);
  SizeClass = 0;
  PicId = 0;
}

void Ti_StaticText::Setup(const std::string& caption, int clickTag, bool highlight, std::uint16_t textColor,
                          TagEvent onClick, TagEvent onDblClick, int shadowStyle) {
  SetCaption(caption);
  ClickTag = clickTag;
  Highlight = highlight ? 1 : 0;
  SetTextColor(textColor);
  OnClick = std::move(onClick);
  OnDblClick = std::move(onDblClick);
  if (shadowStyle != 0) ShadowStyle = static_cast<std::uint8_t>(shadowStyle);
}

void Ti_StaticText::SetHintText(const std::string& text) {
  HintText = text;
  ShowHint = !text.empty();
}

Twb_Rect Ti_StaticText::HitRect() const {
  // A label narrower than one character has no computable hit rectangle.
  const int perLine = Width / 8;
  if (perLine <= 0) return {};
  const int n = static_cast<int>(Caption.size());
  // Rounds up to whole lines: with Width 80 there are 10 characters a line, so 25 bytes give 24 /
  // 10 + 1 = 3 lines, 48 pixels high.
  const int lines = (n - 1) / perLine + 1;
  return {0, 0, Width, 16 * lines};
}

void Ti_StaticText::Draw() {
  const Twb_Point o = Origin();
  if (PicId != 0) Ui_DrawPic(PicId, o.x + PictureX, o.y + PictureY, true, 31);
  if (Blink && GameClock::Since(HighlightStamp) > 300) {
    HighlightStamp = GameClock::Now();
    Highlight ^= 1;
  }
  const int px = o.x + Left + CaptionX;
  const int py = o.y + Top + CaptionY;
  Ui_TextArgs a;
  a.lineStep = 18;
  a.maxWidth = Width;
  a.backColor = BackColor;
  auto out = [&](int x, int y, bool keyed, std::uint16_t colour) {
    a.x = x;
    a.y = y;
    a.keyed = keyed;
    a.textColor = colour;
    Ui_TextOut(0, a, Caption);
  };
  // The shadow goes first, one pixel left and down, so that the caption covers it. Both shadow
  // styles use fixed colours; TextColor counts only without a shadow.
  if (ShadowStyle == 1) {
    out(px - 1, py + 1, true, 65530);
    out(px, py, TextKeyed != 0, 2113);
  } else if (ShadowStyle == 2) {
    out(px - 1, py + 1, true, 2113);
    out(px, py, TextKeyed != 0, 65530);
  } else {
    out(px, py, TextKeyed != 0, TextColor);
  }
  if (Hovering && GameClock::Since(HoverStamp) > 100) {
    // Cleared before the call, so one entry of the mouse gives at most one OnHover.
    Hovering = 0;
    if (OnHover) OnHover(ClickTag);
  }
}

void Ti_StaticText::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  Draw();
  const Twb_Point p = ScreenPos();
  const Twb_Rect hit = HitRect();
  if (hit.Contains(handler.MouseX - p.x, handler.MouseY - p.y)) {
    if (Highlight) BackColor = static_cast<std::uint16_t>(HoverBackColor);
    handler.UnderMouse = this;
  } else if (Highlight) {
    BackColor = NormalBackColor;
  }
}

void Ti_StaticText::DoMouseEnter() {
  // A repeated enter keeps the first stamp, so it cannot put the hover event off.
  if (Hovering) return;
  HoverStamp = GameClock::Now();
  Hovering = 1;
}

void Ti_StaticText::DoMouseLeave() {
  Twb_FixedLabel::DoMouseLeave();
  Hovering = 0;
}

void Ti_StaticText::DoDblClick() {
  if (OnDblClick) OnDblClick(ClickTag);
}

void Ti_StaticText::DoLeftButtonDown(int, int, int) {
  if (OnClick) OnClick(ClickTag);
}

void Ti_StaticText::DoRightButtonDown(int, int, int) {
  if (OnRightDown) OnRightDown(ClickTag);
}

void Ti_StaticText::DrawHint() {
  if (HintText.empty()) return;
  int anchorY = g_MenuHandler ? g_MenuHandler->MouseY : 0;
  // With a parent the hint keeps to the label's row, one label height above it; without one it
  // follows the mouse vertically.
  if (Parent) anchorY = Parent->Top + Top;
  const int mouseX = g_MenuHandler ? g_MenuHandler->MouseX : 0;
  Ui_DrawHintPanel(mouseX + 16, anchorY - Height, HintText, 65530);
}

}  // namespace qel
