/*
 * Tests the own character's state before a request goes out and collects the numbers and positions
 * that some requests carry. The tests read the shared globals at the moment of the call, and where
 * g_Role is missing the refusals let the request pass. Some calls do more than answer: the two
 * RefusesX checks write to the prompt line, and DropsPendingWorkStop clears the hut rest flag. Ask
 * those once, right before sending.
 */
#include "world/own_work.h"
#include "world/sender_rules.h"

#include <string>

#include "common/checked.h"
#include "common/errors.h"
#include "pets/special_ride.h"
#include "shell/scene_ctrl.h"
#include "ui/prompt_line.h"
#include "world/bag_slot.h"
#include "world/ground_item.h"
#include "world/man_manager.h"
#include "world/map_rules.h"
#include "world/npc_manager.h"

namespace qel::sender {

bool StaffRefuses() { return g_Role != nullptr && IsGameMasterNumber(g_Role->CharNo); }

bool IsAlliedScene(TMapNumber map) {
  const int city = MapCity(map), sub = MapSubScene(map);
  return city >= 1 && city <= 44 && ((sub >= 33 && sub <= 37) || (sub >= 65 && sub <= 69));
}

bool OwnMapIsAlliedScene() { return g_Role != nullptr && IsAlliedScene(g_Role->MapNo); }

std::vector<std::int32_t> NearbyMen() {
  std::vector<std::int32_t> numbers;
  if (!g_Role || !g_ManManager) return numbers;
  for (int i = 0; i < g_ManManager->HighWater; ++i) {
    const Tcs_Man* man = g_ManManager->GetMan(i);
    if (!man) continue;
    // Widened to 64 bits before subtracting, so neither the difference nor its square can
    // overflow.
    const std::int64_t dx = std::int64_t{man->X} - g_Role->PosX, dy = std::int64_t{man->Y} - g_Role->PosY;
    // Compares squares to avoid a root; the limit is exclusive, so offsets of 600 and 800, exactly
    // 1000 away, are left out.
    if (dx * dx + dy * dy < 1000000) numbers.push_back(static_cast<std::int32_t>(man->CharId));
  }
  return numbers;
}

std::vector<TNpcPlace> NpcPlaces(std::span<const std::uint16_t> npcKeys, int n) {
  std::vector<TNpcPlace> places;
  for (int i = 0; i < n; ++i) {
    const std::uint16_t key = npcKeys[checked_index(i, npcKeys.size())];
    const Tcs_Npc* npc = g_NpcManager ? g_NpcManager->NpcByKey(key) : nullptr;
    // A missing NPC manager ends here too. One bad key discards the whole list, so no partial list
    // is returned.
    if (!npc) throw RangeError("no NPC with key " + std::to_string(key));
    places.push_back({key, npc->X, npc->Y});
  }
  return places;
}

bool RefusesWhileWorking() {
  if (!g_Role || g_Role->WorkState == 0) return false;
  PromptLine_Show(kStopOtherWork);
  return true;
}

bool RefusesShortOfMoney(std::int64_t amount) {
  // Having exactly the amount is enough.
  if (!g_Role || g_Role->Money >= amount) return false;
  PromptLine_Show(kNotEnoughMoney);
  return true;
}

namespace {

bool WorkStopScene(TMapNumber map) {
  const int city = MapCity(map), sub = MapSubScene(map);
  if (city < 1 || city > 44) return false;
  return sub == 22 || sub == 23 || (sub >= 35 && sub <= 37) || (sub >= 67 && sub <= 69);
}

}  // namespace

bool DropsPendingWorkStop(int sub) {
  // The flag is cleared only after all four tests, so a stop inside a work scene keeps it and is
  // sent.
  if (sub != 9 || !g_Role || !g_OwnWork.HutRest || WorkStopScene(g_Role->MapNo)) return false;
  g_OwnWork.HutRest = 0;
  return true;
}

bool SteedMayMove(int mode) {
  const bool attacks = g_SceneCtrl && (g_SceneCtrl->CanAttackPlayers() || g_SceneCtrl->CanAttackNpcs());
  if (!attacks || !Map_AllowsSpecialRide()) return false;
  // Mode 2 skips the steed's own state but not the map rules above.
  if (mode == 2) return true;
  // The steed at its owner's side and out on the map with no command under way: neither its own
  // three fight states nor the own character's three steed command states (its busy marks).
  if (!g_Role || !g_Role->WarSteedAtSide()) return false;
  const Tcs_Man* own = g_ManManager ? g_ManManager->GetOwnMan() : nullptr;
  return own && own->WarSteed && own->WarSteed->IsIdle();
}

void PickUpItem(Tcs_MsgSender& sender, const TItemRec5& item, std::int64_t firstValue, std::int64_t secondValue) {
  BagChanged = true;
  sender.SendPickupItem(item, firstValue, secondValue);
  // Set after the send, and skipped without an item manager, although the request has gone out.
  if (g_GroundItemManager) g_GroundItemManager->PickupPending = 1;
}

}  // namespace qel::sender
