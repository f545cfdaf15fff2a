// Input routing of the window manager: mouse, wheel, keys and characters.
#include <algorithm>

#include "ui/cursor.h"
#include "ui/editor.h"
#include "ui/game_input.h"
#include "ui/game_windows.h"
#include "ui/image.h"
#include "ui/memo.h"
#include "ui/menu_handler.h"

namespace qel {
namespace {

int CursorShape() { return g_Cursor ? g_Cursor->Shape : 0; }

}  // namespace

// Both steps run on any icon: the cast clears the flag of a plain image only, and the game is told
// either way.
void Twb_MenuHandler::EndIconDrag(Twb_GrBasic* icon) {
  if (auto* image = dynamic_cast<Twb_Image*>(icon)) image->Dragging = 0;
  g_GameWindows.Get().EndIconDrag(icon);
}

// Shifts the raw mouse point by cursor shape before it is stored or routed. With shape 36 a point
// (100, 100) becomes (100, 132); with shape 3 a move to it counts as (110, 100), while a press or
// release there stays at (100, 100).
void Twb_MenuHandler::ApplyCursorOffset(int& x, int& y, bool isMove) const {
  int shape = CursorShape();
  if (shape == 36 || shape == 37 || shape == 38) y += 32;
  if (isMove && shape == 3) x += 10;
}

// True only for a control outside the open modal window. With a map object or nothing under the
// mouse it is false, so callers go on.
bool Twb_MenuHandler::ModalBlocksUnderMouse() const {
  return Modal && ModalWindow && UnderMouseControl() && !ModalWindow->Contains(UnderMouse);
}

// --- hover ---

void Twb_MenuHandler::HoverStep() {
  try {
    // UnderMouse still holds what the last frame found, PrevUnderMouse the frame before. While the
    // left button captures the mouse, neither control is told of a change.
    if (UnderMouse != PrevUnderMouse && !(Buttons & kLeftCapture)) {
      if (auto* prev = dynamic_cast<Twb_GrBasic*>(PrevUnderMouse)) prev->DoMouseLeave();
      if (Twb_GrBasic* now = UnderMouseControl()) now->DoMouseEnter();
    }
    ClearHits();
    PrevUnderMouse = UnderMouse;
    // Emptied so that this frame's drawing names the object anew; otherwise a control the mouse
    // has left would stay the target.
    UnderMouse = nullptr;
    UnderOwnCharacter = nullptr;
  } catch (const std::exception&) {
    PrevUnderMouse = UnderMouse = nullptr;
    UnderOwnCharacter = nullptr;
  }
}

// --- mouse ---

void Twb_MenuHandler::MouseMove(int shift, int x, int y) {
  ApplyCursorOffset(x, y, true);
  // Stored before the stage test, so the position stays current even when the move goes no
  // further.
  SetMousePos(x, y);
  Twb_GameInput& game = g_GameInput.Get();
  if (!game.StageRunning()) return;
  if (game.HoverMapObject(UnderMouse, shift, x, y)) return;
  // A captured move goes to the focused control even after the mouse has left it, which lets a
  // drag run past the control's edge.
  if (Buttons & kLeftCapture) {
    if (FocusedControl) FocusedControl->DoMouseMove(shift, x, y);
    return;
  }
  if (game.MovesGoToWindows()) {
    if (Twb_GrBasic* c = UnderMouseControl()) c->DoMouseMove(shift, x, y);
    return;
  }
  game.MouseMove(shift, x, y);
}

void Twb_MenuHandler::MouseDown(int button, int shift, int x, int y) {
  ApplyCursorOffset(x, y, false);
  Twb_GameInput& game = g_GameInput.Get();
  if (!UnderMouseControl() && game.RefuseMapPress()) return;
  if (game.PressOnMapWindow(UnderMouse, button, shift, x, y)) return;
  // Each press that gets this far starts unhandled. Whatever consumes it sets the flag, and Click
  // then does nothing; left false, the click goes on to the target pick or the map.
  ClickHandled = false;
  if (auto* image = dynamic_cast<Twb_Image*>(DraggedIcon)) {
    // The drag is over: the image no longer follows the mouse, and the releases that follow go
    // where they would without a drag. The window manager forgets the image too: kept, it would
    // take the next release as a drop although nothing is dragged any more.
    image->Dragging = 0;
    DraggedIcon = nullptr;
  }
  if (!game.StageRunning() || game.EndSplash()) {
    ClickHandled = true;
    return;
  }
  if (CursorShape() == 1) return;

  PendingContact = nullptr;
  game.PressBegins(UnderMouse);

  // Any press closes the pop-up. The local copy is kept because the calls below may change Popup,
  // and the queued show is dropped so that the window does not come back.
  if (Twb_GrBasic* popup = Popup) {
    popup->SetVisible(false);
    UnqueueShow(popup);
    if (UnderMouse == popup) {
      if (button == 0) popup->DoLeftButtonDown(shift, x, y);
      // The press handler may have opened another pop-up; only the one closed here is cleared.
      if (Popup == popup) Popup = nullptr;
      ClickHandled = true;
      return;
    }
    Popup = nullptr;
  }

  // Tested after the pop-up, so a pop-up lying outside the modal window still gets its press.
  if (ModalBlocksUnderMouse()) {
    ClickHandled = true;
    return;
  }
  game.CloseWindowsAwayFrom(*this);

  if (g_Cursor && g_Cursor->PickArmed) {
    // ClickHandled stays false here, so the Click that follows finishes the pick. Focus and button
    // bits are left alone.
    if (button == 0) return;
    if (button == 1) {
      if (TObject* target = game.PickTargetOnCancel()) g_Cursor->FinishTarget(target);
      else g_Cursor->CancelTargeting();
      g_Cursor->PickArmed = false;
      g_Cursor->RestoreDefault();
      ClickHandled = true;
      return;
    }
  }
  if (button == 0) PressLeft(shift, x, y);
  else if (button == 1) PressRight(shift, x, y);
}

void Twb_MenuHandler::PressLeft(int shift, int x, int y) {
  // While the right button is held the left press is swallowed and sets no bits, so no capture
  // begins.
  if (Buttons & kRightDown) {
    ClickHandled = true;
    return;
  }
  // Focus must move first: the press below, and the captured moves and release after it, go to
  // FocusedControl.
  FocusUnderMouse();
  Buttons |= kLeftCapture | kLeftDown;
  if (FocusedControl) {
    FocusedControl->DoLeftButtonDown(shift, x, y);
    ClickHandled = true;
    return;
  }
  g_GameInput.Get().LeftPressOnMap(*this, shift, x, y);
}

void Twb_MenuHandler::PressRight(int shift, int x, int y) {
  Twb_GameInput& game = g_GameInput.Get();
  if (game.RightPressBegins(UnderMouse, shift, x, y)) return;
  if (Buttons & kLeftDown) {
    ClickHandled = true;
    return;
  }
  FocusUnderMouse();
  Buttons |= kRightDown;
  // The press goes to the control under the mouse, whereas the release in MouseUp goes to the
  // focused one.
  if (Twb_GrBasic* c = UnderMouseControl()) {
    c->DoRightButtonDown(shift, x, y);
    ClickHandled = true;
    return;
  }
  game.RightPressOnMap(*this, shift, x, y);
}

// A release clears its own bits first and goes no further while the other button is down. Left
// then right leaves Buttons at 3, as the right press is swallowed; releasing right returns early,
// and releasing left gives 0 and is delivered.
void Twb_MenuHandler::MouseUp(int button, int shift, int x, int y) {
  ApplyCursorOffset(x, y, false);
  Twb_GameInput& game = g_GameInput.Get();
  if (!game.StageRunning()) return;
  game.ReleaseBegins(UnderMouse, button, shift, x, y);
  if (button == 0) {
    Buttons &= static_cast<std::uint8_t>(~(kLeftCapture | kLeftDown));
    if (Buttons & kRightDown) return;
    // A dragged icon takes the release as its drop, ahead of the focused control and the scene.
    if (DraggedIcon) {
      DraggedIcon->DoLeftButtonUp(shift, x, y);
      return;
    }
    if (FocusedControl) FocusedControl->DoLeftButtonUp(shift, x, y);
    game.SceneRelease(button, shift, x, y);
  } else if (button == 1) {
    Buttons &= static_cast<std::uint8_t>(~kRightDown);
    if (Buttons & kLeftDown) return;
    if (DraggedIcon) {
      DraggedIcon->DoRightButtonUp(shift, x, y);
      return;
    }
    if (FocusedControl) FocusedControl->DoRightButtonUp(shift, x, y);
    game.SceneRelease(button, shift, x, y);
  }
}

void Twb_MenuHandler::Click(TObject* sender) {
  Twb_GameInput& game = g_GameInput.Get();
  if (!game.StageRunning() || game.EndSplash()) return;
  if (ClickHandled) return;
  if (g_Cursor && g_Cursor->PickArmed) {
    // Disarmed before FinishTarget, so a pick armed again during that call would survive.
    g_Cursor->PickArmed = false;
    // The input binding's click has no sender object: the pick is what the click was on.
    g_Cursor->FinishTarget(sender ? sender : UnderMouse);
    return;
  }
  game.ClickOnMap(UnderMouse);
}

void Twb_MenuHandler::DblClick(TObject*) {
  Twb_GameInput& game = g_GameInput.Get();
  if (!game.StageRunning()) return;
  // Inside the modal window the control under the mouse gets the double click and the map is not
  // told; otherwise the focused control and the map are both told.
  if (Modal && ModalWindow && UnderMouseControl() && ModalWindow->Contains(UnderMouse)) {
    UnderMouseControl()->DoDblClick();
    return;
  }
  if (FocusedControl) FocusedControl->DoDblClick();
  game.DblClickOnMap(UnderMouse);
}

// --- wheel ---

void Twb_MenuHandler::Wheel(bool down, int shift, Twb_Point mouse, bool& handled) {
  Twb_GameInput& game = g_GameInput.Get();
  if (!game.StageRunning()) return;
  if (down && CursorShape() == 1) return;
  if (ModalBlocksUnderMouse()) return;
  // Turning the wheel moves the focus, so the control under the mouse scrolls without a click.
  FocusUnderMouse();
  if (FocusedControl) {
    if (down) FocusedControl->DoMouseWheelDown(shift, mouse, handled);
    else FocusedControl->DoMouseWheelUp(shift, mouse, handled);
  }
  if (!game.WheelToGame(down, shift, mouse, handled)) return;
  // A control under the mouse is no map object: one type test tells which of the two below can
  // hold.
  TObject* p = UnderMouse;
  if (auto* control = dynamic_cast<Twb_GrBasic*>(p)) {
    game.WheelOverControl(control, down);
  } else if (game.StepsThroughStack(p)) {
    // The sum is done in int and clamped to 0..10 before narrowing: at 0 a step up gives -1 and is
    // held at 0 instead of wrapping to 255.
    if (down) WheelDepth = static_cast<std::uint8_t>(std::min(10, WheelDepth + 1));
    else WheelDepth = static_cast<std::uint8_t>(std::max(0, WheelDepth - 1));
  }
}

void Twb_MenuHandler::MouseWheelDown(int shift, Twb_Point mouse, bool& handled) { Wheel(true, shift, mouse, handled); }

void Twb_MenuHandler::MouseWheelUp(int shift, Twb_Point mouse, bool& handled) { Wheel(false, shift, mouse, handled); }

// Unlike Wheel, this passes the raw delta to the focused control alone; the game is not asked and
// the handled flag is left untouched.
void Twb_MenuHandler::MouseWheel(int shift, int delta, Twb_Point mouse, bool&) {
  if (!g_GameInput.Get().StageRunning()) return;
  if (ModalBlocksUnderMouse()) return;
  FocusUnderMouse();
  if (FocusedControl) FocusedControl->DoMouseWheel(shift, delta, mouse);
}

// --- keys ---

void Twb_MenuHandler::KeyDown(std::uint16_t& key, int shift) {
  Twb_GameInput& game = g_GameInput.Get();
  if (game.KeysLocked() || !game.StageRunning() || game.EndSplash()) return;
  if (CursorShape() == 1) return;
  // The game sees the key first and may consume it; only then do controls get it.
  if (game.KeyDown(*this, key, shift)) return;
  if (Modal && ModalWindow && FocusedControl && ModalWindow->Contains(FocusedControl)) {
    // A memo in the modal window gets no key-down here; its text arrives through KeyChar.
    if (!dynamic_cast<Ti_Memo*>(FocusedControl)) FocusedControl->DoKeyDown(key, shift);
    return;
  }
  if (auto* editor = dynamic_cast<Twb_Editor*>(FocusedControl)) editor->DoKeyDown(key, shift);
}

void Twb_MenuHandler::KeyUp(std::uint16_t& key, int shift) { g_GameInput.Get().KeyUp(*this, key, shift); }

void Twb_MenuHandler::KeyChar(std::uint8_t ch) {
  if (!g_GameInput.Get().StageRunning()) return;
  if (auto* editor = dynamic_cast<Twb_Editor*>(FocusedControl)) editor->KeyPress(ch);
  else if (auto* memo = dynamic_cast<Ti_Memo*>(FocusedControl)) memo->KeyPress(ch);
}

}  // namespace qel
