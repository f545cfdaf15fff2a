/*
 * This is the post window: mode 1 sends goods, mode 2 collects them. Items move in the local bag
 * at once, and the lists remember what moved: SendList holds what left the bag, PickedList what
 * came in from Deliveries. Stacks pass through the quantity prompt and ConfirmQuantity; single
 * pieces move directly. OK sends the list to the server, and DeliveryDone or CollectDone then
 * undoes the local move and applies the records the server returned. Closing undoes the move
 * without sending anything.
 */
#include "trade/express_form.h"

#include <algorithm>
#include <string>

#include "charset/cv_code.h"
#include "gamebase/contact_tables.h"
#include "gamebase/game_sets.h"
#include "gamebase/obj_data.h"
#include "gameui/modal_menu_form.h"
#include "net/msg_sender.h"
#include "panels/item_form2.h"
#include "panels/item_image.h"
#include "trade/bank_forms.h"
#include "trade/bank_texts.h"
#include "trade/storage_texts.h"
#include "trade/trade_button.h"
#include "ui/anim_button.h"
#include "ui/combo_form.h"
#include "ui/label.h"
#include "ui/menu_handler.h"
#include "ui/message_form.h"
#include "ui/prompt_line.h"
#include "ui/scroll_button.h"
#include "ui/ui_draw.h"
#include "world/man_own.h"
#include "world/role.h"

namespace qel {
namespace {

// A record is the item id in two bytes, low byte first, then Hi, Lo and Flags.
constexpr int kRecordBytes = 5;
constexpr std::uint8_t kEquipmentClass = '1';

void PostBox(const std::string& text) {
  if (g_MessageForm) g_MessageForm->ShowText(text);
}

bool PostStacks(std::uint16_t id) { return ObjData_GetStackMode(id) == 2; }

// The cabinet's set with kinds 5 and 10 added; unlike the bank's, it lets kind 17 through.
bool PostRefusesKind(int kind) {
  for (int k : {4, 5, 7, 8, 10, 11, 12, 15, 16})
    if (kind == k) return true;
  return false;
}

std::vector<TItemRec5> PostRecords(std::string_view bytes) {
  std::vector<TItemRec5> out;
  // An incomplete record at the end is dropped: 12 bytes give two records and the last two bytes
  // are ignored.
  for (std::size_t at = 0; at + kRecordBytes <= bytes.size(); at += kRecordBytes) {
    // The cast to unsigned matters: a byte of 0x80 or more in a signed char would spoil the id
    // when the two halves are joined.
    const auto b = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[at + i]); };
    out.push_back({static_cast<std::uint16_t>(b(0) | b(1) << 8), b(2), b(3), b(4)});
  }
  return out;
}

std::string PostWire(const std::vector<TItemRec5>& list) {
  std::string out;
  for (const TItemRec5& r : list) out += r.Wire();
  return out;
}

// A stack's count is split over Hi and Lo: 1500 is 0x05DC, so Hi is 5 and Lo is 220. Flags stay 0
// for stacks.
TItemRec5 StackRecord(std::uint16_t id, int count) {
  return {id, static_cast<std::uint8_t>(count >> 8), static_cast<std::uint8_t>(count & 0xFF), 0};
}

// Puts a list entry back into the bag: a stack with its whole count, a piece with its bytes.
void PostReturn(const TItemRec5& r) {
  if (!g_Role || r.ItemId == 0) return;
  g_Role->AddItems(r.ItemId, r.Hi, r.Lo, PostStacks(r.ItemId) ? 0 : r.Flags, 1);
}

// Falls below zero when the role carries more than its maximum, which is why SlotDropped tests for
// zero or less.
int FreeLoad() { return g_Role ? g_Role->MaxLoad - g_Role->Load : 0; }

}  // namespace

