// The own character's bag: adding and taking lists of items, compaction, the worn-piece test, wear
// and the two own-status messages of gained and consumed items.
#include <algorithm>
#include <unordered_map>
#include <vector>

#include "common/checked.h"
#include "gamebase/game_sets.h"
#include "gamebase/item_rules.h"
#include "gamebase/obj_data.h"
#include "gamebase/pack.h"
#include "net/msg_fields.h"
#include "net/msg_sender.h"
#include "options/auto_work.h"
#include "ui/prompt_line.h"
#include "world/ground_item.h"
#include "world/man_manager.h"
#include "world/man_own.h"
#include "world/role.h"

namespace qel {

namespace {

constexpr int kStackMode = 2;
// The most bag slots the growing bag takes room for at once (a full bag).
constexpr std::size_t kBagSlotsAtOnce = 100;
constexpr std::uint8_t kEquipmentClass = '1';
constexpr int kAmmunitionPosition = 7;
// 獲得
constexpr const char* kGained = "\xC0\xF2\xB1o";
// YA!!  我撿到嚕^^Y
constexpr const char* kFoundIt = "YA!!  \xA7\xDA\xBE\xDF\xA8\xEC\xC2P^^Y";
// 寶福咒使用成功 / 加持咒使用成功
constexpr const char* kLuckCharmUsed = "\xC4_\xBA\xD6\xA9G\xA8\xCF\xA5\xCE\xA6\xA8\xA5\x5C";
constexpr const char* kBlessCharmUsed = "\xA5[\xAB\xF9\xA9G\xA8\xCF\xA5\xCE\xA6\xA8\xA5\x5C";

void RefreshEquipment() {
  if (g_ManOwn) g_ManOwn->RefreshEquipment();
}

std::uint16_t ClampLoad(std::int64_t v) { return static_cast<std::uint16_t>(std::clamp<std::int64_t>(v, 0, 65535)); }

// The last slot (from the end) that matches: 0 with its index through out, -1 when none.
template <typename Match>
int LastBagSlot(const std::vector<TBagSlotRec>& bag, int& out, Match match) {
  for (int i = static_cast<int>(bag.size()) - 1; i >= 0; --i) {
    if (!match(bag[static_cast<std::size_t>(i)])) continue;
    out = i;
    return 0;
  }
  return -1;
}

// The list entries of a gained or consumed item message: item id, Hi, Lo, Flags, then for one
// piece per slot a count of entries; one entry for a stack; none for higher stack modes. Every
// entry is the same record, so it is kept once with its count.
struct TItemEntries {
  TItemRec5 item;
  int count = 0;
};

TItemEntries ReadItemEntries(std::string& payload, std::string* quantityText) {
  TItemEntries entries;
  TItemRec5& item = entries.item;
  item.ItemId = Msg_ReadWord(payload);
  item.Hi = Msg_ReadByte(payload);
  item.Lo = Msg_ReadByte(payload);
  item.Flags = Msg_ReadByte(payload);
  const int mode = ObjData_GetStackMode(item.ItemId);
  if (mode == 0 || mode == 1) {
    entries.count = Msg_ReadWord(payload);
  } else if (mode == kStackMode) {
    entries.count = 1;
    if (quantityText) *quantityText = std::to_string(item.Count());
  }
  return entries;
}

// Every item-table copy of a slot record in field order, as the item-table readers (ObjData_Get*)
// answer each, with one look-up of the item's record instead of one per field; an empty table
// reads as a record of zeros, which is what each reader answers then.
void CopyTableFields(std::uint16_t id, TBagSlotRec& slot) {
  static const ObjDataRecord kNoRecord{};
  const ObjDataRecord* found = ObjData_Find(id);
  const ObjDataRecord& r = found ? *found : kNoRecord;
  slot.Name = r.name.substr(0, ObjDataRecord::kMaxNameLength);
  slot.Class = r.classByte;
  slot.Picture = static_cast<std::uint16_t>(r.valueA);
  slot.Value1 = r.valueB;
  slot.Value2 = r.valueC;
  slot.UnitWeight = r.unitWeight;
  for (std::size_t i = 0; i < r.effects.size(); ++i) slot.Effects[i] = TItemEffect{r.effects[i].kind, r.effects[i].value};
  for (std::size_t i = 0; i < slot.Requirements.size(); ++i)
    slot.Requirements[i] = TItemRequirement{r.requirementKinds[i], r.requirementLevels[i]};
  slot.Extra1 = r.valueD;
  slot.Extra2 = r.valueE;
  slot.Permissions = r.classPermissions;
  slot.Extra3 = r.valueF;
  slot.EquipKind = r.equipmentKind;
  slot.UseKind = r.useKind;
  slot.FusionKind = r.valueK;
  slot.StackMode = r.stackMode;
  slot.Extra4 = r.valueG;
  slot.Extra5 = r.valueH;
  for (std::size_t i = 0; i < slot.RepairMaterials.size(); ++i)
    slot.RepairMaterials[i] = TRepairMaterial{r.repairIds[i], r.repairQuantities[i]};
  slot.LookOnFoot = id == 0 ? 0 : r.valueI;
  slot.LookRiding = id == 0 ? 0 : r.valueJ;
}

}  // namespace

int Tcs_Role::GetFreeBagSlot(int from) {
  for (std::size_t i = static_cast<std::size_t>(std::max(from, 0)); i < Bag.size(); ++i)
    if (Bag[i].Count == 0) return static_cast<int>(i);
  if (BagCount >= BagCapacity) return -1;
  // The bag grows slot by slot as items come: room for the whole capacity (up to a full bag of a
  // hundred slots) is taken at once, not taken anew and moved at every doubling.
  const std::size_t room = std::min<std::size_t>(BagCapacity, kBagSlotsAtOnce);
  if (Bag.capacity() < room) Bag.reserve(room);
  Bag.emplace_back();
  BagCount = static_cast<std::uint16_t>(Bag.size());
  return BagCount - 1;
}

std::int32_t Tcs_Role::CountItem(std::uint16_t itemId) const {
  std::int64_t total = 0;
  for (const TBagSlotRec& slot : Bag) {
    if (slot.ItemId != itemId) continue;
    total += slot.Count;
    if (slot.StackMode == 2) break;
  }
  return checked_cast<std::int32_t>(total);
}

int Tcs_Role::FindItem(std::uint16_t itemId, int& out, int mode, std::uint8_t hi, std::uint8_t lo) {
  if (mode == 0) {
    const int stack = ObjData_GetStackMode(itemId);
    if (stack > kStackMode) return 0;
    if (stack == kStackMode) {
      for (std::size_t i = 0; i < Bag.size(); ++i) {
        if (Bag[i].ItemId == itemId) {
          out = static_cast<int>(i);
          return 1;
        }
      }
    }
    const int free = GetFreeBagSlot();
    out = free < 0 ? 0 : free;
    if (free < 0) return stack == kStackMode ? -1 : -2;
    return stack == kStackMode ? 2 : 0;
  }
  if (mode < 1 || mode > 4) return 0;
  return LastBagSlot(Bag, out, [&](const TBagSlotRec& s) {
    if (s.ItemId != itemId || s.Count <= 0) return false;
    if ((mode == 1 || mode == 2) && s.Worn) return false;
    return !((mode == 2 || mode == 4) && (s.Hi != hi || s.Lo != lo));
  });
}

int Tcs_Role::FindExactPiece(std::uint16_t itemId, int& out, std::uint8_t hi, std::uint8_t lo,
                             std::uint8_t flags) const {
  return LastBagSlot(Bag, out, [&](const TBagSlotRec& s) {
    return s.ItemId == itemId && s.Count > 0 && s.Hi == hi && s.Lo == lo && s.Flags == flags;
  });
}

int Tcs_Role::FindPieceByBytes(std::uint16_t itemId, int& out, std::uint8_t hi, std::uint8_t lo) const {
  return LastBagSlot(Bag, out,
                     [&](const TBagSlotRec& s) { return s.ItemId == itemId && s.Count > 0 && s.Hi == hi && s.Lo == lo; });
}

void Tcs_Role::WriteSlot(TBagSlotRec& slot, const TItemRec5& item, std::int32_t count, bool checkWorn, int index,
                         const std::vector<int>* wornSlots) {
  slot.ItemId = item.ItemId;
  slot.Hi = item.Hi;
  slot.Lo = item.Lo;
  slot.Flags = item.Flags;
  slot.Count = count;
  const std::uint16_t id = item.ItemId;
  CopyTableFields(id, slot);
  slot.Worn = checkWorn && IsWornPiece(id, index, item.Hi, item.Lo, item.Flags, wornSlots) ? 1 : 0;
}

void Tcs_Role::AddItemList(const TItemRec5* list, int highest, bool checkWorn, bool addWeight) {
  AddItemEntries(list, 1, highest, checkWorn, addWeight);
}

void Tcs_Role::AddItemEntries(const TItemRec5* list, std::size_t step, int highest, bool checkWorn, bool addWeight) {
  // A list only fills slots, so the search for a free slot goes on from the last one taken, and the
  // worn-piece test looks at the worn slots only (kept in order as the list writes them): a long
  // list costs the slots it writes, not a walk over the bag per entry.
  int freeFrom = 0;
  std::vector<int> wornSlots;
  bool wornKnown = false;
  for (int k = 0; k <= highest; ++k) {
    const TItemRec5& item = list[static_cast<std::size_t>(k) * step];
    if (item.ItemId == 0) continue;
    // An item of a stack mode above 2 has no place of its own: it is skipped.
    const int stackMode = ObjData_GetStackMode(item.ItemId);
    if (stackMode > kStackMode) continue;
    int slot = 0;
    int found = 0;
    if (stackMode == kStackMode) {
      found = FindItem(item.ItemId, slot, 0);
    } else {
      const int free = GetFreeBagSlot(freeFrom);
      found = free < 0 ? -2 : 0;
      if (free >= 0) slot = free, freeFrom = free + 1;
    }
    if (found < 0) return;  // no room: this entry and the later ones are not added
    TBagSlotRec& s = checked_at(Bag, slot);
    const std::int32_t quantity = found == 0 ? 1 : item.Count();
    const std::int32_t count = found == 1 ? s.Count + quantity : quantity;
    if (ObjData_GetClass(item.ItemId) == kEquipmentClass) checkWorn = true;
    if (checkWorn && !wornKnown) {
      for (std::size_t i = 0; i < Bag.size(); ++i)
        if (Bag[i].Worn) wornSlots.push_back(static_cast<int>(i));
      wornKnown = true;
    }
    WriteSlot(s, item, count, checkWorn, slot, wornKnown ? &wornSlots : nullptr);
    if (wornKnown) {
      const auto at = std::lower_bound(wornSlots.begin(), wornSlots.end(), slot);
      const bool listed = at != wornSlots.end() && *at == slot;
      if (s.Worn && !listed) wornSlots.insert(at, slot);
      if (!s.Worn && listed) wornSlots.erase(at);
    }
    if (addWeight) Load = ClampLoad(static_cast<std::int64_t>(Load) + std::int64_t{s.UnitWeight} * quantity);
  }
  WornMarks = {};
}

void Tcs_Role::AddItems(std::uint16_t itemId, std::uint8_t hi, std::uint8_t lo, std::uint8_t flags, int count) {
  BagChanged = true;
  const int mode = ObjData_GetStackMode(itemId);
  const int entries = mode <= 1 ? count : mode == kStackMode ? 1 : 0;
  if (entries > 0) {
    const TItemRec5 piece{itemId, hi, lo, flags};
    AddItemEntries(&piece, 0, entries - 1, false, true);
  }
  RefreshEquipment();
}

void Tcs_Role::TakeItem(std::uint16_t itemId, std::uint8_t hi, std::uint8_t lo, std::uint8_t, int slotNumber) {
  if (slotNumber == 0) return;
  BagChanged = true;
  if (slotNumber >= 1 && slotNumber <= static_cast<int>(Bag.size())) {
    TBagSlotRec& s = Bag[static_cast<std::size_t>(slotNumber - 1)];
    if (s.ItemId == itemId) {
      const std::int32_t q = s.StackMode == kStackMode ? std::min<std::int32_t>(Pack_JoinBytes(hi, lo), s.Count) : 1;
      s.Count -= q;
      if (s.StackMode == kStackMode) Pack_SplitWord(static_cast<std::uint16_t>(s.Count), s.Hi, s.Lo);
      Load = ClampLoad(static_cast<std::int64_t>(Load) - std::int64_t{s.UnitWeight} * q);
    }
  }
  CompactBag();
  RefreshEquipment();
}

namespace {

// The slots of one item (or one piece: item and its two bytes) that held something when a list
// removal began, from the last slot down. Slots emptied on the way are passed over once.
struct TSlotQueue {
  std::vector<int> slots;
  std::size_t head = 0;
  int Front(const std::vector<TBagSlotRec>& bag) {
    while (head < slots.size() && bag[static_cast<std::size_t>(slots[head])].Count <= 0) ++head;
    return head < slots.size() ? slots[head] : -1;
  }
};

struct TRemovalCandidates {
  TSlotQueue unworn;
  TSlotQueue worn;
};

std::uint32_t PieceKey(std::uint16_t itemId, std::uint8_t hi, std::uint8_t lo) {
  return std::uint32_t{itemId} << 16 | std::uint32_t{hi} << 8 | lo;
}

}  // namespace

void Tcs_Role::RemoveItemList(const TItemRec5* list, int highest) {
  // Each entry takes from the last slot of its item (a stack) or of its piece (a single piece),
  // a slot not worn first: looked up by item and by piece instead of a walk over the bag per entry.
  std::unordered_map<std::uint32_t, TRemovalCandidates> byItem, byPiece;
  if (highest >= 0) {
    for (int i = static_cast<int>(Bag.size()) - 1; i >= 0; --i) {
      const TBagSlotRec& s = Bag[static_cast<std::size_t>(i)];
      if (s.Count <= 0) continue;
      TRemovalCandidates& item = byItem[s.ItemId];
      TRemovalCandidates& piece = byPiece[PieceKey(s.ItemId, s.Hi, s.Lo)];
      (s.Worn ? item.worn : item.unworn).slots.push_back(i);
      (s.Worn ? piece.worn : piece.unworn).slots.push_back(i);
    }
  }
  for (int k = 0; k <= highest; ++k) {
    const TItemRec5& item = list[k];
    const bool stack = ObjData_GetStackMode(item.ItemId) == kStackMode;
    auto& table = stack ? byItem : byPiece;
    const auto at = table.find(stack ? item.ItemId : PieceKey(item.ItemId, item.Hi, item.Lo));
    if (at == table.end()) continue;
    int found = at->second.unworn.Front(Bag);
    if (found < 0 && !stack) found = at->second.worn.Front(Bag);  // a stack is never taken from a worn slot
    if (found < 0) continue;
    TBagSlotRec& s = Bag[static_cast<std::size_t>(found)];
    if (s.StackMode == kStackMode) {
      const std::int32_t q = std::min<std::int32_t>(item.Count(), s.Count);
      s.Count -= q;
      Pack_SplitWord(static_cast<std::uint16_t>(s.Count), s.Hi, s.Lo);
      Load = ClampLoad(static_cast<std::int64_t>(Load) - std::int64_t{s.UnitWeight} * q);
    } else {
      s.Count = 0;
      Load = ClampLoad(static_cast<std::int64_t>(Load) - s.UnitWeight);
    }
  }
  CompactBag();
}

void Tcs_Role::TakePieces(std::uint16_t itemId, const std::vector<TItemRec5>& pieces) {
  // Each piece comes from the last slot holding it with its two bytes and its flag byte (worn or
  // not), else from the last unworn slot of the item; the first piece found nowhere ends the list.
  // Looked up by bytes and flags and emptied slots passed over once, the bag compacted at the end.
  const auto exactKey = [](std::uint8_t hi, std::uint8_t lo, std::uint8_t flags) {
    return std::uint32_t{hi} << 16 | std::uint32_t{lo} << 8 | flags;
  };
  std::unordered_map<std::uint32_t, TSlotQueue> byPiece;
  TSlotQueue unworn;
  for (int i = static_cast<int>(Bag.size()) - 1; i >= 0; --i) {
    const TBagSlotRec& s = Bag[static_cast<std::size_t>(i)];
    if (s.ItemId != itemId || s.Count <= 0) continue;
    byPiece[exactKey(s.Hi, s.Lo, s.Flags)].slots.push_back(i);
    if (!s.Worn) unworn.slots.push_back(i);
  }
  bool taken = false;
  for (const TItemRec5& piece : pieces) {
    int slot = -1;
    if (const auto at = byPiece.find(exactKey(piece.Hi, piece.Lo, piece.Flags)); at != byPiece.end())
      slot = at->second.Front(Bag);
    if (slot < 0) slot = unworn.Front(Bag);
    if (slot < 0) break;
    TBagSlotRec& s = Bag[static_cast<std::size_t>(slot)];
    const std::int32_t q = s.StackMode == kStackMode ? std::min<std::int32_t>(Pack_JoinBytes(piece.Hi, piece.Lo), s.Count) : 1;
    s.Count -= q;
    if (s.StackMode == kStackMode) Pack_SplitWord(static_cast<std::uint16_t>(s.Count), s.Hi, s.Lo);
    Load = ClampLoad(static_cast<std::int64_t>(Load) - std::int64_t{s.UnitWeight} * q);
    BagChanged = true;
    taken = true;
  }
  if (!taken) return;
  CompactBag();
  RefreshEquipment();
}

void Tcs_Role::CompactBag() {
  Bag.erase(std::remove_if(Bag.begin(), Bag.end(), [](const TBagSlotRec& s) { return s.Count == 0; }), Bag.end());
  BagCount = static_cast<std::uint16_t>(Bag.size());
}

void Tcs_Role::ClearBag() {
  // An empty bag carries nothing: whatever fills it again adds its own weight (the own record's
  // rebuild sets the record's weights after it).
  Bag.clear();
  BagCount = 0;
  Load = 0;
  WornMarks = {};
}

void Tcs_Role::RebuildBag() {
  ClearBag();
  AddItemList(BagList.data(), kBagListSize - 1, true, false);
}

bool Tcs_Role::IsWornPiece(std::uint16_t itemId, int slot, std::uint8_t hi, std::uint8_t lo, std::uint8_t flags,
                           const std::vector<int>* wornSlots) {
  const TBagSlotRec& me = checked_at(Bag, slot);
  // The earlier worn slots of the item: every earlier slot, or only the listed worn ones.
  const std::size_t earlier = wornSlots ? wornSlots->size() : static_cast<std::size_t>(slot);
  for (std::size_t k = 0; k < earlier; ++k) {
    const int i = wornSlots ? (*wornSlots)[k] : static_cast<int>(k);
    if (i >= slot) break;
    const TBagSlotRec& s = Bag[static_cast<std::size_t>(i)];
    if (s.ItemId != itemId || !s.Worn) continue;
    if (s.UseKind == kAmmunitionPosition && s.StackMode == kStackMode) {
      Equipment[kAmmunitionPosition].Hi = hi;
      Equipment[kAmmunitionPosition].Lo = lo;
      return false;
    }
    if (s.UseKind == kAmmunitionPosition) break;
    return false;
  }
  for (int i = 1; i <= kEquipSlots; ++i) {
    const TItemRec5& e = Equipment[static_cast<std::size_t>(i)];
    if (e.ItemId != itemId) continue;
    if (me.UseKind == kAmmunitionPosition && me.StackMode == kStackMode) {
      Equipment[kAmmunitionPosition].Hi = hi;
      Equipment[kAmmunitionPosition].Lo = lo;
      return true;
    }
    if (e.Hi != hi || e.Lo != lo || e.Flags != flags) continue;
    if (me.UseKind != kAmmunitionPosition) return true;
    if (i < kAmmunitionPosition) {
      // A piece of the positions 7..10 listed in a lower position goes back to the bag.
      if (g_MsgSender) g_MsgSender->SendItemAction(5, 0, i, e);
      return false;
    }
    const int mark = i <= 8 ? 1 : i - 7;
    TItemRec5& m = WornMarks[static_cast<std::size_t>(mark)];
    if (m.ItemId != 0) continue;
    m = TItemRec5{itemId, 0, 0, static_cast<std::uint8_t>(i)};
    return true;
  }
  return false;
}

void Tcs_Role::UpdateWornPiece(int slot, std::uint8_t hi, std::uint8_t lo, std::uint8_t flags) {
  TBagSlotRec& s = Bag[static_cast<std::size_t>(slot)];
  s.Hi = hi;
  s.Lo = lo;
  s.Flags = flags;
  if (s.Class <= 18 && s.Worn) Equipment[8].Hi = hi;
  RefreshEquipment();
}

void Tcs_Role::WearDownPiece(int slot, std::uint16_t itemId, std::uint8_t hi, std::uint8_t lo, std::uint8_t flags) {
  const TBagSlotRec& s = checked_at(Bag, slot);
  if (s.ItemId == itemId && s.Hi == hi + 1) {
    UpdateWornPiece(slot, hi, lo, flags);
    return;
  }
  int found = 0;
  if (hi == 255 || FindItem(itemId, found, 4, static_cast<std::uint8_t>(hi + 1), lo) != 0) return;
  UpdateWornPiece(found, hi, lo, flags);
  if (AutoWork && AutoWork->Step != 0) {
    WorkToolSlot = found;
    if (const Tcs_Man* own = g_ManManager ? g_ManManager->GetOwnMan() : nullptr) Work_Start(own->WorkKind);
  }
}

void Tcs_Role::SetPieceBytes(std::uint16_t itemId, std::uint8_t lo, std::uint8_t flags, std::uint8_t hi, std::uint8_t newHi) {
  int found = 0;
  if (FindItem(itemId, found, 2, hi, lo) != 0) return;
  TBagSlotRec& s = Bag[static_cast<std::size_t>(found)];
  s.Hi = newHi;
  s.Flags = flags;
}

void Tcs_Role::ItemGained(std::string& payload, bool prizeWindowOpen) {
  std::string quantity;
  const TItemEntries entries = ReadItemEntries(payload, &quantity);
  const TItemRec5& item = entries.item;
  // An item that adds no entry (a higher stack mode, a count of 0) still takes the pickup's notice.
  if (entries.count > 0) AddItemEntries(&item, 0, entries.count - 1, false, true);
  bool shown = false;
  const std::string name = ObjData_GetName(item.ItemId);
  if (g_GroundItemManager && g_GroundItemManager->PickupPending) {
    if (g_GameSets) g_GameSets->PlaySound("n30202o");
    PromptLine_Show(kGained + name + quantity);
    g_GroundItemManager->PickupPending = 0;
    shown = true;
  }
  RefreshEquipment();
  if (MapNo == 5010 && (item.ItemId == 10903 || item.ItemId == 10904) && item.Hi == 1) {
    if (g_MsgSender) g_MsgSender->SendChat(2, kFoundIt);
    shown = true;
  }
  // The prize windows name what they give themselves.
  if (prizeWindowOpen) shown = true;
  // A gift pack used before: the item it gave is named.
  if (!shown && GiftPackPending > 0) {
    --GiftPackPending;
    PromptLine_Show(kGained + name + quantity);
  }
}

void Tcs_Role::ItemsConsumed(std::string& payload) {
  const TItemEntries read = ReadItemEntries(payload, nullptr);
  const std::vector<TItemRec5> entries(static_cast<std::size_t>(read.count), read.item);
  if (!entries.empty()) {
    if (entries.front().ItemId == 56606) PromptLine_Show(kLuckCharmUsed);
    if (entries.front().ItemId == 56605) PromptLine_Show(kBlessCharmUsed);
    RemoveItemList(entries.data(), static_cast<int>(entries.size()) - 1);
  }
  RefreshEquipment();
}

void Tcs_Role::SortInventory(int mode) {
  if (mode == 0)
    std::stable_sort(Bag.begin(), Bag.end(), [](const TBagSlotRec& a, const TBagSlotRec& b) { return a.ItemId < b.ItemId; });
  if (mode == 2)
    std::stable_sort(Bag.begin(), Bag.end(), [](const TBagSlotRec& a, const TBagSlotRec& b) { return a.Count < b.Count; });
  RefreshEquipment();
}

}  // namespace qel
