#pragma once
// What the window manager's window work asks of the game: the game's say on opening a numbered
// window and the telling of a refusal, the game's state that a change of focus or a modal window
// ends, the game's icons a drag ends for, and the game's drawing within the window pass. The game
// installs its answers at start-up; without them the framework keeps to its own rules (the
// defaults below).
namespace qel {

class Twb_GrBasic;

class Twb_GameWindows {
 public:
  virtual ~Twb_GameWindows() = default;

  // The game's say on opening the window of a slot 1..45, asked before the exclusivity table.
  enum class SlotVerdict { kOpen, kRefuse, kAskTable };
  virtual SlotVerdict SlotRule(int slot) { return SlotVerdict::kAskTable; }
  // A numbered window was refused: tells the player (a sound, the prompt line).
  virtual void WindowRefused() {}

  // The focus moves to another control: the game's own drags and resizes end.
  virtual void FocusChanges() {}
  // A drag of the game's icon control ends (the framework's own images end their drag themselves).
  virtual void EndIconDrag(Twb_GrBasic* icon) {}
  // A modal window opens: closes the game window that covers the whole screen, if one is open;
  // true when it did (the ordinary windows are then drawn again).
  virtual bool CloseScreenWindow() { return false; }

  // The window pass drew four more HUD windows (they count themselves in HudDrawCount).
  virtual void HudWindowsDrawn() {}
  // Drawn after the windows and the dragged icon, before the pop-up and the hint.
  virtual void DrawOverWindows() {}
  // The ordinary windows were closed: the game's open questions are closed with them.
  virtual void OrdinaryWindowsClosed() {}
};

// Installs the game's answers (nullptr: the framework's own) and returns the previous ones.
Twb_GameWindows* GameWindows_Install(Twb_GameWindows* game);
// The installed answers, or the framework's own when none are installed.
Twb_GameWindows& GameWindows();

}  // namespace qel