// Takes a record out of the bag: a stack its count from the slot holding the item, a piece the
// slot matching its bytes.
void Storage_TakeMatching(const TItemRec5& r) {
  if (!g_Role || r.ItemId == 0) return;
  int slot = -1;
  if (PostStacks(r.ItemId)) {
    // The loop does not stop at the first match, so the last slot holding the item is used. Bag
    // indexes count from 0 while TakeItem gets positions counted from 1, hence slot + 1.
    for (std::size_t i = 0; i < g_Role->Bag.size(); ++i)
      if (g_Role->Bag[i].ItemId == r.ItemId && g_Role->Bag[i].Count > 0) slot = static_cast<int>(i);
    if (slot >= 0) g_Role->TakeItem(r.ItemId, r.Hi, r.Lo, 0, slot + 1);
    return;
  }
  if (g_Role->FindExactPiece(r.ItemId, slot, r.Hi, r.Lo, r.Flags) == 0) g_Role->TakeItem(r.ItemId, r.Hi, r.Lo, r.Flags, slot + 1);
}

Ti_ExpressForm::Ti_ExpressForm() {
  SetBorder(0);
  SetWidth(248);
  SetHeight(436);
  Left = 276;
  Top = 82;
  SetWindowSlot(kWindowSlot);
  backPic_ = Ui_FindPicId("Bk1");
  for (int i = 0; i < kSlots; ++i) {
    auto* s = new TStorageSlot(this);
    // Five slots to a row, 34 apart: slot 7 is column 2 of row 1 and lands at 108, 194.
    s->SetBounds(40 + 34 * (i % 5), 160 + 34 * (i / 5), 32, 32);
    s->Tag = i;
    s->WindowKind = kSlotKindPostSend;
    s->Draggable = 1;
    s->OnDrop = [this](Twb_Image* image, TObject* target) { SlotDropped(image, target); };
    Slots[static_cast<std::size_t>(i)] = s;
  }
  const auto label = [this](int x, int y) {
    auto* l = new Twb_FixedLabel(this);
    l->SetBounds(x, y, 100, 20);
    l->SetTextColor(0xFFFF);
    l->SetBackColor(0);
    l->SetVisible(true);
    return l;
  };
  Value1 = label(113, 53);
  Value2 = label(113, 85);
  const auto button = [this](int mode, int x, int y, int w, int h, const char* pic, int tag) {
    return Trade_MakeButton(this, mode, x, y, w, h, pic, tag);
  };
  UpArrow = button(1, 215, 170, 10, 10, "cb54", 1);
  UpArrow->OnPress = [this](int way) { ScrollList(way); };
  DownArrow = button(1, 215, 340, 10, 10, "cb44", 2);
  DownArrow->OnPress = [this](int way) { ScrollList(way); };
  Thumb = new Twb_ScrollButton(this);
  Thumb->Orientation = 1;
  Thumb->SetPictureId(Ui_FindPicId("312ball01"));
  Thumb->SetBounds(216, kThumbTop, 9, 10);
  Thumb->SetMinPos(kThumbTop);
  Thumb->SetMaxPos(kThumbBottom);
  Thumb->OnMove = [this] { ThumbMoved(); };
  Thumb->SetVisible(false);
  trackPic_ = Ui_FindPicId("lisl");
  SortButton = button(1, 30, 392, 16, 16, "cb92", 1);
  SortButton->SetHint(storage_text::kKindSort);
  SortButton->SetShowHint(true);
  SortButton->OnPress = [this](int) { SortDeliveries(); };
  OkButton = button(1, 54, 390, 56, 30, "btn_yes2", 0);
  OkButton->OnPress = [this](int) { OkClicked(); };
  CloseButton = button(2, 138, 390, 56, 30, "btn_no2", 0);
  CloseButton->OnPress = [this](int) { CloseClicked(); };
  BagListPending = 0;
  SetVisible(false);
}

// Charged per list entry, not per unit: a stack of several hundred costs as much as a single
// piece.
std::int32_t Ti_ExpressForm::EntryFee() { return TaxValues[tax_number::kPost] + kBaseFee; }

