#pragma once
// The mouse cursor: the shape shown over the window, the per-tick choice of the shape from what
// lies under the mouse, the pick-a-target state and the celebration countdown.
#include <cstdint>
#include <functional>
#include <string>

#include "common/object.h"
#include "platform/cursor_table.h"

namespace qel {

class Twb_Cursor : public TObject {
 public:
  // Loads the cursor table from the cursor folder and shows the default cursor.
  Twb_Cursor();

  // The game path of cursor table entry n ("cursor\cur07.ani", "cursor\cursor63.ani").
  static std::string FileName(int n);

  void SetShape(int n);
  // Arms a pick: the next click completes it with the action.
  void BeginTargeting(std::function<void(TObject*)> action);
  void FinishTarget(TObject* argument);
  void RestoreDefault() { SetShape(0); }
  // The per-tick shape choice.
  void UpdateShape();
  // Starts the celebration countdown (count steps of the effect on the own character).
  void StartCelebration(int count, int effect);

  CursorTable& Table() { return table_; }

  int Shape = 0;
  std::function<void(TObject*)> PickAction;
  std::uint8_t DefaultCursor = 96;
  bool PickArmed = false;

  int CelebrationCount = 0;
  int CelebrationEffect = 0;
  std::uint32_t CelebrationTick = 0;

 private:
  void Show(int n);
  void CelebrationStep();
  CursorTable table_;
};

// nullptr until the game manager creates it.
extern Twb_Cursor* g_Cursor;

}  // namespace qel
