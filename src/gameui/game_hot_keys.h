#pragma once
// The game's hot keys of the game stage (Twb_MenuHandler::GameKeyDown / GameKeyUp) and what they
// keep between keys.
namespace qel {

// Set by the first Ctrl key press, cleared by every key release in the game stage: holding Ctrl
// picks up the nearby items once.
extern bool CtrlHeld;

// Staff characters (number at most the staff limit) and the GM characters of the settings.
bool HotKey_IsStaff();
bool HotKey_IsGm();

// Frees the windows the hot keys made on demand (music player, GM menu, overview map, leave
// window, a world map made by F11) and clears their globals; run when the game stage ends.
void Ui_FreeHotKeyWindows();

}  // namespace qel
