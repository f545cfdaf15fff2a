#pragma once
// What the framework's stock controls and its notice box ask of the game: playing a control's sound
// (a button's click, a page tab's press) through the game's sound settings, whether the player lets
// windows be dragged, the item description pop-up of an item label, whether picture buttons may be
// dragged, the notes and shortcut hints of the animated buttons, and whether the own character is
// dead. The game installs the answers once at start-up (shell/engine_hooks_ui.cpp and
// engine_hooks_uiwin.cpp). An answer left out behaves as a program without the game: no sound, no
// pop-up, no note, windows may always be dragged but picture buttons never, the plain hint, every
// notice shown.
#include <cstdint>
#include <string_view>

namespace qel {

class Ti_AnimButton;

struct Ui_ControlHooks {
  // Plays the named sound effect once.
  void (*PlaySound)(std::string_view name) = nullptr;
  // Whether a press on a movable window may start dragging it.
  bool (*WindowDragAllowed)() = nullptr;
  // Shows the description pop-up of an item icon at screen (x, y).
  void (*ShowItemHint)(std::uint16_t itemId, int x, int y) = nullptr;
  // Whether the player may start dragging a picture button with the right button.
  bool (*MayDragButtons)() = nullptr;
  // Draws, while the mouse is over an animated button, the note its window keeps for it.
  void (*DrawButtonNote)(const Ti_AnimButton& button) = nullptr;
  // Draws the hint of an animated button that stands for a shortcut command, whose top left lies
  // at screen (x, y); false when the button is no such button and shows its own hint.
  bool (*DrawShortcutHint)(int value, int x, int y) = nullptr;
  // Whether the own character is dead.
  bool (*OwnCharacterDead)() = nullptr;
};

inline constinit Ui_ControlHooks g_UiControlHooks;

// The controls' calls: a sound through the game's player, none without one.
inline void Ui_PlaySound(std::string_view name) {
  if (g_UiControlHooks.PlaySound) g_UiControlHooks.PlaySound(name);
}
// Windows may always be dragged until the game answers.
inline bool Ui_WindowDragAllowed() {
  return g_UiControlHooks.WindowDragAllowed ? g_UiControlHooks.WindowDragAllowed() : true;
}

}  // namespace qel