void Ti_ExpressForm::SetMode(int mode) {
  Mode = mode;
  headerPic_ = -1;
  simplifiedHeaderPic_ = -1;
  for (TStorageSlot* s : Slots) s->ClearItem();
  // The lists are dropped, not returned. Items still in SendList have to go back through
  // AddPendingItems before the mode is set.
  SendList.clear();
  PickedList.clear();
  if (mode == 1) {
    headerPic_ = Ui_FindPicId("EXp");
    // On a simplified-Chinese system the header's own lettering goes over it.
    if (Locale_IsSimplifiedChinese()) simplifiedHeaderPic_ = Ui_FindPicId("G_EXp");
    // Value1 shows the money left in mode 1 and a caption in mode 2, so each switch must set its
    // place, font size and colour again.
    Value1->SetBounds(113, 53, 100, 20);
    Value1->SetFontSize(0);
    Value1->SetTextColor(0xFFFF);
    Value1->SetCaption("");
  } else {
    backPic_ = Ui_FindPicId("Bk1");
    Value1->SetBounds(52, 60, 144, 30);
    Value1->SetFontSize(2);
    Value1->SetTextColor(2113);
    Value1->SetCaption(storage_text::kCollectCaption);
    Value2->SetCaption("");
  }
  if (g_MsgSender) g_MsgSender->SendItemListQuery(7);
}

int Ti_ExpressForm::SlotIndexOf(const Twb_Image* image) const {
  for (int i = 0; i < kSlots; ++i)
    if (Slots[static_cast<std::size_t>(i)] == image) return i;
  return -1;
}

// Rebuilds the grid from the list of the current mode; slots whose index falls outside the list
// stay empty. In mode 1 the money labels are worked out again as well.
void Ti_ExpressForm::RefreshGrid() {
  for (int i = 0; i < kSlots; ++i) {
    TStorageSlot& s = *Slots[static_cast<std::size_t>(i)];
    s.ClearItem();
    const std::vector<TItemRec5>& list = Mode == 2 ? Deliveries : SendList;
    const int index = ListIndexOfSlot(i);
    if (index < 0 || index >= static_cast<int>(list.size())) continue;
    const TItemRec5& r = list[static_cast<std::size_t>(index)];
    // A stack is shown by its count with its bytes at 0, while a piece keeps its own bytes and
    // counts as 1.
    if (PostStacks(r.ItemId)) s.SetItem(r.ItemId, 0, 0, 0, r.Count());
    else s.SetItem(r.ItemId, r.Hi, r.Lo, r.Flags, 1);
  }
  if (Mode == 1) {
    // With a fee of 60 and three entries the cost is 180, so a role carrying 1000 sees 820 left.
    // The money itself is not changed here.
    const std::int64_t cost = std::int64_t{Fee} * static_cast<std::int64_t>(SendList.size());
    Value1->SetCaption(std::to_string((g_Role ? g_Role->Money : 0) - cost));
    Value2->SetCaption(std::to_string(cost));
  }
}

void Ti_ExpressForm::AddFromBag(int viewIndex) {
  if (Mode != 1 || (g_ModalMenuForm && g_ModalMenuForm->Visible) || SendList.size() >= kSlots) return;
  int position = 0;
  const TBagSlotRec* bagSlot = Storage_ViewSlot(viewIndex, position);
  if (!bagSlot || bagSlot->ItemId == 0 || bagSlot->Count <= 0) return;
  // The entries already listed are paid for first, and the rest must cover one more. With 100
  // carried, a fee of 30 and three entries, 10 are left and the item is refused.
  const std::int64_t left = (g_Role ? g_Role->Money : 0) - std::int64_t{Fee} * static_cast<std::int64_t>(SendList.size());
  if (left < EntryFee()) return PromptLine_Show(bank_text::kNoMoney, 0);
  const std::uint16_t id = bagSlot->ItemId;
  if (PostRefusesKind(ObjData_GetEquipKind(id))) return PostBox(storage_text::kCannotSend);
  if (ObjData_GetStackMode(id) == 1) {
    // The record is copied before TakeItem, because bagSlot points into the bag that TakeItem
    // changes.
    SendList.push_back(bagSlot->Item());
    if (g_Role) g_Role->TakeItem(id, bagSlot->Hi, bagSlot->Lo, bagSlot->Flags, position);
    return RefreshGrid();
  }
  // PendingAction tells ConfirmQuantity which way a stack moves: 1 from the bag to SendList, 2
  // from SendList back to the bag, 3 from Deliveries to the bag.
  PendingAction = 1;
  // The position is kept rather than the pointer, so ConfirmQuantity looks at the bag as it stands
  // when the answer comes.
  PendingPosition = position;
  const int n = std::min(bagSlot->Count, kEntryMost);
  if (!g_ModalMenuForm) return;
  // Filled in before the shortcut below, which confirms a single unit without opening the prompt
  // and still reads the quantity as typed text.
  g_ModalMenuForm->SetInputText(std::to_string(n));
  if (n == 1) return ConfirmQuantity();
  g_ModalMenuForm->Open(storage_text::kAskCount + std::to_string(n) + ")", 5, 0, "");
  // Set again after Open, so the field holds the proposed quantity whatever Open did to it.
  g_ModalMenuForm->SetInputText(std::to_string(n));
  g_ModalMenuForm->BindOk([this](int) { ConfirmQuantity(); });
  g_ModalMenuForm->BindCancel([this](int tag) {
    CancelQuantity();
    if (g_ModalMenuForm) g_ModalMenuForm->Cancel(tag);
  });
}

