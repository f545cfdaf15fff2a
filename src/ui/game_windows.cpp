/*
 * Keeps one pointer to the installed window rules; while it is null, callers get a default object
 * built on first use.
 */
#include "ui/game_windows.h"

namespace qel {

namespace {
Twb_GameWindows* g_installedWindows = nullptr;
}

Twb_GameWindows* GameWindows_Install(Twb_GameWindows* game) {
  Twb_GameWindows* previous = g_installedWindows;
  g_installedWindows = game;
  return previous;
}

Twb_GameWindows& GameWindows() {
  static Twb_GameWindows framework;
  return g_installedWindows ? *g_installedWindows : framework;
}

}  // namespace qel
