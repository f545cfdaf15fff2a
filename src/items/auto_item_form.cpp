/*
 * Uses bag items without a click, as set in the per-character settings. TryAutoUse serves the
 * three gauges and SupplyEffect the timed effects; both pick a configured item that is carried,
 * pass a 500 ms guard in Stamps and then send the use from a bag slot. A supply held back by the
 * guard sets AutoSupplyRetry, which Update works off, so Update has to run every frame even while
 * the window is hidden.
 */
#include "items/auto_item_form.h"

#include "common/game_clock.h"
#include "gamebase/game_sets.h"
#include "items/bag_items.h"
#include "items/item_use_gates.h"
#include "net/msg_sender.h"
#include "ui/menu_handler.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/man_own.h"
#include "world/role.h"

namespace qel {

bool AutoSupplySettings::SwitchedOn() { return g_GameSets && g_GameSets->Byte(kOffset) == 1; }

std::uint8_t AutoSupplySettings::Threshold(int slot) {
  if (!g_GameSets || slot < 1 || slot > 9) return 0;
  return g_GameSets->Byte(kThresholds + static_cast<std::size_t>(slot - 1));
}

std::uint16_t AutoSupplySettings::ItemId(int slot) {
  if (!g_GameSets || slot < 1 || slot > kSlots) return 0;
  // Ids are stored in two bytes, the low one first: 0x3B followed by 0xFE gives 0xFE3B, which is
  // 65083.
  const SetsPos at = kItemIds + 2 * static_cast<std::size_t>(slot - 1);
  return static_cast<std::uint16_t>(g_GameSets->Byte(at) | g_GameSets->Byte(at + 1) << 8);
}

void AutoSupplySettings::SetByte(SetsPos offset, std::uint8_t v) {
  if (g_GameSets) g_GameSets->SetByte(offset, v);
}

namespace {

// The own character may use an item by itself now.
bool OwnMayAutoUse() {
  if (!g_Role || g_Role->State == 16) return false;
  const Tcs_Man* own = g_ManManager ? g_ManManager->GetOwnMan() : nullptr;
  if (!own || own->IsWorking != 0) return false;
  // Not while resting.
  if (g_Role->WorkMode == 2) return false;
  // A missing own-man object does not forbid the use, unlike a missing role or man.
  return !g_ManOwn || g_ManOwn->ActivityMode == 0;
}

bool Due(std::int32_t current, std::int32_t maximum, std::uint8_t threshold) {
  // With a maximum of 1000 and threshold 3 the item is due at 300 points or fewer. The product is
  // taken in 64 bits so that a large maximum cannot overflow.
  if (threshold >= 1 && threshold <= 8)
    return static_cast<std::int64_t>(current) <= static_cast<std::int64_t>(maximum) * threshold * 10 / 100;
  return current <= maximum / 2;
}

// The first bag slot holding the item, passing over single pieces without charges left; 0 when
// none.
int UsableSlot(std::uint16_t itemId) {
  if (!g_Role) return 0;
  for (std::size_t k = 0; k < g_Role->Bag.size(); ++k) {
    const TBagSlotRec& slot = g_Role->Bag[k];
    if (slot.ItemId != itemId || slot.Count == 0) continue;
    if (slot.StackMode == 1 && slot.Hi == 0) continue;
    // Positions count from 1, which leaves 0 free to mean that nothing was found.
    return static_cast<int>(k) + 1;
  }
  return 0;
}

// Whether an item is one of the supply items of an effect kind.
bool SuppliesKind(std::uint16_t id, int kind) {
  struct Supply {
    int kind, first, last, first2, last2;
  };
  // Each row is a kind and two inclusive id ranges. A kind with a single range repeats it, so the
  // test below needs no special case.
  static constexpr Supply kSupplies[] = {
      {5, 65189, 65191, 65262, 65264},  {6, 65192, 65194, 65265, 65268},  {7, 65195, 65197, 65269, 65272},
      {8, 65198, 65200, 65273, 65276},  {9, 65201, 65203, 65277, 65280},  {10, 65204, 65206, 65281, 65284},
      {11, 65207, 65209, 65285, 65288}, {12, 65222, 65224, 65289, 65292}, {21, 65296, 65311, 65296, 65311},
      {22, 65083, 65083, 65083, 65083}, {23, 65084, 65084, 65084, 65084},
  };
  for (const Supply& s : kSupplies)
    if (s.kind == kind) return (id >= s.first && id <= s.last) || (id >= s.first2 && id <= s.last2);
  return false;
}

}  // namespace

void RAV_AutoItemForm::SupplyEffect(int kind) {
  // Kinds 13..20 have no supply item; 22 and 23 (the critical-hit and impact items) wait while
  // their states last.
  if (kind < 5 || kind > 23) return;
  if (!AutoSupplySettings::SwitchedOn() || !g_Role || g_Role->State == 16) return;
  // Only kinds up to 21 are looked up as timed effects; 22 and 23 have their own state flags,
  // tested next.
  if (kind <= 21 && g_Role->TimedEffect(kind).Active == 1) return;
  if ((kind == 22 && g_Role->CriticalState) || (kind == 23 && g_Role->ImpactState)) return;
  std::uint16_t chosen = 0;
  for (int slot = 10; slot <= AutoSupplySettings::kSlots && chosen == 0; ++slot) {
    const std::uint16_t id = AutoSupplySettings::ItemId(slot);
    if (id != 0 && SuppliesKind(id, kind) && Bag_ItemCount(id) != 0) chosen = id;
  }
  if (chosen == 0 || ItemUse_IsUseBlocked(chosen)) return;
  const std::uint32_t now = GameClock::Now();
  // The unsigned difference stays right when the clock wraps. One stamp serves all the effect
  // kinds, so two effects that end together go out one after the other.
  if (now - Stamps[0] <= 500) {
    AutoSupplyRetry = true;
    return;
  }
  // Stamped before the slot is looked up, so a carried item without a usable slot also starts the
  // wait.
  Stamps[0] = now;
  AutoSupplyRetry = false;
  const int position = UsableSlot(chosen);
  if (position == 0) return;
  // The critical-hit and impact items go with their own requests.
  if (chosen == 65083 || chosen == 65084) {
    const TBagSlotRec* slot = g_Role->BagSlot(position);
    if (!slot || !g_MsgSender) return;
    TItemRec5 rec = slot->Item();
    if (slot->StackMode == 2) {
      rec.Hi = 0;  // one piece of the stack
      rec.Lo = 1;
    }
    g_MsgSender->SendItemAction(chosen == 65083 ? 25 : 26, position, position, rec);
    return;
  }
  ItemUse_SendFromSlot(position);
}

void RAV_AutoItemForm::Update(Twb_MenuHandler& handler) {
  // The flag does not say which kind is waiting, so all are tried; those still running return
  // early. If one goes through, a later one that is also due meets the fresh stamp and sets the
  // flag again.
  if (AutoSupplyRetry)
    for (int kind = 5; kind <= 23; ++kind) SupplyEffect(kind);
  if (!Visible) return;
  FollowMouse(handler);
  Draw();
  if (Twb_Rect{Left, Top, Left + Width, Top + Height}.Contains(handler.MouseX, handler.MouseY)) handler.UnderMouse = this;
  UpdateChildren(handler);
}

bool RAV_AutoItemForm::TryAutoUse(std::int32_t current, std::int32_t maximum, int gauge) {
  if (gauge < 1 || gauge > 3) return false;
  if (!AutoSupplySettings::SwitchedOn() || !OwnMayAutoUse()) return false;
  bool carried = false;
  std::uint16_t chosen = 0;
  // Gauge 1 covers slots 1 to 3, gauge 2 slots 4 to 6 and gauge 3 slots 7 to 9.
  for (int slot = (gauge - 1) * 3 + 1; slot <= gauge * 3; ++slot) {
    const std::uint16_t id = AutoSupplySettings::ItemId(slot);
    if (id == 0 || Bag_ItemCount(id) == 0) continue;
    carried = true;
    // The lowest slot that is carried and due wins, whatever the thresholds of the later ones.
    if (chosen == 0 && Due(current, maximum, AutoSupplySettings::Threshold(slot))) chosen = id;
  }
  const bool answer = gauge == 1 && carried;
  if (chosen == 0) return answer;
  std::uint32_t& stamp = Stamps[static_cast<std::size_t>(gauge)];
  const std::uint32_t now = GameClock::Now();
  if (now - stamp <= 500) return answer;
  // Set before the block check, so a blocked item is not tried again for 500 ms. SupplyEffect
  // checks the block first and leaves its stamp alone.
  stamp = now;
  if (ItemUse_IsUseBlocked(chosen)) return answer;
  if (const int position = UsableSlot(chosen)) ItemUse_SendFromSlot(position);
  return answer;
}

}  // namespace qel