void Ti_ExpressForm::SlotDropped(Twb_Image* image, TObject* target) {
  const int slot = SlotIndexOf(image);
  // Only a drop on an item image moves anything; for another target, or none, the cast gives null
  // and the item stays in its slot.
  if (slot < 0 || !dynamic_cast<Tk_ItemImage*>(target)) return;
  std::vector<TItemRec5>& list = Mode == 2 ? Deliveries : SendList;
  const int index = ListIndexOfSlot(slot);
  if (index < 0 || index >= static_cast<int>(list.size())) return;
  // A copy, because TakeIntoBag may erase the entry from the list.
  const TItemRec5 r = list[static_cast<std::size_t>(index)];
  const int w = ObjData_GetWeight(r.ItemId);
  if (PostStacks(r.ItemId)) {
    if (FreeLoad() <= 0) return PromptLine_Show(storage_text::kNoLoad, 0);
    PendingAction = Mode == 1 ? 2 : 3;
    Selected = slot;
    const int count = std::min<int>(r.Count(), kEntryMost);
    int n = count;
    // The proposal is what the free load can carry: 50 free at weight 8 gives 6, cut to the
    // stack's count. Weightless items and those of the equipment class are proposed whole.
    if (ObjData_GetClass(r.ItemId) != kEquipmentClass && w > 0) n = FreeLoad() / w;
    n = std::min(n, count);
    if (!g_ModalMenuForm) return;
    g_ModalMenuForm->SetInputText(std::to_string(n));
    if (count == 1) return ConfirmQuantity();
    g_ModalMenuForm->Open(storage_text::kAskCount + std::to_string(n) + ")", 5, 0, "");
    g_ModalMenuForm->SetInputText(std::to_string(n));
    g_ModalMenuForm->BindOk([this](int) { ConfirmQuantity(); });
    g_ModalMenuForm->BindCancel([this](int tag) {
      CancelQuantity();
      if (g_ModalMenuForm) g_ModalMenuForm->Cancel(tag);
    });
    return;
  }
  if (!Storage_BagHasRoom()) return PostBox(bank_text::kTooMany);
  if (w > FreeLoad()) return PostBox(storage_text::kTooHeavy);
  // Only collected items are noted. The note is what OK sends and what CloseClicked uses to take
  // the items out of the bag again.
  if (Mode == 2) PickedList.push_back(r);
  TakeIntoBag(list, index, 1);
  RefreshGrid();
}

