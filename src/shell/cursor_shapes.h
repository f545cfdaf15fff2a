#pragma once
// The game's side of the cursor's shape (ui/cursor.h): the pick shapes over work places and event
// regions, the shapes over NPCs, ways out, treasure boxes, war units and cities, the war scene's
// own cursor, and the celebration on the own character.
#include "ui/cursor.h"

namespace qel {

// The one instance, installed at start-up (shell/engine_hooks_ui.cpp).
Twb_CursorShapes& CursorShapes_OfGame();

}  // namespace qel
