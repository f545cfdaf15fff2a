#pragma once
// The game's side of the window manager's window work (ui/game_windows.h): the own character's
// and the lucky bar's say on opening a window, the refusal on the prompt line, the talk window's
// drag, the command and shortcut icons, the big map, the HUD tick and the own character's panels.
#include "ui/game_windows.h"

namespace qel {

// The one instance, installed at start-up (shell/engine_hooks_ui.cpp).
Twb_GameWindows& GameWindows_OfGame();

}  // namespace qel
