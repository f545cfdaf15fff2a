/*
 * Holds one installed input object, which must outlive its use, and falls back to a shared default
 * when null.
 */
#include "ui/game_input.h"

namespace qel {

namespace {
Twb_GameInput* g_installedInput = nullptr;
}

Twb_GameInput* GameInput_Install(Twb_GameInput* game) {
  Twb_GameInput* previous = g_installedInput;
  g_installedInput = game;
  return previous;
}

Twb_GameInput& GameInput() {
  static Twb_GameInput framework;
  return g_installedInput ? *g_installedInput : framework;
}

}  // namespace qel
