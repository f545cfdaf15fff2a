/*
 * Steps through picture frames by the game clock and reports clicks with its Value. Setup sizes
 * the id list, Update advances CurrentFrame and draws, and CurrentPicture maps the frame to an id
 * for both drawing and hit testing.
 */
#include "ui/b_animation.h"

#include <algorithm>

#include "common/game_clock.h"
#include "ui/hint_text.h"
#include "ui/menu_handler.h"
#include "ui/ui_draw.h"

namespace qel {

TB_Animation::TB_Animation(Twb_GrBasic* parent) : Twb_Image(parent) {}

void TB_Animation::Setup(int mode, int frameCount, std::uint32_t frameTimeMs) {
  Mode = static_cast<std::uint8_t>(mode);
  FrameCount = static_cast<std::uint8_t>(std::clamp(frameCount, 0, 255));
  FrameTime = frameTimeMs;
  FrameStamp = GameClock::Now();
  // The ids start at -1, so nothing is drawn until the owner fills them in.
  PicIds.assign(Mode == 1 ? 1 : FrameCount, -1);
}

int TB_Animation::CurrentPicture() const {
  // Frames count from 1. A CurrentFrame of 0 would wrap to a huge index, which the size test turns
  // into -1.
  const std::size_t index = Mode == 1 ? 0 : static_cast<std::size_t>(CurrentFrame) - 1;
  return index < PicIds.size() ? PicIds[index] : -1;
}

void TB_Animation::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  // Takes one step at most per update, so after a long pause the animation goes on with the next
  // frame instead of catching up.
  if (GameClock::Since(FrameStamp) > FrameTime) {
    FrameStamp = GameClock::Now();
    ++CurrentFrame;
    if (CurrentFrame > FrameCount) CurrentFrame = 1;
  }
  const int id = CurrentPicture();
  if (id < 0) return;
  Draw();
  const Twb_Point p = ScreenPos();
  const int lx = handler.MouseX - p.x;
  const int ly = handler.MouseY - p.y;
  if (!Dragging && Twb_Rect{0, 0, Width, Height}.Contains(lx, ly)) {
    // Only an opaque pixel claims the mouse, while the hint shows anywhere inside the rectangle.
    if (Ui_IsOpaqueAt(id, lx, ly, 31)) handler.UnderMouse = this;
    if (ShowHint) DrawHint();
    return;
  }
  BackColor = 0;
}

void TB_Animation::Draw() {
  if (!Visible) return;
  const Twb_Point p = ScreenPos();
  const int f = CurrentFrame;
  if (Mode == 0)
    Ui_DrawPicRect(CurrentPicture(), p.x, p.y, Twb_Rect{0, 0, Width, Height}, true, 31);
  else if (Mode == 1)
    Ui_DrawPicRect(CurrentPicture(), p.x, p.y, Twb_Rect{Width * (f - 1), 0, Width * f, Height}, true, 31);
}

void TB_Animation::DrawHint() {
  const Twb_Point p = Parent ? Twb_Point{Parent->Left, Parent->Top} : Twb_Point{};
  const int length = 8 * static_cast<int>(Hint.size()) + 4;
  // A hint of 10 bytes counts as 84 pixels wide. If it would pass column 800 it moves to the left
  // side, and near row 600 it goes above the picture.
  int left = p.x + Left + Width / 2 + 30;
  if (left + length > 800) left = p.x + Left - length;
  const int bottom = p.y + Top + Height;
  const int top = bottom + 40 > 600 ? p.y + Top - 20 : bottom + 20;
  if (!Hint.empty() && ShowHint) Ui_DrawHintText(left, top, Hint);
}

void TB_Animation::DoLeftButtonDown(int shift, int x, int y) {
  Twb_Image::DoLeftButtonDown(shift, x, y);
  if (OnClick) OnClick(Value);
}

}  // namespace qel
