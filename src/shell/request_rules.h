#pragma once
// The game's rules around the requests it sends that need the game stage's state: who hears a
// chat line, the slot machines' password a prize request carries, the display switches of the
// settings, and the cities a city inquiry asks about. The senders' hooks (engine_hooks_net.cpp)
// answer from the first two; world/sender_rules.h holds the rules that need only the world.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "net/msg_sender.h"

namespace qel::sender {

// The numbers that a line said aloud reaches: in a war scene the own character, the war roster's
// present men and its extra receivers; elsewhere the men near the own character.
std::vector<std::int32_t> SayReceivers();

// The friends that a line to the friends reaches: those marked for the channel and online, known
// to the player directory and no game masters, in the order of the friend list.
std::vector<std::string> FriendChatReceivers();

// The slot machines' password by the server's use setting: in use (the password), not used
// (empty), or not yet set, which the prompt line tells (false).
bool LuckPassword(std::string& password);

// The display switches 11..20 of the settings, as the system request 7 carries them (all off
// without the settings).
std::array<std::uint8_t, 10> DisplaySwitches();

}  // namespace qel::sender
