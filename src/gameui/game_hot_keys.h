#pragma once
// The game's hot keys of the game stage (GameKeyDown / GameKeyUp, run by the game's part of the
// window manager's key routing) and what they keep between keys.
#include <cstdint>

#include "gamebase/assisted_practice.h"  // CtrlHeld

namespace qel {

class Twb_MenuHandler;

// A key pressed or released in the game stage, after the window manager's own key handling.
void GameKeyDown(Twb_MenuHandler& handler, std::uint16_t& key, int shift);
void GameKeyUp(Twb_MenuHandler& handler, std::uint16_t& key, int shift);


// Staff characters (number at most the staff limit) and the GM characters of the settings.
bool HotKey_IsStaff();
bool HotKey_IsGm();

// Frees the windows the hot keys made on demand (music player, GM menu, overview map, leave
// window, a world map made by F11) and clears their globals; run when the game stage ends.
void Ui_FreeHotKeyWindows();

}  // namespace qel