void Ti_ExpressForm::ConfirmQuantity() {
  // Read first, since the next line empties the text. Storage_RestorePrompt then comes before the
  // checks, so each early return leaves the prompt restored.
  const int n = Storage_TypedNumber();
  if (g_ModalMenuForm) g_ModalMenuForm->SetInputText("");
  Storage_RestorePrompt();
  if (n < 0) return PostBox(bank_text::kNotNumber);
  // The message spells out 1500 on its own, so a change to kEntryMost has to be made here too.
  if (n < 1 || n > kEntryMost) return PostBox(std::string(storage_text::kOutOfRangeHead) + "1500)");
  if (PendingAction == 1) {
    int position = 0;
    const TBagSlotRec* bagSlot = nullptr;
    if (g_Role && PendingPosition >= 1 && PendingPosition <= static_cast<int>(g_Role->Bag.size())) {
      position = PendingPosition;
      bagSlot = &g_Role->Bag[static_cast<std::size_t>(position - 1)];
    }
    if (!bagSlot || bagSlot->Count <= 0) return;
    int q = n;
    for (const TItemRec5& e : SendList)
      if (e.ItemId == bagSlot->ItemId) q = std::min(q, kEntryMost - e.Count());
    if (q > 0) AddToSendList(position, q);
    return RefreshGrid();
  }
  std::vector<TItemRec5>& list = PendingAction == 2 ? SendList : Deliveries;
  const int index = ListIndexOfSlot(Selected);
  if ((PendingAction != 2 && PendingAction != 3) || index < 0 || index >= static_cast<int>(list.size())) return;
  const TItemRec5 r = list[static_cast<std::size_t>(index)];
  if (!Storage_BagHasRoom()) return PostBox(bank_text::kTooMany);
  if (Storage_BagSlotOverflows(r.ItemId, n)) return PostBox(storage_text::kSlotTooMany);
  // The product is taken in 64 bits, so a large count times a large weight can't overflow.
  if (std::int64_t{n} * ObjData_GetWeight(r.ItemId) > FreeLoad()) return PostBox(storage_text::kTooHeavy);
  int q = n;
  if (PendingAction == 3) {
    // Cut to the delivery's count before JoinPicked, so that PickedList and the bag receive the
    // same quantity. For action 2 TakeIntoBag makes this cut itself.
    q = std::min<int>(q, r.Count());
    JoinPicked(r, q);
  }
  TakeIntoBag(list, index, q);
  RefreshGrid();
}

void Ti_ExpressForm::CancelQuantity() {
  Storage_RestorePrompt();
  RefreshGrid();
}

void Ti_ExpressForm::AddToSendList(int position, int quantity) {
  if (!g_Role || position < 1 || position > static_cast<int>(g_Role->Bag.size())) return;
  // A copy, because the slot is still needed after the list has changed and TakeItem alters the
  // original.
  const TBagSlotRec bagSlot = g_Role->Bag[static_cast<std::size_t>(position - 1)];
  const int q = std::min({quantity, bagSlot.Count, kEntryMost});
  if (q <= 0) return;
  auto same = std::find_if(SendList.begin(), SendList.end(), [&](const TItemRec5& e) { return e.ItemId == bagSlot.ItemId; });
  // The cap limits the entry but not q, which TakeItem removes in full below. Callers must
  // therefore pass no more than the entry has room for, as ConfirmQuantity does.
  if (same != SendList.end()) *same = StackRecord(bagSlot.ItemId, std::min(same->Count() + q, kEntryMost));
  else if (SendList.size() < kSlots) SendList.push_back(StackRecord(bagSlot.ItemId, q));
  else return;
  g_Role->TakeItem(bagSlot.ItemId, static_cast<std::uint8_t>(q >> 8), static_cast<std::uint8_t>(q & 0xFF), 0, position);
}

void Ti_ExpressForm::JoinPicked(const TItemRec5& record, int quantity) {
  if (!PostStacks(record.ItemId)) return PickedList.push_back(record);
  for (TItemRec5& e : PickedList)
    if (e.ItemId == record.ItemId) return void(e = StackRecord(e.ItemId, std::min(e.Count() + quantity, 0xFFFF)));
  PickedList.push_back(StackRecord(record.ItemId, std::min(quantity, kEntryMost)));
}

void Ti_ExpressForm::TakeIntoBag(std::vector<TItemRec5>& list, int index, int quantity) {
  if (index < 0 || index >= static_cast<int>(list.size()) || !g_Role) return;
  const auto at = list.begin() + index;
  // A copy, because erasing the entry would leave a reference to it dangling.
  const TItemRec5 r = *at;
  if (!PostStacks(r.ItemId)) {
    PostReturn(r);
    list.erase(at);
    return;
  }
  const int q = std::min<int>(quantity, r.Count());
  if (q <= 0) return;
  g_Role->AddItems(r.ItemId, static_cast<std::uint8_t>(q >> 8), static_cast<std::uint8_t>(q & 0xFF), 0, 1);
  // Taking 200 from a stack of 500 leaves an entry of 300; taking all 500 removes the entry and
  // moves the later ones up.
  if (r.Count() - q > 0) *at = StackRecord(r.ItemId, r.Count() - q);
  else list.erase(at);
}

