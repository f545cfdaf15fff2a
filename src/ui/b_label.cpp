/*
 * Draws a label as a picture frame or an item icon and times how long the mouse rests on it.
 * DoMouseEnter stamps the time, Draw asks for the item pop-up once the wait is over, and
 * DoMouseLeave ends the wait. Update draws first, then claims the mouse and reports it.
 */
#include "ui/b_label.h"

#include "common/game_clock.h"
#include "media/dx_sur_item_db.h"
#include "ui/control_hooks.h"
#include "ui/hint_text.h"
#include "ui/menu_handler.h"
#include "ui/ui_draw.h"

namespace qel {

TB_Label::TB_Label(Twb_GrBasic* parent) : Twb_Label(parent) {
  AutoSize = 0;
  TextKeyed = 1;
  Enabled = true;
}

void TB_Label::Draw() {
  if (Hidden) return;
  const Twb_Point p = ScreenPos();
  if (ItemFlag) {
    const auto id = static_cast<std::uint16_t>(PicId);
    if (g_DXSurItemDB) {
      const int mx = g_MenuHandler ? g_MenuHandler->MouseX : -1;
      const int my = g_MenuHandler ? g_MenuHandler->MouseY : -1;
      g_DXSurItemDB->DrawItemIcon(p.x, p.y, id, true, mx, my, 0);
    }
    // Clearing Hover makes the pop-up a single request per visit; only a new DoMouseEnter arms it
    // again.
    if (Hover && GameClock::Since(HoverStamp) > 500) {
      Hover = 0;
      if (g_UiControlHooks.ShowItemHint) g_UiControlHooks.ShowItemHint(id, p.x, p.y);
    }
  } else {
    const int frame = SecondFrame ? 1 : 0;
    // The frames lie side by side: with Width 40 the second one is cut from x 40 to 80.
    Ui_DrawPicRect(PicId, p.x, p.y, Twb_Rect{frame * Width, 0, (frame + 1) * Width, Height}, true, 31);
  }
  Twb_Label::Draw();
}

void TB_Label::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  Draw();
  if (!MouseInside(handler)) return;
  handler.UnderMouse = this;
  if (ShowHint) DrawHint();
  if (OnMouseMove) OnMouseMove(Value, handler.MouseX);
}

void TB_Label::DrawHint() {
  const Twb_Point p = Parent ? Twb_Point{Parent->Left, Parent->Top} : Twb_Point{};
  const int length = 8 * static_cast<int>(Hint.size()) + 4;
  int left = p.x + Left + Width / 2 + 40;
  // The hint is counted at 8 pixels a byte. Ten bytes make 84, so with the label's middle at 700
  // the right side would end at 824 and the hint starts at 616 instead.
  if (left + length > 800) left = p.x + Left + Width / 2 - length;
  const int bottom = p.y + Top + Height;
  const int top = bottom + 30 > 600 ? p.y + Top - 20 : bottom + 10;
  if (!Hint.empty() && ShowHint) Ui_DrawHintText(left, top, Hint);
}

void TB_Label::DoMouseEnter() {
  // A repeated enter must not restart the wait.
  if (Hover) return;
  HoverStamp = GameClock::Now();
  Hover = 1;
}

void TB_Label::DoMouseLeave() {
  Hover = 0;
  if (g_MenuHandler) g_MenuHandler->SetPopup(nullptr);
}

void TB_Label::DoLeftButtonDown(int, int x, int) {
  if (Enabled && OnLeftDown) OnLeftDown(Value, x);
}

void TB_Label::DoLeftButtonUp(int, int x, int) {
  if (Enabled && OnLeftUp) OnLeftUp(Value, x);
}

void TB_Label::DoRightButtonDown(int, int x, int) {
  if (Enabled && OnRightDown) OnRightDown(Value, x);
}

void TB_Label::DoMouseMove(int, int x, int) {
  if (OnMouseMove) OnMouseMove(Value, x);
}

void TB_WordLabel::DoLeftButtonDown(int, int x, int) {
  if (OnClick) OnClick(Value, x);
}

}  // namespace qel
