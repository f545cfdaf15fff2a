// Page 5 of the steed panel: moving items between the bag and the saddlebag.
#include <algorithm>

#include "gamebase/obj_data.h"
#include "net/msg_sender.h"
#include "pets/sr_forms.h"
#include "pets/sr_main_forms.h"
#include "pets/sr_texts.h"
#include "ui/short_msg_form.h"
#include "world/role.h"

namespace qel {

namespace {

// 此物品不可背負 / 玩家身上物品已滿 / 玩家負重不足 / 戰騎欄位已滿 / 戰騎負重不足 / 無選取任何物品 / 存入 / 領出
constexpr const char* kNotCarriable = "\xA6\xB9\xAA\xAB\xAB~\xA4\xA3\xA5i\xADI\xADt";
constexpr const char* kPlayerBagFull = "\xAA\xB1\xAE" "a\xA8\xAD\xA4W\xAA\xAB\xAB~\xA4w\xBA\xA1";
constexpr const char* kPlayerTooHeavy = "\xAA\xB1\xAE" "a\xADt\xAD\xAB\xA4\xA3\xA8\xAC";
constexpr const char* kSlotsFull = "\xBE\xD4\xC3M\xC4\xE6\xA6\xEC\xA4w\xBA\xA1";
constexpr const char* kSteedTooHeavy = "\xBE\xD4\xC3M\xADt\xAD\xAB\xA4\xA3\xA8\xAC";
constexpr const char* kNothingChosen = "\xB5L\xBF\xEF\xA8\xFA\xA5\xF4\xA6\xF3\xAA\xAB\xAB~";
constexpr const char* kPutInWord = "\xA6s\xA4J";
constexpr const char* kTakeOutWord = "\xBB\xE2\xA5X";
constexpr int kStack = 2;

void Notice(const char* text, int ms) {
  if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(text, ms, true);
}

bool Carriable(const TBagSlotRec& slot) {
  const int kind = ObjData_GetEquipKind(slot.ItemId);
  const bool kindOk = kind == 1 || kind == 2 || kind == 3 || kind == 9 || kind == 13 || kind == 15 || kind == 16;
  return kindOk && (ObjData_GetStackMode(slot.ItemId) == kStack || slot.Hi != 0);
}

bool Hidden(const TBagSlotRec& slot) { return slot.ItemId >= 62001 && slot.ItemId <= 62023; }

TItemRec5 Entry(std::uint16_t id, std::uint16_t amount, std::uint8_t hi, std::uint8_t lo, std::uint8_t flags) {
  if (ObjData_GetStackMode(id) == kStack)
    return {id, static_cast<std::uint8_t>(amount >> 8), static_cast<std::uint8_t>(amount & 0xFF), flags};
  return {id, hi, lo, flags};
}

}  // namespace

void Tmo_SRMainForm05::Open() {
  Selected.fill(0);
  Chosen.fill(0);
  SlotSelected.fill(0);
  SlotAmount.fill(0);
  TopRow = 0;
  SteedSaddlebag.Waiting = false;
}

std::vector<int> Tmo_SRMainForm05::ShownPositions() const {
  std::vector<int> shown;
  if (!g_Role) return shown;
  const int used = std::min<int>(g_Role->BagCount, static_cast<int>(g_Role->Bag.size()));
  int skip = TopRow * 5;
  for (int p = 0; p < std::min(used, kBagSlots) && static_cast<int>(shown.size()) < kShown; ++p) {
    const TBagSlotRec& s = g_Role->Bag[static_cast<std::size_t>(p)];
    if (s.Count <= 0 || s.Worn || Hidden(s)) continue;
    if (skip > 0) {
      --skip;
      continue;
    }
    shown.push_back(p);
  }
  return shown;
}

std::vector<std::string> Tmo_SRMainForm05::Lines() const {
  std::vector<std::string> lines;
  if (!g_Role) return lines;
  const TSaddlebag& bag = SteedSaddlebag;
  lines.push_back(std::to_string(g_Role->Load) + " / " + std::to_string(g_Role->MaxLoad) + "   " +
                  std::to_string(bag.Load) + " / " + std::to_string(bag.LoadLimit));
  const std::vector<int> shown = ShownPositions();
  for (int k = 0; k < kShown; ++k) {
    if (k >= static_cast<int>(shown.size())) {
      lines.push_back("");
      continue;
    }
    const int p = shown[static_cast<std::size_t>(k)];
    const TBagSlotRec& s = g_Role->Bag[static_cast<std::size_t>(p)];
    lines.push_back(std::string(Selected[static_cast<std::size_t>(p)] ? "* " : "  ") + ObjData_GetName(s.ItemId) +
                    " x" + std::to_string(s.Count));
  }
  lines.push_back(std::string("[") + kPutInWord + "]");
  for (int k = 0; k < bag.Count; ++k) {
    const TItemRec5& item = bag.Items[static_cast<std::size_t>(k)];
    lines.push_back(std::string(SlotSelected[static_cast<std::size_t>(k)] ? "* " : "  ") + ObjData_GetName(item.ItemId));
  }
  lines.push_back(std::string("[") + kTakeOutWord + "]");
  return lines;
}

bool Tmo_SRMainForm05::LineClick(int line) {
  const int putIn = 1 + kShown;
  const int takeOut = putIn + 1 + SteedSaddlebag.Count;
  if (line >= 1 && line < putIn) {
    const std::vector<int> shown = ShownPositions();
    if (line - 1 < static_cast<int>(shown.size())) ToggleBagItem(shown[static_cast<std::size_t>(line - 1)]);
  } else if (line == putIn) {
    Transfer(2);
  } else if (line > putIn && line < takeOut) {
    ToggleSlot(line - putIn - 1);
  } else if (line == takeOut) {
    Transfer(1);
  } else {
    return false;
  }
  return true;
}

void Tmo_SRMainForm05::ToggleBagItem(int position) {
  if (!g_Role || position < 0 || position >= kBagSlots || position >= static_cast<int>(g_Role->Bag.size())) return;
  const TBagSlotRec& s = g_Role->Bag[static_cast<std::size_t>(position)];
  if (s.Count <= 0) return;
  if (!Carriable(s)) return Notice(kNotCarriable, 5000);
  const auto p = static_cast<std::size_t>(position);
  Selected[p] = Selected[p] ? 0 : 1;
  Chosen[p] = Selected[p] ? static_cast<std::uint16_t>(std::min<std::int32_t>(s.Count, 0xFFFF)) : 0;
}

void Tmo_SRMainForm05::ToggleSlot(int slot) {
  const TSaddlebag& bag = SteedSaddlebag;
  if (slot < 0 || slot >= bag.Count || slot >= bag.UsableSlots) return;
  const TItemRec5& item = bag.Items[static_cast<std::size_t>(slot)];
  if (item.ItemId == 0) return;
  const auto k = static_cast<std::size_t>(slot);
  SlotSelected[k] = SlotSelected[k] ? 0 : 1;
  SlotAmount[k] = SlotSelected[k] ? (ObjData_GetStackMode(item.ItemId) == kStack ? item.Count() : 1) : 0;
}

void Tmo_SRMainForm05::Transfer(int direction) {
  TSaddlebag& bag = SteedSaddlebag;
  if (bag.Waiting || !g_Role) return;
  std::vector<TItemRec5> entries;
  std::int64_t weight = 0;
  int newPlaces = 0;
  bool any = false;
  if (direction == 1) {
    const int freeBag = std::max(0, static_cast<int>(g_Role->BagCapacity) - static_cast<int>(g_Role->BagCount));
    for (int k = 0; k < bag.Count; ++k) {
      if (!SlotSelected[static_cast<std::size_t>(k)]) continue;
      any = true;
      const TItemRec5& item = bag.Items[static_cast<std::size_t>(k)];
      const std::uint16_t amount = SlotAmount[static_cast<std::size_t>(k)];
      weight += std::int64_t{ObjData_GetWeight(item.ItemId)} * amount;
      const bool stack = ObjData_GetStackMode(item.ItemId) == kStack;
      const bool held = stack && std::any_of(g_Role->Bag.begin(), g_Role->Bag.end(), [&](const TBagSlotRec& s) {
                          return s.ItemId == item.ItemId && s.Count > 0;
                        });
      if (!held) {
        if (newPlaces >= freeBag) continue;
        ++newPlaces;
      }
      entries.push_back(Entry(item.ItemId, amount, item.Hi, item.Lo, item.Flags));
    }
    if (!any) return Notice(kNothingChosen, 5000);
    if (entries.empty()) return Notice(kPlayerBagFull, 3000);
    if (std::int64_t{g_Role->MaxLoad} - g_Role->Load < weight) return Notice(kPlayerTooHeavy, 3000);
  } else {
    for (int p = 0; p < kBagSlots && p < static_cast<int>(g_Role->Bag.size()); ++p) {
      if (!Selected[static_cast<std::size_t>(p)]) continue;
      any = true;
      const TBagSlotRec& s = g_Role->Bag[static_cast<std::size_t>(p)];
      const std::uint16_t amount = Chosen[static_cast<std::size_t>(p)];
      weight += std::int64_t{amount} * s.UnitWeight;
      const bool stack = ObjData_GetStackMode(s.ItemId) == kStack;
      const bool held = stack && std::any_of(bag.Items.begin(), bag.Items.begin() + bag.Count,
                                             [&](const TItemRec5& i) { return i.ItemId == s.ItemId; });
      if (!held) {
        if (newPlaces >= bag.Free) continue;
        ++newPlaces;
      }
      entries.push_back(Entry(s.ItemId, amount, s.Hi, s.Lo, s.Flags));
    }
    if (!any) return Notice(kNothingChosen, 5000);
    if (entries.empty()) return Notice(kSlotsFull, 3000);
    if (std::int64_t{bag.LoadLimit} - bag.Load < weight) return Notice(kSteedTooHeavy, 3000);
  }
  bag.Waiting = true;
  if (g_MsgSender) g_MsgSender->SendWarMountItem(direction == 1 ? 3 : 2, entries);
}

}  // namespace qel