void Ti_ExpressForm::OkClicked() {
  if (Mode == 1) {
    if (SendList.empty()) {
      if (g_MenuHandler) g_MenuHandler->QueueHide(this);
      return;
    }
    if (!g_ComboForm) return;
    std::vector<std::string> names;
    if (g_GameSets)
      for (int i = 0; i < ContactTables::Count(*g_GameSets, kContactFriends); ++i)
        names.push_back(ContactTables::Name(*g_GameSets, kContactFriends, i));
    g_ComboForm->ShowPicker(storage_text::kAskReceiver, names);
    // The picker's OK only now leads to SendToReceiver, so nothing is sent before a name is
    // chosen.
    g_ComboForm->OkButton->OnPress = [this](int) { SendToReceiver(); };
    if (g_MenuHandler) g_MenuHandler->SetFocus(g_ComboForm, true);
    return;
  }
  Storage_RestorePrompt();
  SetVisible(false);
  // The picked items are already in the local bag. PickedList is kept after sending because
  // CollectDone needs it to take them out again before applying the server's records.
  if (!PickedList.empty() && g_MsgSender) g_MsgSender->SendDeliveryTake(PostWire(PickedList));
  for (TStorageSlot* s : Slots) s->ClearItem();
}

void Ti_ExpressForm::SendToReceiver() {
  const std::string name = g_ComboForm ? g_ComboForm->GetText() : std::string();
  if (name.empty()) return PostBox(storage_text::kNoReceiverName);
  // Kept beyond the call, because DeliveryDone names the receiver in its message.
  Receiver = name;
  if (!SendList.empty() && g_MsgSender) g_MsgSender->SendDeliverySend(Receiver, PostWire(SendList));
  Storage_RestorePrompt();
  RefreshGrid();
  SetVisible(false);
  if (g_ModalMenuForm) g_ModalMenuForm->SetInputText("");
}

void Ti_ExpressForm::CloseClicked() {
  if (Mode == 1) {
    AddPendingItems();
    if (g_ManOwn) g_ManOwn->RefreshEquipment();
    return;
  }
  // Nothing was confirmed, so what was picked leaves the bag again before the lists are cleared.
  for (const TItemRec5& r : PickedList) Storage_TakeMatching(r);
  for (TStorageSlot* s : Slots) s->ClearItem();
  PickedList.clear();
  Deliveries.clear();
}

void Ti_ExpressForm::AddPendingItems() {
  for (const TItemRec5& r : SendList) PostReturn(r);
  SendList.clear();
  for (TStorageSlot* s : Slots) s->ClearItem();
}

void Ti_ExpressForm::LoadDeliveries(std::string_view records) {
  Deliveries = PostRecords(records);
  // The scroll position and the thumb are reset together, or the thumb would show a place in the
  // former list.
  TopRow = 0;
  Thumb->Top = kThumbTop;
  if (g_ItemForm2) g_ItemForm2->SetVisible(true);
}

void Ti_ExpressForm::DeliveryDone(std::string_view records) {
  const std::vector<TItemRec5> sent = PostRecords(records);
  if (!sent.empty()) PostBox(storage_text::kDeliveredTo + Receiver);
  // Everything listed goes back into the bag first, and then only what the server names is taken
  // out. If A and B were listed and the answer holds A, B stays in the bag; an empty answer leaves
  // both. The order matters, as the items can't be found in the bag before they are returned.
  for (const TItemRec5& r : SendList) PostReturn(r);
  for (const TItemRec5& r : sent) Storage_TakeMatching(r);
  SendList.clear();
  PickedList.clear();
}

void Ti_ExpressForm::CollectDone(std::string_view records) {
  PromptLine_Show(storage_text::kCollected, 0);
  // The local picks come out and the server's records go in, so the answer decides: 100 picked and
  // 60 confirmed leaves 60 more in the bag than before the visit.
  for (const TItemRec5& r : PickedList) Storage_TakeMatching(r);
  for (const TItemRec5& r : PostRecords(records)) PostReturn(r);
  SendList.clear();
  PickedList.clear();
}

