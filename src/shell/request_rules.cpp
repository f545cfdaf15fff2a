/*
 * Gathers from the game's state what outgoing requests need: chat receivers, the slot machines'
 * password and the display switches. The functions change none of the managers they read, and they
 * check for missing ones, giving a shorter or empty list or zeros. LuckPassword alone can refuse,
 * and then shows a prompt.
 */
#include "shell/request_rules.h"

#include "gamebase/contact_tables.h"
#include "gamebase/game_sets.h"
#include "shell/luck_bar_password.h"
#include "shell/scene_ctrl.h"
#include "ui/prompt_line.h"
#include "war/war_man_manager.h"
#include "world/player_manager.h"
#include "world/sender_rules.h"

namespace qel::sender {

// The own number goes in first, so in a war scene without a roster it is the sole receiver. Roster
// slots count from 1, and the parts are joined without a check for repeats.
std::vector<std::int32_t> SayReceivers() {
  if (!g_SceneCtrl || g_SceneCtrl->SceneType != Tcs_SceneCtrl::kSceneWar) return NearbyMen();
  std::vector<std::int32_t> numbers;
  if (g_Role) numbers.push_back(static_cast<std::int32_t>(g_Role->CharNo));
  if (!g_WarManManager) return numbers;
  for (int n = 1; n <= Tcs_WarManManager::kSlots; ++n) {
    const Tcs_WarMan* man = g_WarManManager->Slot(n);
    if (man && War_KindIsPlayer(man->KindByte)) numbers.push_back(static_cast<std::int32_t>(man->OwnerId));
  }
  for (std::uint32_t number : g_WarManManager->OtherIds) numbers.push_back(static_cast<std::int32_t>(number));
  return numbers;
}

std::vector<std::string> FriendChatReceivers() {
  std::vector<std::string> names;
  if (!g_GameSets || !g_PlayerManager) return names;
  const Tcs_GameSets& sets = *g_GameSets;
  const int count = ContactTables::Count(sets, kContactFriends);
  for (int i = 0; i < count; ++i) {
    if (!ContactTables::Flag(sets, kContactFriends, i) || !ContactTables::Online(sets, kContactFriends, i)) continue;
    std::string name = ContactTables::Name(sets, kContactFriends, i);
    const int index = g_PlayerManager->IndexOfName(name);
    // The index is tested first because a negative one, for a name the directory lacks, must not
    // reach CharacterNumberAt.
    if (index < 0 || IsGameMasterNumber(g_PlayerManager->CharacterNumberAt(index))) continue;
    names.push_back(std::move(name));
  }
  return names;
}

bool LuckPassword(std::string& password) {
  if (LuckBarPassword.State == TLuckBarPassword::kInUse) {
    password = LuckBarPassword.Password;
    return true;
  }
  if (LuckBarPassword.State == TLuckBarPassword::kNotUsed) {
    // Emptied so that text the caller left in the string does not travel as a password. In the
    // state that returns false the string stays as it was.
    password.clear();
    return true;
  }
  PromptLine_Show(kNoLuckPassword);
  return false;
}

std::array<std::uint8_t, 10> DisplaySwitches() {
  // Stops the build if the number of switches changes, since the return type fixes it at 10.
  static_assert(Tcs_GameSets::kDisplaySwitchCount == 10);
  std::array<std::uint8_t, 10> switches{};
  if (!g_GameSets) return switches;
  for (std::size_t i = 0; i < switches.size(); ++i) switches[i] = g_GameSets->Byte(Tcs_GameSets::kDisplaySwitches + i);
  return switches;
}

}  // namespace qel::sender
