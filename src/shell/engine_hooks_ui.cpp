#include "shell/engine_hooks.h"

#include <string_view>

#include "gamebase/game_sets.h"
#include "shell/cursor_shapes.h"
#include "shell/game_input.h"
#include "shell/game_windows.h"
#include "ui/control_hooks.h"

namespace qel {

void EngineHooks_InstallUi() {
  // The controls' sounds follow the game's sound settings; windows move as the player set it.
  g_UiControlHooks.PlaySound = [](std::string_view name) {
    if (g_GameSets) g_GameSets->PlaySound(name);
  };
  g_UiControlHooks.WindowDragAllowed = [] {
    return g_GameSets && g_GameSets->MovableWindows && !g_GameSets->WindowLock;
  };
  g_GameInput.Install(&GameInput_OfGame());
  g_GameWindows.Install(&GameWindows_OfGame());
  g_CursorShapes.Install(&CursorShapes_OfGame());
}

}  // namespace qel
