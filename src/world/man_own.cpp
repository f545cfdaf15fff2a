/*
 * Keeps the client's picture of the bag, the worn pieces and the weapon sets in step with the
 * role's bag slots, and turns the player's choices into server requests. RefreshEquipment is the
 * centre: it re-binds the weapon sets first, because the positions they hold decide which slots
 * the bag view leaves out, then sorts the slots into strip buttons, view entries and equipment
 * entries. EquipItem and the strip methods test locally and send a request, while UpdateWornItem
 * and ClearEquipSlot change the records themselves. Bag and equipment positions count from 1, with
 * 0 for none; view indexes count from 0.
 */
#include "ui/prompt_line.h"
#include "world/man_own.h"

#include <algorithm>
#include <array>
#include <string>

#include "gamebase/game_sets.h"
#include "gamebase/obj_data.h"
#include "net/msg_sender.h"
#include "panels/item_form2.h"
#include "world/bag_view_hooks.h"
#include "world/role.h"

namespace qel {
namespace {

constexpr const char* kItemBroken = "\xAA\xAB\xAB~\xB7l\xC3" "a";  // 物品損壞
// 等級不足無法裝備此物品
constexpr const char* kLevelTooLow = "\xB5\xA5\xAF\xC5\xA4\xA3\xA8\xAC\xB5L\xAAk\xB8\xCB\xB3\xC6\xA6\xB9\xAA\xAB\xAB~";
constexpr const char* kBrokenSuffix = " \xB7l\xC3" "a";  // " 損壞"
constexpr const char* kSoonBrokenSuffix = " \xA7Y\xB1N\xB7l\xC3" "a";  // " 即將損壞"
// The character '1', not the number. Items of this class are exempt from the tests on a low or
// zero Hi in EquipItem, ClearEquipSlot and UpdateWornItem.
constexpr std::uint8_t kOwnEquipmentClass = '1';
constexpr int kWeaponPosition = 8;

TBagSlotRec* OwnSlot(int position) {
  if (!g_Role || position < 1 || static_cast<std::size_t>(position) > g_Role->Bag.size()) return nullptr;
  return &g_Role->Bag[static_cast<std::size_t>(position - 1)];
}

void SetWeaponMarks(int lit) {
  if (!g_ItemForm2) return;
  for (int n = 1; n <= Tk_ItemForm2::kWeaponSets; ++n)
    g_ItemForm2->WeaponSetActive[static_cast<std::size_t>(n - 1)] = n == lit ? 1 : 0;
}

// Re-binds the non-empty weapon sets to the bag slots that hold their weapons; returns how many
// sets are empty afterwards.
int RebindWeaponSets(const std::vector<TBagSlotRec>& bag) {
  int empty = 0;
  std::array<Tcs_GameSets::TWeaponSetRec, 3> sets{};
  for (int k = 1; k <= 3; ++k) sets[static_cast<std::size_t>(k - 1)] = g_GameSets->WeaponSet(k);
  for (int k = 1; k <= 3; ++k) {
    Tcs_GameSets::TWeaponSetRec& set = sets[static_cast<std::size_t>(k - 1)];
    if (set.ItemId == 0) {
      ++empty;
      continue;
    }
    bool found = false;
    for (std::size_t i = 0; i < bag.size() && !found; ++i) {
      const TBagSlotRec& slot = bag[i];
      const auto s = static_cast<std::uint16_t>(i + 1);
      // Set 3, when it is not empty, takes over a worn weapon that sets 1 and 2 do not hold, even
      // if its item id differs from the recorded one.
      if (k == 3 && slot.Worn && slot.UseKind == 8 && sets[0].Position != s && sets[1].Position != s) {
        set = {slot.ItemId, s, 1, slot.Hi};
        SetWeaponMarks(3);
        found = true;
        break;
      }
      bool takenEarlier = false;
      // Keeps two sets with equal weapons apart. If sets 1 and 2 record the same id, Worn and Hi,
      // and such weapons lie at positions 4 and 9, set 1 takes 4, then set 2 is refused 4 and
      // takes 9.
      for (int j = 1; j < k; ++j) takenEarlier |= sets[static_cast<std::size_t>(j - 1)].Position == s;
      if (slot.ItemId == set.ItemId && slot.Worn == set.Worn && slot.Hi == set.FirstByte && !takenEarlier) {
        set.Position = s;
        set.FirstByte = slot.Hi;
        if (slot.Worn == 1) SetWeaponMarks(k);
        found = true;
      }
    }
    if (!found) {
      set = {};
      ++empty;
    }
  }
  for (int k = 1; k <= 3; ++k) g_GameSets->SetWeaponSet(k, sets[static_cast<std::size_t>(k - 1)]);
  return empty;
}

constexpr std::uint16_t kAllMarksItem = 65001;  // the item that shows every marker of the overview map
constexpr std::uint8_t kMapItemClass = '0';

// The skill-strip buttons that show an item and are not bound yet in this rebuild of the bag view.
// A slot is only looked up among them while one is left: a rebuild without strip items (or with all
// of them bound) asks nothing of the slots after that.
struct TStripBinding {
  std::array<bool, 7> bound{};
  int left = 0;
  explicit TStripBinding(const Tcs_Role& role) {
    for (std::size_t b = 1; b <= 6; ++b) left += role.StripItems[b] != 0 ? 1 : 0;
  }
  // Binds the slot's item to the first skill-strip button not bound in this rebuild that shows it;
  // a bound slot is not listed in the bag view.
  bool Bind(const Tcs_Role& role, const TBagSlotRec& slot) {
    if (left == 0 || slot.ItemId == 0) return false;
    // One slot fills one button. With buttons 2 and 5 both showing item 300, the first slot of 300
    // binds 2, the second binds 5, and a third gets false and stays in the view.
    for (std::size_t b = 1; b <= 6; ++b) {
      if (bound[b] || role.StripItems[b] != slot.ItemId) continue;
      bound[b] = true;
      --left;
      if (g_BagViewHooks.SetStripButton) g_BagViewHooks.SetStripButton(static_cast<int>(b), slot.ItemId);
      return true;
    }
    return false;
  }
};

// The three weapon sets as the settings hold them (all empty without settings), read once per
// rebuild of the bag view rather than once per slot.
std::array<Tcs_GameSets::TWeaponSetRec, 3> ReadWeaponSets() {
  std::array<Tcs_GameSets::TWeaponSetRec, 3> sets{};
  if (g_GameSets)
    for (int k = 1; k <= 3; ++k) sets[static_cast<std::size_t>(k - 1)] = g_GameSets->WeaponSet(k);
  return sets;
}

// The bag positions the non-empty weapon sets hold (0 for an empty set: positions start at 1), and
// whether any set holds one, so that a rebuild with no set bound asks nothing of the slots.
struct THeldPositions {
  std::array<int, 3> at{};
  bool any = false;
  explicit THeldPositions(const std::array<Tcs_GameSets::TWeaponSetRec, 3>& sets) { Read(sets); }
  void Read(const std::array<Tcs_GameSets::TWeaponSetRec, 3>& sets) {
    for (std::size_t k = 0; k < 3; ++k) at[k] = sets[k].ItemId != 0 ? sets[k].Position : 0;
    any = at[0] != 0 || at[1] != 0 || at[2] != 0;
  }
  bool Holds(int position) const { return any && (at[0] == position || at[1] == position || at[2] == position); }
};

}  // namespace

// The pointer leads into InventoryList, so it must not be kept across RefreshEquipment or
// RemoveEmptyViewEntry, which move or drop entries.
TBagViewEntry* Tk_ManOwn::ViewEntry(int view) {
  if (view < 0 || static_cast<std::size_t>(view) >= InventoryList.size()) return nullptr;
  return &InventoryList[static_cast<std::size_t>(view)];
}

void Tk_ManOwn::RefreshEquipment() {
  InventoryList.clear();
  if (!g_Role) return;
  Tcs_Role& role = *g_Role;
  InventoryList.reserve(role.BagCapacity);
  const int emptySets = g_GameSets ? RebindWeaponSets(role.Bag) : 3;
  const TBagViewHooks& hooks = g_BagViewHooks;
  const bool overview = hooks.OverviewExists && hooks.OverviewExists();
  if (overview && hooks.ClearItemMarks) hooks.ClearItemMarks();
  bool allMarksItem = false;
  TStripBinding strip(role);
  std::array<Tcs_GameSets::TWeaponSetRec, 3> weaponSets = ReadWeaponSets();
  THeldPositions held(weaponSets);
  for (std::size_t i = 0; i < role.Bag.size(); ++i) {
    const TBagSlotRec& slot = role.Bag[i];
    const int s = static_cast<int>(i + 1);
    if (slot.EquipKind == 11) continue;
    // Bind runs first and has a side effect, so a slot can fill a strip button even when a weapon
    // set holds it. A slot caught by either test goes no further, worn or not.
    if (strip.Bind(role, slot) || held.Holds(s)) continue;
    if (slot.Worn == 0) {
      // The view lists the filled slots that are not worn, at most the bag's capacity: an empty
      // slot has nothing to show, and the bag window has no row past its capacity.
      if (slot.ItemId != 0 && slot.Count > 0 && InventoryList.size() < role.BagCapacity)
        InventoryList.push_back({slot.ItemId, static_cast<std::uint16_t>(s), static_cast<std::uint16_t>(std::clamp(slot.Count, 0, 0xFFFF))});
      if (overview) {
        allMarksItem |= slot.ItemId == kAllMarksItem;
        if (slot.Class == kMapItemClass && slot.Effects[0].Value == static_cast<std::int16_t>(role.MapNo) && hooks.AddItemMark)
          hooks.AddItemMark(slot.ItemId, slot.Effects[1].Value, slot.Effects[2].Value);
      }
      continue;
    }
    // The use kind doubles as the equipment position, stored at entry p - 1; kind 7 has three
    // positions to choose from. Entries for which no worn piece turns up are left as they are;
    // ClearEquipSlot and UpdateWornItem empty them.
    if (slot.UseKind >= 1 && slot.UseKind <= 10 && slot.UseKind != kWeaponPosition) {
      const int p = slot.UseKind == 7 ? ChooseKind7Slot(s) : slot.UseKind;
      Equipment[static_cast<std::size_t>(p - 1)] = {slot.ItemId, static_cast<std::uint16_t>(s)};
    } else if (slot.UseKind == kWeaponPosition && g_GameSets) {
      // The role's Equipment is indexed by the position itself, unlike this object's array, which
      // starts with position 1. The role's record is adjusted only when no set was bound before
      // the pass.
      if (emptySets == 3 && role.Equipment[kWeaponPosition].ItemId != slot.ItemId)
        role.Equipment[kWeaponPosition] = slot.Item();
      // A worn weapon gets here only when no set holds its slot, and set 1 takes it. The held
      // positions are read again so that the remaining slots are tested against the new binding.
      g_GameSets->SetWeaponSet(1, {slot.ItemId, static_cast<std::uint16_t>(s), 1, slot.Hi});
      weaponSets[0] = g_GameSets->WeaponSet(1);
      held.Read(weaponSets);
      SetWeaponMarks(1);
    }
  }
  if (allMarksItem && hooks.AllMarksShown && !hooks.AllMarksShown() && hooks.ShowAllMarks) hooks.ShowAllMarks();
  // The marks serve a single pass. Left in place, they would make ChooseKind7Slot see the
  // positions as taken in the next rebuild and fall back to 7.
  role.WornMarks = {};
  if (g_ItemForm2) g_ItemForm2->ClearSelection();
  if (ManOwn_BagRefreshed) ManOwn_BagRefreshed();
}

void Tk_ManOwn::PutStripItem(int button, int view) {
  if (button < 0 || button > 5 || !g_Role) return;
  const std::int32_t shown = g_Role->StripItems[static_cast<std::size_t>(button + 1)];
  if (shown != 0) return ReleaseStaleStripItem(button);
  const TBagViewEntry* entry = ViewEntry(view);
  if (!entry || entry->ItemId == 0 || !ObjData_AllowsClass(g_Role->Kind, entry->ItemId)) return;
  if (g_MsgSender) g_MsgSender->SendEquip(1, entry->ItemId, entry->Position, button + 1);
}

void Tk_ManOwn::ReleaseStaleStripItem(int button) {
  if (button < 0 || button > 5 || !g_Role) return;
  const std::int32_t shown = g_Role->StripItems[static_cast<std::size_t>(button + 1)];
  if (shown == 0) return;
  for (std::size_t i = 0; i < g_Role->Bag.size() && i < g_Role->BagCount; ++i)
    if (g_Role->Bag[i].ItemId == shown) return;
  if (g_MsgSender) g_MsgSender->SendEquip(2, shown, 0, button + 1);
}

// Matches the bag piece against what the role wears at 7, 9 and 10, and uses up one mark per match
// so that equal pieces get different positions. With equal pieces worn at 7 and 9, the first slot
// sets WornMarks[1] and gets 7; the second finds that mark taken, sets WornMarks[2] and gets 9. No
// match gives 7.
int Tk_ManOwn::ChooseKind7Slot(int slot) {
  const TBagSlotRec* s = OwnSlot(slot);
  if (!s) return 7;
  static constexpr std::array<int, 3> kPositions{7, 9, 10};
  for (std::size_t m = 0; m < kPositions.size(); ++m) {
    const int p = kPositions[m];
    const TItemRec5& worn = g_Role->Equipment[static_cast<std::size_t>(p)];
    TItemRec5& mark = g_Role->WornMarks[m + 1];
    if (worn.ItemId == s->ItemId && worn.Hi == s->Hi && worn.Lo == s->Lo && worn.Flags == s->Flags &&
        mark.ItemId == 0) {
      // The mark keeps the piece and, in its last byte, the position it is worn in.
      mark = TItemRec5{s->ItemId, 0, 0, static_cast<std::uint8_t>(p)};
      return p;
    }
  }
  return 7;
}

void Tk_ManOwn::ReserveQuantity(int bagSlot, int amount) {
  for (TBagViewEntry& entry : InventoryList) {
    if (entry.Position != bagSlot + 1) continue;
    // With a quantity of 5, reserving 3 leaves 2, while reserving 5 sets the id to 0. The hidden
    // entry stays in the list, so the indexes of the other entries do not shift.
    if (amount < entry.Quantity)
      entry.Quantity -= amount;
    else
      entry.ItemId = 0;
    return;
  }
}

int Tk_ManOwn::IndexOfSlotEntry(int bagSlot) const {
  for (std::size_t i = 0; i < InventoryList.size(); ++i)
    if (InventoryList[i].Position == bagSlot + 1) return static_cast<int>(i);
  return -1;
}

void Tk_ManOwn::RemoveEmptyViewEntry() {
  const auto it = std::find_if(InventoryList.begin(), InventoryList.end(),
                               [](const TBagViewEntry& e) { return e.ItemId == 0; });
  if (it != InventoryList.end()) InventoryList.erase(it);
}

// Nothing changes locally: when the tests pass, a request goes out with the entry's bag position
// and the 1-based equipment position.
void Tk_ManOwn::EquipItem(int index, int view) {
  if (index < 0 || index > 9 || !g_Role) return;
  const TBagViewEntry* entry = ViewEntry(view);
  const TBagSlotRec* slot = entry ? OwnSlot(entry->Position) : nullptr;
  if (!slot || slot->ItemId == 0) return;
  const int p = index + 1;
  if (Equipment[static_cast<std::size_t>(index)].ItemId != 0) return;
  if (!ObjData_AllowsClass(g_Role->Kind, slot->ItemId)) return;
  if (slot->Hi == 0 && ObjData_GetClass(slot->ItemId) != kOwnEquipmentClass) return PromptLine_Show(kItemBroken);
  if (slot->Requirements[0].Kind == 7 && slot->Requirements[0].Level > g_Role->Level) return PromptLine_Show(kLevelTooLow);
  if (slot->UseKind == 0 || slot->UseKind > 7) return;
  // A piece fits the position equal to its use kind, and kind 7 outside class '1' may go further.
  // For index 8, p is 9: such a kind 7 piece passes, a kind 3 piece does not.
  if (slot->UseKind != p && !(slot->UseKind == 7 && p >= 8 && slot->Class != kOwnEquipmentClass)) return;
  if (g_MsgSender) g_MsgSender->SendItemAction(2, entry->Position, p, slot->Item());
}

void Tk_ManOwn::BindWeaponSet(int set, int view) {
  if (set < 1 || set > 3 || !g_Role || !g_GameSets) return;
  TBagViewEntry* entry = ViewEntry(view);
  const TBagSlotRec* slot = entry ? OwnSlot(entry->Position) : nullptr;
  if (!slot || slot->ItemId == 0) return;
  if (!ObjData_AllowsClass(g_Role->Kind, slot->ItemId)) return;
  if (slot->Hi == 0) return PromptLine_Show(kItemBroken);
  Tcs_GameSets::TWeaponSetRec rec = g_GameSets->WeaponSet(set);
  if (rec.ItemId != 0 || slot->UseKind != 8) return;
  rec.ItemId = slot->ItemId;
  rec.Position = static_cast<std::uint16_t>(entry->Position);
  rec.FirstByte = slot->Hi;
  g_GameSets->SetWeaponSet(set, rec);
  // The set now holds the weapon, so its entry leaves the view. The entry pointer must not be used
  // after RemoveEmptyViewEntry.
  entry->ItemId = 0;
  entry->Position = 0;
  g_GameSets->PlaySound("b013");
  RemoveEmptyViewEntry();
  if (g_ItemForm2) g_ItemForm2->SwitchWeaponSet(set);
}

void Tk_ManOwn::ClearEquipSlot(int position, bool keepWeaponSets) {
  if (position < 1 || position > 10 || !g_Role) return;
  if (position != kWeaponPosition) {
    EquipEntry& entry = Equipment[static_cast<std::size_t>(position - 1)];
    // Worn is cleared only if the slot still holds the recorded item, since the bag may have
    // changed order. It has to happen before RefreshEquipment, which would otherwise enter the
    // piece as worn again.
    if (TBagSlotRec* slot = OwnSlot(entry.Position); slot && slot->ItemId == entry.ItemId) slot->Worn = 0;
    entry = {};
  } else if (g_GameSets && g_ItemForm2) {
    for (int k = 1; k <= 3; ++k) {
      if (!g_ItemForm2->WeaponSetActive[static_cast<std::size_t>(k - 1)]) continue;
      Tcs_GameSets::TWeaponSetRec rec = g_GameSets->WeaponSet(k);
      if (TBagSlotRec* slot = OwnSlot(rec.Position); slot && slot->ItemId == rec.ItemId) slot->Worn = 0;
      g_ItemForm2->WeaponSetActive[static_cast<std::size_t>(k - 1)] = 0;
      g_GameSets->PlaySound("b014");
      rec.Worn = 0;
      // A kept set is stored with Worn 0 to match its bag slot, because RebindWeaponSets compares
      // the two flags and can empty the set when they differ.
      g_GameSets->SetWeaponSet(k, keepWeaponSets ? rec : Tcs_GameSets::TWeaponSetRec{});
    }
  }
  TItemRec5& worn = g_Role->Equipment[static_cast<std::size_t>(position)];
  if (worn.ItemId != 0 && worn.Hi == 0 && ObjData_GetClass(worn.ItemId) != kOwnEquipmentClass)
    PromptLine_Show(ObjData_GetName(worn.ItemId) + kBrokenSuffix);
  worn = {};
  RefreshEquipment();
}

void ManOwn_EnsureCreated() {
  if (g_ManOwn) return;
  static Tk_ManOwn companion;
  g_ManOwn = &companion;
}

int Tk_ManOwn::FindStackSlot(const TItemRec5& item) const {
  if (!g_Role) return 0;
  for (std::size_t i = 0; i < g_Role->Bag.size() && i < g_Role->BagCount; ++i) {
    const TBagSlotRec& s = g_Role->Bag[i];
    if (s.ItemId != item.ItemId) continue;
    if (s.StackMode != 2 || (s.Hi == item.Hi && s.Flags == item.Flags)) return static_cast<int>(i) + 1;
  }
  return 0;
}

void Tk_ManOwn::UpdateWornItem(int position, std::uint16_t itemId, std::uint8_t hi, std::uint8_t lo,
                               std::uint8_t flags) {
  if (position < 1 || position > 10 || !g_Role) return;
  Tcs_Role& role = *g_Role;
  auto askAgain = [] {
    if (!g_MsgSender) return;
    g_MsgSender->SendItemListQuery(8);
    g_MsgSender->SendItemListQuery(7);
  };
  TItemRec5& worn = role.Equipment[static_cast<std::size_t>(position)];
  if (worn.ItemId != itemId) return askAgain();
  // Compares the new hi with the Lo still held, so it must come before the bytes are overwritten.
  // A new hi of 4 warns against a held Lo of 30, but not against a held Lo of 4.
  if (hi >= 1 && hi <= 5 && hi < worn.Lo && ObjData_GetClass(itemId) != kOwnEquipmentClass)
    PromptLine_Show(ObjData_GetName(itemId) + kSoonBrokenSuffix);
  worn.Hi = hi, worn.Lo = lo, worn.Flags = flags;
  if (position != kWeaponPosition) {
    EquipEntry& entry = Equipment[static_cast<std::size_t>(position - 1)];
    TBagSlotRec* slot = OwnSlot(entry.Position);
    if (!slot || slot->ItemId != itemId || !slot->Worn) return askAgain();
    slot->Hi = hi, slot->Lo = lo, slot->Flags = flags;
    if (slot->StackMode != 2 || slot->UseKind != 7) return;
    // For these stacks the two bytes form the count: hi 1 and lo 44 give 300. If the slot had 310
    // at a unit weight of 2, Load drops by 20, and it stops at 0.
    const std::int32_t count = hi * 256 + lo;
    if (count < slot->Count) role.Load = static_cast<std::uint16_t>(
        std::max<std::int64_t>(0, role.Load - std::int64_t{slot->Count - count} * slot->UnitWeight));
    slot->Count = count;
    if (count != 0) return;
    worn = {};
    entry = {};
    role.CompactBag();
    RefreshEquipment();
    return;
  }
  if (!g_GameSets || !g_ItemForm2) return;
  for (int k = 1; k <= 3; ++k) {
    Tcs_GameSets::TWeaponSetRec set = g_GameSets->WeaponSet(k);
    if (set.ItemId == 0 || !g_ItemForm2->WeaponSetActive[static_cast<std::size_t>(k - 1)]) continue;
    TBagSlotRec* slot = OwnSlot(set.Position);
    if (slot && slot->ItemId == itemId && slot->Worn) {
      // FirstByte has to follow Hi, or the next RebindWeaponSets may not recognise the weapon and
      // empty the set.
      set.FirstByte = hi;
      g_GameSets->SetWeaponSet(k, set);
      slot->Hi = hi, slot->Lo = lo, slot->Flags = flags;
      return;
    }
    askAgain();
  }
}

// The role sorts its own bag; without a role nothing happens.
void Tk_ManOwn::SortBag(int mode) {
  if (g_Role) g_Role->SortInventory(mode);
}

}  // namespace qel
