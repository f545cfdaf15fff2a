#pragma once
// What the item shop's entry needs of the shell: the player's prize-point balance (-1 until the
// server has told it, which is also the prize system's state), the server's flag that the shop is
// open for the account, and the openers of the features behind the game password.
#include <cstdint>

#include "gamebase/prize_values.h"

namespace qel {

// Opens a feature behind the game password: kind 1 the first slot machine (only on map 1916),
// 2 the item shop, 3 the second slot machine, 4 the lottery wheel. Without a password set the
// password window asks for one, with the password in use it asks for it, with the password not in
// use the feature opens at once. The games wait until the prize system has been reported.
void PwdFeature_Open(int kind);

// The item shop's entry window, made, registered and focused with the welcome on the prompt
// line; nothing when it exists already.
void Shop_OpenEntryWindow();

// The entry menu's "enter the shop": while the balance is not yet told, the notice and the
// balance's query; while the second slot machine shows, a refusal and false (the menu stays);
// otherwise the system panel is hidden and the shop's category chooser opened. True when the menu
// closes.
bool Shop_EnterFromMenu();

}  // namespace qel
