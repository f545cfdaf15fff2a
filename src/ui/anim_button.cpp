/*
 * Runs a two-frame picture button whose Mode decides what sets the frame: the mouse handlers and
 * the press in mode 1, the base class in mode 2, the Lit flag in modes 0 and 5. Update draws first
 * and tests the mouse afterwards. A right-button drag shares Dragging with Draw and DraggedIcon
 * with the menu handler until the button is released.
 */
#include "ui/anim_button.h"

#include "common/game_clock.h"
#include "ui/control_hooks.h"
#include "ui/ensign_palette.h"
#include "ui/menu_handler.h"
#include "ui/ui_draw.h"

namespace qel {

// In mode 2 the base class uses State for the pressed frame, so hovering must not change it.
void Ti_AnimButton::DoMouseEnter() {
  if (Mode != 2) State = 1;
}

void Ti_AnimButton::DoMouseLeave() {
  if (Mode != 2) State = 0;
}

void Ti_AnimButton::DoLeftButtonDown(int shift, int x, int y) {
  if (Mode != 0) Twb_DoCloseButton::DoLeftButtonDown(shift, x, y);
  // A handler may bind another in its place: run a copy so the running one stays alive.
  if (auto press = OnPress) press(ClickTag);
}

void Ti_AnimButton::DrawFrameAt(int x, int y, std::uint16_t key) const {
  Ui_DrawPicRect(PicId, x, y, Twb_Rect{State * Width, 0, State * Width + Width, Height}, true, key);
}

void Ti_AnimButton::Draw() {
  if (Mode == 2) {
    Twb_DoCloseButton::Draw();
  } else {
    if (Mode == 1) {
      EndPressedFrame();
    } else if (Mode == 0 || Mode == 5) {
      // Replaces whatever the mouse handlers put into State.
      State = Lit ? 1 : 0;
    }
    if (PicId == -1) return;
    Twb_Point p = ScreenPos();
    DrawFrameAt(p.x, p.y, 31);
    // A drop disables the button and stamps the time; the first draw at least 500 ms later enables
    // it again.
    if (GameClock::Since(ReenableStamp) >= 500) Enabled = true;
  }
  if (Dragging && g_MenuHandler) DrawFrameAt(g_MenuHandler->MouseX - 18, g_MenuHandler->MouseY - 18, 0);
  if (Caption.empty()) return;
  Twb_Point p = ScreenPos();
  Ui_TextArgs a;
  a.x = p.x + 15;
  a.y = p.y + 15;
  a.keyed = true;
  a.lineStep = 15;
  a.maxWidth = 16;
  a.backColor = 0;
  a.textColor = 31;
  Ui_TextOut(0, a, Caption);
}

void Ti_AnimButton::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  Draw();
  Twb_Point p = ScreenPos();
  if (Twb_Rect{p.x, p.y, p.x + Width, p.y + Height}.Contains(handler.MouseX, handler.MouseY)) {
    if (g_UiControlHooks.DrawButtonNote) g_UiControlHooks.DrawButtonNote(*this);
    handler.UnderMouse = this;
    if (Mode == 5) {
      // Shows from the next Draw on, as this pass has already drawn. OnHover runs at every update
      // while the mouse stays inside, not only on entry.
      Lit = 1;
      if (OnHover) OnHover(ClickTag);
    }
  } else if (Mode == 5) {
    Lit = 0;
  }
}

void Ti_AnimButton::DoRightButtonDown(int, int, int) {
  if (!g_UiControlHooks.MayDragButtons || !g_UiControlHooks.MayDragButtons() || !Visible || !Draggable) return;
  Dragging = 1;
  if (g_MenuHandler) g_MenuHandler->DraggedIcon = this;
  Fire(OnDragStart);
}

void Ti_AnimButton::DoRightButtonUp(int, int, int) {
  if (!Dragging) return;
  Enabled = false;
  ReenableStamp = GameClock::Now();
  Dragging = 0;
  TObject* target = nullptr;
  if (g_MenuHandler) {
    // The drag is released before OnDrop runs, so the handler finds it finished. The target may be
    // null.
    if (g_MenuHandler->DraggedIcon == this) g_MenuHandler->DraggedIcon = nullptr;
    target = g_MenuHandler->UnderMouse;
  }
  if (OnDrop) OnDrop(this, target);
}

void Ti_AnimButton::DrawHint() {
  Twb_Point o = Origin();
  // A shortcut hint that reports success replaces the button's own hint, even with ShowHint off.
  if (g_UiControlHooks.DrawShortcutHint && g_UiControlHooks.DrawShortcutHint(Value, o.x + Left, o.y + Top)) return;
  if (!ShowHint || Hint.empty()) return;
  Ui_DrawHintPanel(o.x + Left, o.y + Top - 10, Hint, Ensign_PaletteColor(49));
}

void Ui_DrawHintPanel(int anchorX, int anchorY, const std::string& text, std::uint16_t textColor) {
  Ui_DrawHintFrame(anchorX, anchorY, text, Ensign_PaletteColor(15), Ensign_PaletteColor(38), textColor);
}

}  // namespace qel
