#pragma once
// What the senders ask of the game, and what they tell it. A request is written from its
// arguments; these are the few readings that every caller of a sender would need alike (the walk
// grid, the staff rule, who hears a chat line, the slot machines' password, the display switches)
// and the notices that every caller would have to give (the position reported, an item asked to be
// used). The game installs its answers once at start-up. Without them (a program or test without
// the game) no cell blocks, nobody is staff, a chat line reaches nobody, a prize request finds no
// password set, every display switch is off and the notices go nowhere.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qel {

class TSenderHooks {
 public:
  virtual ~TSenderHooks() = default;

  // The walk cell under the map point (in pixels, on the map) blocks a walk.
  virtual bool WalkCellBlocked(int x, int y);
  // A walk step or a move target went out: the server now knows the own character's position.
  virtual void OwnPositionReported();
  // The own character is one of the staff, who send no trade, auction, pet or steed requests, no
  // facility commands and no banners.
  virtual bool OwnCharacterIsStaff();
  // The character numbers that a line said aloud (chat channel 2) reaches, in order.
  virtual std::vector<std::int32_t> SayReceivers();
  // The names that a line to the friends (chat channel 14) reaches, in order.
  virtual std::vector<std::string> FriendChatReceivers();
  // The slot machines' password that a prize request carries. False when the player has not yet
  // said whether one is used (the game tells the player; nothing is sent); else true, with the
  // password in `password` (empty when none is used).
  virtual bool LuckPassword(std::string& password);
  // The ten display switches of the settings (non-zero = set) that the system request 7 carries.
  virtual std::array<std::uint8_t, 10> DisplaySwitches();
  // The player asked to use the item (bag action 1).
  virtual void ItemUseRequested(std::uint16_t itemId);
  // A work command (category 8) of this sub-code is dropped: the stop of work (sub-code 9) with the
  // own character's stop pending outside the scenes where one can rest, whose pending stop is then
  // forgotten. Nothing is written for a dropped command.
  virtual bool WorkCommandDropped(int sub);
};

// Installs the game's answers; nullptr goes back to the answers without a game.
void SenderHooks_Install(TSenderHooks* hooks);
// The installed answers.
TSenderHooks& SenderHooks();

}  // namespace qel