void Ti_ExpressForm::ScrollList(int way) {
  const int n = static_cast<int>(Deliveries.size());
  if (n < kVisibleRows) return;
  if (way == 1) TopRow = std::max(0, TopRow - 1);
  if (way == 2) TopRow = std::min(n - kVisibleRows, TopRow + 1);
  // The thumb's place is TopRow's share of the rows that can scroll: with ten rows more than fit,
  // TopRow 5 puts it halfway. Multiplying first keeps the whole-number division from losing the
  // fraction, and the test avoids dividing by zero when all rows just fit.
  Thumb->Top = n > kVisibleRows ? kThumbTop + TopRow * (kThumbBottom - kThumbTop) / (n - kVisibleRows) : kThumbTop;
}

void Ti_ExpressForm::ThumbMoved() {
  const int n = static_cast<int>(Deliveries.size());
  if (n <= kVisibleRows) return;
  // The reverse of ScrollList's sum: a thumb halfway down with ten extra rows gives TopRow 5.
  // Fractions are cut off, and the clamp keeps the result within the list.
  TopRow = std::clamp((n - kVisibleRows) * (Thumb->Top - kThumbTop) / (kThumbBottom - kThumbTop), 0, n - kVisibleRows);
}

// A selection sort by item id, for the collecting list alone. Entries with equal ids may change
// places, since each swap moves the displaced entry further back. Update rebuilds the grid, so no
// refresh is needed here.
void Ti_ExpressForm::SortDeliveries() {
  if (Mode == 1) return;
  for (std::size_t i = 0; i + 1 < Deliveries.size(); ++i) {
    std::size_t low = i;
    for (std::size_t j = i + 1; j < Deliveries.size(); ++j)
      if (Deliveries[j].ItemId < Deliveries[low].ItemId) low = j;
    std::swap(Deliveries[i], Deliveries[low]);
  }
}

void Ti_ExpressForm::Draw() {
  Ui_DrawPic(backPic_, Left, Top, true, 31);
  if (Mode == 1) {
    Ui_DrawPic(headerPic_, Left + 36, Top + 51, true, 31);
    if (simplifiedHeaderPic_ != -1) Ui_DrawPic(simplifiedHeaderPic_, Left + 36, Top + 51, true, 31);
  }
  if (Mode == 2) {
    // The track is drawn in two pieces: the first is 55 high, so the second begins at 180 + 55 =
    // 235.
    Ui_DrawPicRect(trackPic_, Left + 215, Top + 180, Twb_Rect{0, 0, 10, 55}, true, 31);
    Ui_DrawPicRect(trackPic_, Left + 215, Top + 235, Twb_Rect{0, 10, 10, 115}, true, 31);
  }
}

void Ti_ExpressForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) {
    // shown_ remembers that the form was visible in the pass before, so a receiver picker left
    // open is hidden once and one opened later by other code is left alone.
    if (shown_ && g_ComboForm && g_ComboForm->Visible) handler.QueueHide(g_ComboForm);
    shown_ = false;
    Fee = 0;
    TopRow = 0;
    Thumb->Top = kThumbTop;
    return;
  }
  shown_ = true;
  // The form counts as shown but is neither drawn nor given input until BagListPending is back at
  // 0.
  if (BagListPending != 0) return;
  if (g_ItemForm2 && !g_ItemForm2->Visible) g_ItemForm2->SetVisible(true);
  SortButton->SetVisible(Mode == 2);
  UpArrow->SetVisible(Mode == 2);
  DownArrow->SetVisible(Mode == 2);
  Thumb->SetVisible(Mode == 2);
  // The slots' kind follows the mode, because the same grid serves sending and collecting.
  for (TStorageSlot* s : Slots) s->WindowKind = Mode == 1 ? kSlotKindPostSend : kSlotKindPostCollect;
  RefreshGrid();
  Draw();
  if (MouseInside(handler)) handler.UnderMouse = this;
  UpdateChildren(handler);
}

}  // namespace qel
