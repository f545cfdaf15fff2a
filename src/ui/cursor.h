#pragma once
// The mouse cursor: the shape shown over the window, the per-tick choice of the shape from what
// lies under the mouse, the pick-a-target state and the celebration countdown. A control under the
// mouse names its shape by its HoverCursor (not by its tag, which owners use as an index); what
// the shape is over a map object or over nothing, while a pick is armed, and what a celebration
// step does, the game answers (Twb_CursorShapes).
#include <cstdint>
#include <functional>
#include <string>

#include "common/object.h"
#include "platform/cursor_table.h"
#include "ui/hook_slot.h"

namespace qel {

class Twb_Cursor : public TObject {
 public:
  // Loads the cursor table from the cursor folder and shows the default cursor.
  Twb_Cursor();

  // The game path of cursor table entry n ("cursor\cur07.ani", "cursor\cursor63.ani").
  static std::string FileName(int n);

  void SetShape(int n);
  // Arms a pick: the next click completes it with the action; a pick given up (right button, Space,
  // an activity's end) runs the cancel action instead, so that its owner stops waiting.
  void BeginTargeting(std::function<void(TObject*)> action, std::function<void()> cancel = {});
  // Gives up an armed pick: disarms it and runs its cancel action.
  void CancelTargeting();
  // Runs the pick's action, then restores the shape, unless the action armed the next pick.
  void FinishTarget(TObject* argument);
  void RestoreDefault() { SetShape(0); }
  // While this shape is shown, the per-tick choice leaves it as it is (and the celebration waits).
  static constexpr int kHeldShape = 22;
  // The per-tick shape choice.
  void UpdateShape();
  // Starts the celebration countdown (count steps of the effect on the own character).
  void StartCelebration(int count, int effect);

  CursorTable& Table() { return table_; }

  int Shape = 0;
  std::function<void(TObject*)> PickAction;
  std::function<void()> PickCancel;
  std::uint8_t DefaultCursor = 96;
  bool PickArmed = false;

  int CelebrationCount = 0;
  int CelebrationEffect = 0;
  std::uint32_t CelebrationTick = 0;

 private:
  void Show(int n);
  void CelebrationStep();
  CursorTable table_;
  std::uint32_t picksArmed_ = 0;  // picks armed so far: an action that arms the next keeps its shape
};

// nullptr until the game manager creates it.
extern Twb_Cursor* g_Cursor;

// What the cursor's per-tick shape choice asks of the game, which installs its answers at start-up;
// without them a map object and nothing under the mouse leave the shape as it is.
class Twb_CursorShapes {
 public:
  virtual ~Twb_CursorShapes() = default;
  // While a pick is armed: the valid or the invalid member of the pick shape over what lies under
  // the mouse (nothing else is chosen that tick).
  virtual void PickShape(Twb_Cursor& cursor, TObject* underMouse) {}
  // Asked next, for whatever lies under the mouse: a map object that takes a shape of its own over
  // the default cursor.
  virtual void ShapeOverDefault(Twb_Cursor& cursor, TObject* underMouse) {}
  // Unless the held shape stays: the shape over a map object, or over nothing (nullptr).
  virtual void MapShape(Twb_Cursor& cursor, TObject* underMouse) {}
  // A step of the celebration countdown: the effect on the own character; last on the final step.
  virtual void Celebrate(int effect, bool last) {}
};

// The game's answers, installed at start-up; Get() gives the defaults until then.
inline constinit Twb_HookSlot<Twb_CursorShapes> g_CursorShapes;

}  // namespace qel
