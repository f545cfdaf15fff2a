#pragma once
// The game's turn in the window manager's input routing (ui/game_input.h): the stage controller's
// splash and stages, the scene, the big map and the other game windows that take input without
// focus, the map objects under the mouse, the own character's pending acts and the key shortcuts.
#include "ui/game_input.h"

namespace qel {

// The one instance, installed at start-up (shell/engine_hooks_ui.cpp).
Twb_GameInput& GameInput_OfGame();

}  // namespace qel
