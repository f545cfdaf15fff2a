/*
 * Keeps the assisted practice switch and, when asked, sends the use of one steed potion from the
 * bag. The kind picks one of two item number tests, and the first bag slot that passes is used, so
 * a call sends one use at most.
 */
#include "gamebase/assisted_practice.h"

#include "common/game_clock.h"
#include "net/msg_sender.h"
#include "render/role.h"
#include "world/role.h"

namespace qel {

bool AssistedPracticeOn = false;
bool CtrlHeld = false;
TSteedPotionNote SteedPotionNote;

void AssistedPractice_Set(bool on) {
  AssistedPracticeOn = on;
  AutoPlayOn = on;
}

bool IsSteedHpPotion(std::uint16_t itemId) {
  return (itemId >= 28501 && itemId <= 28505) || (itemId >= 28514 && itemId <= 28518);
}

bool IsSteedMpPotion(std::uint16_t itemId) {
  return (itemId >= 28506 && itemId <= 28510) || (itemId >= 28519 && itemId <= 28523);
}

bool AutoSupply_UsePotion(int kind) {
  if (!AssistedPracticeOn || !g_Role || g_Role->Steed.level == 0) return false;
  bool (*isPotion)(std::uint16_t) = nullptr;
  if (kind == 0) {
    // With a maximum of 1000, 500 points stop here (500 <= 500) and 499 go on (501 > 499).
    const Tmo_SRData& steed = g_Role->Steed;
    // At half the maximum or more the steed needs nothing yet.
    if (static_cast<std::int32_t>(steed.hpMax) - steed.hp <= steed.hp) return false;
    SteedPotionNote.Flag = 1;
    SteedPotionNote.Time = GameClock::Now();
    isPotion = IsSteedHpPotion;
  } else if (kind == 1) {
    isPotion = IsSteedMpPotion;
  } else {
    return false;
  }
  for (std::size_t k = 0; k < g_Role->Bag.size(); ++k) {
    const TBagSlotRec& slot = g_Role->Bag[k];
    if (!isPotion(slot.ItemId)) continue;
    if (!g_MsgSender) return false;
    // One piece of the slot: the count bytes say 1.
    const TItemRec5 item{slot.ItemId, 0, 1, slot.Flags};
    // The message counts bag positions from 1, so slot 0 is sent as 1.
    const int position = static_cast<int>(k) + 1;
    g_MsgSender->SendItemAction(1, position, position, item);
    return true;
  }
  return false;
}

}  // namespace qel
