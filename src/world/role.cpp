#include "world/role.h"

#include <algorithm>

#include "net/msg_sender.h"
#include "panels/running_form.h"
#include "world/ground_item.h"

namespace qel {

Tcs_Role* g_Role = nullptr;

namespace {

// 物品欄位空間不足
constexpr const char* kBagFull = "\xAA\xAB\xAB~\xC4\xE6\xA6\xEC\xAA\xC5\xB6\xA1\xA4\xA3\xA8\xAC";
constexpr std::int64_t kPickUpRange = 80;

}  // namespace

void Tcs_Role::PickUpNearby(int) {
  if (!g_GroundItemManager || !g_MsgSender) return;
  // The list may change while messages go out, so walk a copy.
  const std::vector<Tcs_GroundItem*> items = g_GroundItemManager->Items;
  for (Tcs_GroundItem* item : items) {
    if (!item) continue;
    const std::int64_t dx = static_cast<std::int64_t>(item->X) - X;
    const std::int64_t dy = static_cast<std::int64_t>(item->Y) - Y;
    if (dx * dx + dy * dy > kPickUpRange * kPickUpRange) continue;
    const bool freeSlot =
        std::any_of(Bag.begin(), Bag.end(), [](const TBagSlotRec& slot) { return slot.Item.ItemId == 0; });
    if (!freeSlot) {
      if (g_RunningForm) g_RunningForm->ShowMessage(kBagFull, 0);
      return;
    }
    g_MsgSender->SendPickupItem(item->Item, item->X, item->Y);
  }
}

}  // namespace qel
