/*
 * Loads the animated cursors and chooses the one on show. UpdateShape advances the animation, then
 * lets the game's shape hooks or the control under the mouse pick a shape; while PickArmed is set,
 * PickShape alone decides. BeginTargeting arms a pick, FinishTarget runs its action and
 * CancelTargeting drops it.
 */
#include "ui/cursor.h"

#include <cstdio>

#include "common/game_clock.h"
#include "media/missing_pictures.h"
#include "ui/gr_basic.h"
#include "ui/menu_handler.h"

namespace qel {

Twb_Cursor* g_Cursor = nullptr;

std::string Twb_Cursor::FileName(int n) {
  char name[32];
  // 5 gives cursor\cur05.ani, 63 gives cursor\cursor63.ani.
  std::snprintf(name, sizeof name, "%s%02d.ani", (n == 63 || n == 64) ? "cursor\\cursor" : "cursor\\cur", n);
  return name;
}

Twb_Cursor::Twb_Cursor() {
  for (int n = 1; n <= 65; ++n) table_.Load(n, FileName(n));
  for (int n : {96, 99, 97}) table_.Load(n, FileName(n));
  Shape = 0;
  // Show is called directly because SetShape(0) returns early when Shape is already 0.
  Show(DefaultCursor);
}

void Twb_Cursor::Show(int n) {
  // Without its file the system's arrow stands in; the file is named once.
  if (!table_.HasEntry(n)) MissingPicture_Report(MissingPictureKind::kCursor, FileName(n));
  table_.Show(n);
}

void Twb_Cursor::SetShape(int n) {
  if (n == Shape) return;
  Shape = n;
  Show(n == 0 ? DefaultCursor : n);
}

void Twb_Cursor::BeginTargeting(std::function<void(TObject*)> action, std::function<void()> cancel) {
  ++picksArmed_;
  PickArmed = true;
  PickAction = std::move(action);
  PickCancel = std::move(cancel);
}

void Twb_Cursor::CancelTargeting() {
  // Moved out, and the pick cleared, before the call: a cancel callback that arms a new pick would
  // otherwise have it wiped.
  const std::function<void()> cancel = std::move(PickCancel);
  PickCancel = nullptr;
  PickArmed = false;
  PickAction = nullptr;
  if (cancel) cancel();
}

void Twb_Cursor::FinishTarget(TObject* argument) {
  // The action may arm the next pick at once (a pick that waits on): its cursor stays.
  const std::function<void(TObject*)> action = PickAction;
  // BeginTargeting raises this count, so a difference after the action reveals a new pick, which
  // PickArmed alone could not show.
  const std::uint32_t armed = picksArmed_;
  PickCancel = nullptr;
  if (action) action(argument);
  if (picksArmed_ != armed) return;
  int next = 0;
  if (Shape == 2 || Shape == kHeldShape || Shape == 99) next = Shape;
  else if (Shape == 97) next = 99;
  SetShape(next);
}

void Twb_Cursor::StartCelebration(int count, int effect) {
  CelebrationCount = count;
  CelebrationEffect = effect;
}

void Twb_Cursor::UpdateShape() {
  table_.Animate(GameClock::Source().Milliseconds());
  TObject* p = g_MenuHandler ? g_MenuHandler->UnderMouse : nullptr;
  Twb_CursorShapes& game = g_CursorShapes.Get();
  if (PickArmed) {
    game.PickShape(*this, p);
    return;
  }
  game.ShapeOverDefault(*this, p);
  // Like the return for an armed pick, this skips CelebrationStep, so a celebration waits
  // meanwhile.
  if (Shape == kHeldShape) return;
  if (auto* control = dynamic_cast<Twb_GrBasic*>(p)) {
    int wanted = control->HoverCursor;
    if (!(Shape == wanted || Shape == 2 || Shape == 99 || Shape == 54 || Shape == 57 || Shape == 58 || Shape == 60))
      SetShape(wanted);
  } else {
    game.MapShape(*this, p);
  }
  CelebrationStep();
}

void Twb_Cursor::CelebrationStep() {
  if (CelebrationCount <= 0) return;
  std::uint32_t now = GameClock::Source().Milliseconds();
  if (now - CelebrationTick <= 2000) return;
  --CelebrationCount;
  // A count of 3 leads to three calls more than 2000 ms apart, the last argument being true for
  // the third alone.
  g_CursorShapes.Get().Celebrate(CelebrationEffect, CelebrationCount == 0);
  CelebrationTick = now;
}

}  // namespace qel
