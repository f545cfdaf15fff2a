// The bag window's ways of getting rid of or combining items: dropping on the ground, deleting
// the selected item, and merging the use counts of two items of one accumulation group.
#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "common/big5_text.h"
#include "gamebase/obj_data.h"
#include "gameui/modal_menu_form.h"
#include "nation/nation_tables.h"
#include "net/msg_sender.h"
#include "panels/item_form2.h"
#include "ui/menu_handler.h"
#include "ui/ok_cancel_form.h"
#include "ui/prompt_line.h"
#include "ui/text_input_form.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/man_own.h"
#include "world/own_work.h"
#include "world/role.h"

namespace qel {
namespace {

// 此地不可丟棄物品 / 無法丟棄物品 / 此物不能丟棄
constexpr const char* kNoDropHere = "\xA6\xB9\xA6" "a\xA4\xA3\xA5i\xA5\xE1\xB1\xF3\xAA\xAB\xAB~";
// The drop and delete paths show the texts below through PromptLine_Show, and each showing ends
// that request with nothing sent.
constexpr const char* kCannotDrop = "\xB5L\xAAk\xA5\xE1\xB1\xF3\xAA\xAB\xAB~";
constexpr const char* kNeverDropped = "\xA6\xB9\xAA\xAB\xA4\xA3\xAF\xE0\xA5\xE1\xB1\xF3";
// 隱身狀態下無法丟棄物品 / 此城不可丟棄物品
constexpr const char* kHiddenNoDrop =
    "\xC1\xF4\xA8\xAD\xAA\xAC\xBA\x41\xA4\x55\xB5\x4C\xAA\x6B\xA5\xE1\xB1\xF3\xAA\xAB\xAB\x7E";
constexpr const char* kCityNoDrop = "\xA6\xB9\xAB\xB0\xA4\xA3\xA5\x69\xA5\xE1\xB1\xF3\xAA\xAB\xAB\x7E";
// The city law switch that allows dropping items in the city's open areas; 2 forbids it.
constexpr int kDropLawSwitch = 8;
// 此物品不能丟棄 / 此物品不能刪除 / 此物品剩餘天數為0天時,才能刪除
constexpr const char* kTimedNoDrop = "\xA6\xB9\xAA\xAB\xAB~\xA4\xA3\xAF\xE0\xA5\xE1\xB1\xF3";
constexpr const char* kTimedNoDelete = "\xA6\xB9\xAA\xAB\xAB~\xA4\xA3\xAF\xE0\xA7R\xB0\xA3";
constexpr const char* kTimedDaysLeft =
    "\xA6\xB9\xAA\xAB\xAB~\xB3\xD1\xBEl\xA4\xD1\xBC\xC6\xAC\xB0" "0\xA4\xD1\xAE\xC9,\xA4~\xAF\xE0\xA7R\xB0\xA3";
// The range is left open at the end: DropOrDeleteItem appends the stack's count, so a stack of 20
// asks for 1~20.
constexpr const char* kQuantityPrompt = "\xBC\xC6\xB6q:1~";                                        // 數量:1~
constexpr const char* kInUse = "\xA8\xCF\xA5\xCE\xA4\xA4\xB5L\xAAk\xA5\xE1\xB1\xF3";              // 使用中無法丟棄
// The literal is split after the first byte because a hex escape takes in every hex digit that
// follows, and the next character is an A.
constexpr const char* kSureDelete = "\xA7" "A\xBDT\xA9w\xADn\xA7R\xB0\xA3";                       // 你確定要刪除
constexpr const char* kPieces = "\xAD\xD3";                                                         // 個
constexpr const char* kCannotMerge = "\xA6\xB9\xAA\xAB\xAB~\xB5L\xAAk\xB2\xD6\xBFn";               // 此物品無法累積
// 累加數目大於其中一樣最大數量
constexpr const char* kMergeTooMany =
    "\xB2\xD6\xA5[\xBC\xC6\xA5\xD8\xA4j\xA9\xF3\xA8\xE4\xA4\xA4\xA4@\xBC\xCB\xB3\xCC\xA4j\xBC\xC6\xB6q";
// The closing "<" is matched by the ">" that AskAccumulate adds after the item name.
constexpr const char* kMergeQuestion = "\xACO\xA7_\xADn\xA6X\xA8\xD6\xB3o\xA4G\xBC\xCB_<";  // 是否要合併這二樣_<
constexpr const char* kMergeCaption = "\xB8\xCB\xB3\xC6\xC4\xE6\xB2\xD6\xBFn\xA6\xB8\xBC\xC6\xA5\x5C\xAF\xE0";  // 裝備欄累積次數功能

// DropOrDeleteItem acts on modes 0 and 2 only; 27 is the mode AskAccumulate hands to the modal
// menu.
constexpr int kDropMode = 0;
constexpr int kDeleteMode = 2;
constexpr int kMergeMode = 27;
constexpr std::uint16_t kPackItem = 65002;

// The accumulation groups: items of one group may merge their use counts.
struct AccumulationPair {
  std::uint16_t itemId;
  std::uint8_t group;
};
// The array size must equal the number of rows: a missing row would leave a zero entry, and an
// extra one would not compile.
constexpr std::array<AccumulationPair, 98> kAccumulationGroups{{
    {65008, 1}, {65009, 1}, {65010, 1}, {65011, 1}, {65103, 1}, {65104, 1}, {65105, 1}, {65106, 1}, {65235, 1},
    {65012, 2}, {65013, 2}, {65014, 2}, {65015, 2}, {65107, 2}, {65108, 2}, {65109, 2}, {65110, 2}, {65236, 2},
    {65020, 3}, {65021, 3}, {65022, 3}, {65023, 3}, {65112, 3}, {65113, 3}, {65114, 3}, {65115, 3}, {65237, 3},
    {65016, 4}, {65017, 4}, {65018, 4}, {65019, 4}, {65111, 4}, {65238, 4},
    {65036, 5}, {65037, 5}, {65038, 5}, {65039, 5}, {65123, 5}, {65239, 5},
    {65061, 6}, {65062, 6}, {65063, 6}, {65064, 6}, {65065, 6}, {65066, 6}, {65127, 6}, {65240, 6},
    {65074, 7}, {65075, 7}, {65076, 7}, {65077, 7}, {65078, 7}, {65079, 7}, {65080, 7}, {65128, 7}, {65241, 7},
    {65085, 8}, {65086, 8}, {65087, 8}, {65088, 8}, {65089, 8}, {65129, 8}, {65130, 8}, {65131, 8}, {65242, 8},
    {65040, 9}, {65041, 9}, {65042, 9}, {65043, 9}, {65243, 9},
    {65146, 10}, {65147, 10}, {65148, 10}, {65149, 10}, {65150, 10}, {65151, 10}, {65152, 10}, {65153, 10},
    {65244, 10},
    {65031, 11}, {65032, 11}, {65033, 11}, {65034, 11}, {65035, 11}, {65120, 11}, {65121, 11}, {65122, 11},
    {65245, 11},
    {65172, 12}, {65173, 12}, {65174, 12}, {65175, 12}, {65176, 12}, {65177, 12}, {65178, 12}, {65179, 12},
    {65180, 12}, {65246, 12}}};

// Returns 0 for an item outside the table. Two such items would compare as equal, so a caller has
// to rule out 0 before it compares groups.
int AccumulationGroup(std::uint16_t itemId) {
  for (const AccumulationPair& pair : kAccumulationGroups)
    if (pair.itemId == itemId) return pair.group;
  return 0;
}

// The view entry and its bag slot; both null when the view index names no item.
std::pair<const TBagViewEntry*, const TBagSlotRec*> ViewItem(int view) {
  // The two pointers are null together, so callers test the slot alone before they use either. The
  // count callbacks pass -1 when no view is pending, which must also end up as null.
  if (!g_ManOwn || !g_Role) return {nullptr, nullptr};
  const TBagViewEntry* entry = g_ManOwn->ViewEntry(view);
  const TBagSlotRec* slot = entry && entry->ItemId != 0 ? g_Role->BagSlot(entry->Position) : nullptr;
  if (!slot || slot->ItemId == 0) return {nullptr, nullptr};
  return {entry, slot};
}

bool IsTimed(const TBagSlotRec& slot) { return slot.EquipKind == 15 || slot.EquipKind == 16; }
// In such a slot Count is the quantity, and a request for it carries an amount in Hi and Lo
// instead of the slot's own two bytes.
bool IsStack(const TBagSlotRec& slot) { return slot.StackMode == 2; }

// Both ends of the id range belong to it, so 65248 and 65254 are refused as well as the seven
// single ids.
bool NeverDropped(std::uint16_t id) {
  static constexpr std::array<std::uint16_t, 7> kSingles{19603, 19604, 20603, 20604, 21603, 21604, 56402};
  return (id >= 65248 && id <= 65254) || std::find(kSingles.begin(), kSingles.end(), id) != kSingles.end();
}

// Splits the amount into a high and a low byte: 300 becomes 1 and 44. Anything above 65535 would
// lose its upper bits, so callers first check n against the slot's count.
TItemRec5 QuantityRecord(std::uint16_t id, int n, std::uint8_t flags) {
  return {id, static_cast<std::uint8_t>(n >> 8 & 0xFF), static_cast<std::uint8_t>(n & 0xFF), flags};
}

// One 6-byte entry of the merge payload: item id, the three item bytes, the 0-based bag index.
std::string MergeEntry(const TBagSlotRec& slot, int position) {
  std::string entry = slot.Item().Wire();
  // Bag positions count from 1 here while the payload counts from 0, so position 1 is written as
  // byte 0.
  entry.push_back(static_cast<char>(position - 1));
  return entry;
}

}  // namespace

// Runs the refusals that depend on the place and the player's state, then leaves the item's own
// rules to DropOrDeleteItem, which looks the view up again. The first refusal that applies decides
// which line the player sees.
void Tk_ItemForm2::DropOnGround(int view) {
  const auto [entry, slot] = ViewItem(view);
  if (!slot || !g_Role) return;
  const TMapNumber map = g_Role->MapNo;
  if (g_OwnWork.Special.Kind == 8) return PromptLine_Show(kHiddenNoDrop);
  if (map == 5155) return PromptLine_Show(kNoDropHere);
  if (!Ui_CanOpenWindow(38)) return PromptLine_Show(kCannotDrop);
  const Tcs_Man* ownMan = g_ManManager ? g_ManManager->GetOwnMan() : nullptr;
  // A missing own figure or one that is working ends the request silently, unlike the other
  // refusals.
  if (!ownMan || ownMan->IsWorking) return;
  const int city = MapCity(map);
  const int sub = MapSubScene(map);
  // There is no lower bound on the city here, so a city number of 0 with one of these sub-scenes
  // is refused too; the law test below applies to cities 1 to 44 only.
  if ((city <= 44 && ((sub >= 32 && sub <= 37) || sub == 40 || sub == 47)) || map == 4640)
    return PromptLine_Show(kCannotDrop);
  // The law counts only in the listed sub-scenes: with the switch at 2, city 10 refuses a drop in
  // sub-scene 22 but lets one through in sub-scene 24.
  if (CityActivityFlags[kDropLawSwitch] == 2 && city >= 1 && city <= 44 &&
      (sub == 0 || sub == 22 || sub == 23 || sub == 48 || sub == 72 || sub == 73))
    return PromptLine_Show(kCityNoDrop);
  if (NeverDropped(slot->ItemId)) return PromptLine_Show(kNeverDropped);
  DropOrDeleteItem(view, kDropMode);
}

// A stack of two or more goes through a quantity prompt and finishes in the count callbacks.
// Anything else is copied to PendingItem, then sent at once for a drop or after a confirmation for
// a delete.
void Tk_ItemForm2::DropOrDeleteItem(int view, int mode) {
  const auto [entry, slot] = ViewItem(view);
  if (!slot) return;
  if (IsTimed(*slot)) {
    if (mode == kDropMode) return PromptLine_Show(kTimedNoDrop);
    // A timed stack is refused while it holds two or more. A single timed item gets past the next
    // test only when its Hi byte, the days left, is 0.
    if (mode == kDeleteMode && IsStack(*slot) && slot->Count >= 2) return PromptLine_Show(kTimedNoDelete);
    if (mode == kDeleteMode && slot->Hi != 0) return PromptLine_Show(kTimedDaysLeft);
  }
  if (mode != kDropMode && mode != kDeleteMode) return;
  if (IsStack(*slot) && slot->Count >= 2) {
    // Pending is one byte and 255 in it means no view, so 254 is the highest view that can be
    // remembered.
    if (!g_TextInputForm || view > 254) return;
    Pending = static_cast<std::uint8_t>(view);
    const std::string prompt = kQuantityPrompt + std::to_string(slot->Count);
    // Only the drop prompt starts with the full count filled in. The delete prompt turns a cancel
    // into -1, which OnDeleteCount rejects with the other numbers below 1.
    if (mode == kDropMode)
      g_TextInputForm->AskNumberPreset(slot->Count, prompt, [this](bool ok, int n) { OnDropCount(ok, n); });
    else
      g_TextInputForm->AskNumber(prompt, [this](bool ok, int n) { OnDeleteCount(ok ? n : -1); });
    return;
  }
  PendingItem.ItemId = slot->ItemId;
  if (slot->ItemId == kPackItem && g_Role) {
    // Counts the slots holding this item, the selected one included, so a result of 1 means that
    // it is the only one.
    const int carried = static_cast<int>(std::count_if(g_Role->Bag.begin(), g_Role->Bag.end(), [](const TBagSlotRec& s) {
      return s.ItemId == kPackItem && s.Count > 0;
    }));
    // With a maximum load of 500 and 420 carried, 80 is left: the only pack is refused, while one
    // of two may go. The rule holds for dropping and deleting alike.
    if (g_Role->MaxLoad - g_Role->Load < 100 && carried < 2) return PromptLine_Show(kInUse);
  }
  // A stack of one sends the amount 1 in the layout of QuantityRecord; any other item sends its
  // own two bytes unchanged.
  PendingItem.Hi = IsStack(*slot) ? 0 : slot->Hi;
  PendingItem.Lo = IsStack(*slot) ? 1 : slot->Lo;
  PendingItem.Flags = slot->Flags;
  if (mode == kDropMode) {
    // Action 3 is the drop and action 6, used by the delete callbacks, the deletion.
    if (g_MsgSender) g_MsgSender->SendItemAction(3, entry->Position, 0, PendingItem);
    PendingItem.ItemId = 0;
    return;
  }
  if (!g_OKCancelForm) return;
  std::string name = slot->Name;
  // Big5 characters may take two bytes, so the cut length is worked out from the text instead of
  // being a plain 26.
  name.resize(Big5_FitLength(name, 26));
  g_OKCancelForm->Ask(entry->Position, kSureDelete + name, [this](bool yes, int tag) { OnDeleteConfirmed(yes, tag); });
}

// The tag is the bag position that was given to Ask. Either answer clears the selection and the
// pending id, so a later call finds nothing to delete.
void Tk_ItemForm2::OnDeleteConfirmed(bool yes, int tag) {
  if (yes && PendingItem.ItemId != 0 && g_MsgSender) g_MsgSender->SendItemAction(6, tag, 0, PendingItem);
  ClearSelection();
  PendingItem.ItemId = 0;
}

// Looks the item up again, because the bag may have changed while the prompt was open, and checks
// the number against the present count. A cancel with a valid number sends nothing but still
// releases Pending.
void Tk_ItemForm2::OnDropCount(bool ok, int n) {
  const auto [entry, slot] = ViewItem(Pending == 255 ? -1 : Pending);
  if (!slot || n <= 0 || n > slot->Count) return;
  if (ok && g_MsgSender) g_MsgSender->SendItemAction(3, entry->Position, 0, QuantityRecord(entry->ItemId, n, slot->Flags));
  Pending = 255;
}

void Tk_ItemForm2::OnDeleteCount(int n) {
  const auto [entry, slot] = ViewItem(Pending == 255 ? -1 : Pending);
  if (!slot || n <= 0 || n > slot->Count || !g_OKCancelForm) return;
  // The amount travels as the dialog's tag and comes back as the callback's count; Pending stays
  // set so that the callback can find the slot.
  g_OKCancelForm->Ask(n, kSureDelete + std::to_string(n) + kPieces + ObjData_GetName(slot->ItemId),
                      [this](bool yes, int count) { OnDeleteCountConfirmed(yes, count); });
}

// The count is checked once more, since the stack may have shrunk while the confirmation was open.
void Tk_ItemForm2::OnDeleteCountConfirmed(bool yes, int n) {
  const auto [entry, slot] = ViewItem(Pending == 255 ? -1 : Pending);
  if (!slot || n < 0 || n > slot->Count) return;
  if (yes && g_MsgSender) g_MsgSender->SendItemAction(6, entry->Position, 0, QuantityRecord(slot->ItemId, n, slot->Flags));
  ClearSelection();
}

// Nothing is sent here. The payload and both views are stored in the form, and the modal menu then
// puts the question.
void Tk_ItemForm2::AskAccumulate(int source, int target) {
  const auto [sourceEntry, sourceSlot] = ViewItem(source);
  const auto [targetEntry, targetSlot] = ViewItem(target);
  if (!sourceSlot || !targetSlot) return;
  const int group = AccumulationGroup(sourceSlot->ItemId);
  if (group == 0 || group != AccumulationGroup(targetSlot->ItemId)) return PromptLine_Show(kCannotMerge);
  const std::string sourcePart = MergeEntry(*sourceSlot, sourceEntry->Position);
  const std::string targetPart = MergeEntry(*targetSlot, targetEntry->Position);
  const int larger = std::max(sourceSlot->Lo, targetSlot->Lo);
  // The summed Hi bytes may reach the larger Lo but not pass it: 3 of 5 with 4 of 10 gives 7 and
  // is accepted, while 5 of 5 with 6 of 10 gives 11 and is refused.
  if (sourceSlot->Hi + targetSlot->Hi > larger) return PromptLine_Show(kMergeTooMany);
  // The entry with the smaller Lo comes first, whichever item was dragged; when both are equal the
  // target leads.
  ItemAddText = sourceSlot->Lo < targetSlot->Lo ? sourcePart + targetPart : targetPart + sourcePart;
  MergeSource = source;
  MergeTarget = target;
  if (g_ModalMenuForm)
    g_ModalMenuForm->Open(kMergeQuestion + ObjData_GetName(sourceSlot->ItemId) + ">", kMergeMode, 0, kMergeCaption);
}

}  // namespace qel
