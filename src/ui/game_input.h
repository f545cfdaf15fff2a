#pragma once
// What the window manager's input routing asks of the game. The routing is the framework's: the
// mouse point, capture, focus, pop-up and modal windows, the control under the mouse, the dragged
// icon, the pick mode and the key and character delivery to the focused control. At fixed points
// of it the game takes its turn: whether a stage runs at all, the opening splash, the game windows
// that take input without having the focus, the map objects and the scene under the mouse, and the
// key shortcuts. The game installs its answers at start-up; without them the framework routes to
// its windows alone (the defaults below).
#include <cstdint>

#include "ui/gr_basic.h"

namespace qel {

class Twb_MenuHandler;

class Twb_GameInput {
 public:
  virtual ~Twb_GameInput() = default;

  // --- the stage ---
  // False while there is no stage: the routing then drops presses (they count as handled),
  // releases, clicks, double clicks, wheel notches, keys and characters, and a move only sets the
  // mouse point.
  virtual bool StageRunning() const { return true; }
  // In the opening splash: ends it and answers true, and the press, click or key that asked does
  // nothing else.
  virtual bool EndSplash() { return false; }
  // True while no key may reach anything (a game window that holds the keys).
  virtual bool KeysLocked() const { return false; }

  // --- moves ---
  // A move over a map object that reacts to hovering; true when it ends the move's routing.
  virtual bool HoverMapObject(TObject* underMouse, int shift, int x, int y) { return false; }
  // True when moves that no captured control takes go to the control under the mouse (the scene
  // is a window scene); false when they go to MouseMove.
  virtual bool MovesGoToWindows() const { return true; }
  // A move that no control took: the scene and the game windows that follow the mouse.
  virtual void MouseMove(int shift, int x, int y) {}

  // --- presses ---
  // Asked for a press with no control under the mouse, before anything else: true when the game
  // refuses presses on the map now (it tells the player why) and the press does nothing.
  virtual bool RefuseMapPress() { return false; }
  // A game window spread over the map that takes presses before every other window; true when it
  // took this one.
  virtual bool PressOnMapWindow(TObject* underMouse, int button, int shift, int x, int y) { return false; }
  // Every press that reaches the windows begins here (before the pop-up and modal tests): what a
  // press cancels of the own character's pending acts.
  virtual void PressBegins(TObject* underMouse) {}
  // After the pop-up and modal tests: closes the game's pickers and drop-downs that lie away from
  // the press.
  virtual void CloseWindowsAwayFrom(const Twb_MenuHandler& handler) {}
  // A right press while a pick is armed cancels it; the object the pick then completes on (the own
  // character in some of its activities), or nullptr to end it without a target.
  virtual TObject* PickTargetOnCancel() { return nullptr; }
  // A left press that no focused control took: the map object under the mouse or the scene. It
  // may set the handler's ClickHandled.
  virtual void LeftPressOnMap(Twb_MenuHandler& handler, int shift, int x, int y) {}
  // Every right press begins here (before the button and focus tests); true when the scene took
  // it and the routing ends.
  virtual bool RightPressBegins(TObject* underMouse, int shift, int x, int y) { return false; }
  // A right press that no control under the mouse took: the map object or the scene. It may set
  // the handler's ClickHandled.
  virtual void RightPressOnMap(Twb_MenuHandler& handler, int shift, int x, int y) {}

  // --- releases, clicks ---
  // Every release that reaches the windows begins here.
  virtual void ReleaseBegins(TObject* underMouse, int button, int shift, int x, int y) {}
  // A release after the focused control had it (and no dragged icon took it): the scene's turn.
  virtual void SceneRelease(int button, int shift, int x, int y) {}
  // A click that no press handled and no pick took: the map object under the mouse or the scene.
  virtual void ClickOnMap(TObject* underMouse) {}
  // A double click after the focused control had it: the map object under the mouse or the scene.
  virtual void DblClickOnMap(TObject* underMouse) {}

  // --- the wheel ---
  // After the focused control had a notch: gives it to the game windows that take every notch;
  // false when the current stage takes no notch beyond the focused control.
  virtual bool WheelToGame(bool down, int shift, Twb_Point mouse, bool& handled) { return false; }
  // A notch over a control (the game's own scrolling of it).
  virtual void WheelOverControl(Twb_GrBasic* control, bool down) {}
  // True when the notch over this map object steps through the objects stacked under the mouse
  // (the handler's WheelDepth).
  virtual bool StepsThroughStack(const TObject* underMouse) const { return false; }

  // --- keys ---
  // A key before the modal window and the focused editor have it: the game's hot keys and
  // shortcuts; true when the key's routing ends there.
  virtual bool KeyDown(Twb_MenuHandler& handler, std::uint16_t& key, int shift) { return false; }
  virtual void KeyUp(Twb_MenuHandler& handler, std::uint16_t& key, int shift) {}
};

// Installs the game's answers (nullptr: the framework's own) and returns the previous ones.
Twb_GameInput* GameInput_Install(Twb_GameInput* game);
// The installed answers, or the framework's own when none are installed.
Twb_GameInput& GameInput();

}  // namespace qel
