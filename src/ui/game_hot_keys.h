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

}  // namespace qel
