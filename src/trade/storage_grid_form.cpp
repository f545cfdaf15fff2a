/*
 * Drives a storage window with two working modes: mode 1 collects bag items in a grid for deposit,
 * mode 2 lists stored records for taking out. Items leave the bag as soon as they enter the grid,
 * so each way out must either have the store confirmed or give them back through Refill.
 * Quantities pass through one shared prompt: Selected and PendingAction are set first, and
 * ConfirmQuantity acts on them. Busy blocks further takes while one is under way. Derived windows
 * supply the sending, the admission rules and the greeting through the hooks called here.
 */
#include "trade/storage_grid_form.h"

#include <algorithm>
#include <string>

#include "events/event_manager.h"
#include "gamebase/item_rules.h"
#include "gamebase/obj_data.h"
#include "gameui/bank_item_form.h"
#include "gameui/modal_menu_form.h"
#include "net/msg_sender.h"
#include "panels/item_form2.h"
#include "panels/item_image.h"
#include "trade/bank_texts.h"
#include "trade/storage_texts.h"
#include "trade/trade_button.h"
#include "trade/stored_list.h"
#include "trade/transfer_texts.h"
#include "ui/anim_button.h"
#include "ui/label.h"
#include "ui/menu_handler.h"
#include "ui/message_form.h"
#include "ui/prompt_line.h"
#include "ui/scroll_button.h"
#include "ui/static_text.h"
#include "ui/ui_draw.h"
#include "world/man_own.h"
#include "world/role.h"

namespace qel {
namespace {

constexpr int kGridWidth = 248, kGridHeight = 436;
// Bytes per stored record: the item id with its low byte first, then three bytes that hold either
// an item's state or, for stacking items, the count.
constexpr int kRecord = 5;
constexpr std::uint8_t kStorageGridEquipmentClass = '1';
constexpr int kStackMode = 2;

void GridBox(const std::string& text) {
  if (g_MessageForm) g_MessageForm->ShowText(text);
}

bool Stacks(std::uint16_t id) { return ObjData_GetStackMode(id) == kStackMode; }

// For an item that does not stack the bytes behind Count() hold its state, so it counts as one
// piece.
std::uint16_t RecordCountOf(const TItemRec5& r) { return Stacks(r.ItemId) ? r.Count() : 1; }

// The view must hold at least five bytes. The first two give the id: 44, 1 is 1 * 256 + 44 = 300.
TItemRec5 ReadRecord(std::string_view bytes) {
  const auto b = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
  return {static_cast<std::uint16_t>(b(0) | b(1) << 8), b(2), b(3), b(4)};
}

bool SameRecord(const TItemRec5& a, const TItemRec5& b) {
  return a.ItemId == b.ItemId && a.Hi == b.Hi && a.Lo == b.Lo && a.Flags == b.Flags;
}

}  // namespace

// Goes from a row of the bag view to the bag position, counted from 1, and on to the slot. The
// position is meaningful only when the result is not null.
TBagSlotRec* Storage_ViewSlot(int viewIndex, int& position) {
  position = 0;
  if (!g_ManOwn || !g_Role || viewIndex < 0 || viewIndex >= g_ManOwn->ViewCount()) return nullptr;
  position = g_ManOwn->InventoryList[static_cast<std::size_t>(viewIndex)].Position;
  if (position < 1 || position > static_cast<int>(g_Role->Bag.size())) return nullptr;
  return &g_Role->Bag[static_cast<std::size_t>(position - 1)];
}

// An emptied slot counts as room even when the bag has reached its capacity.
bool Storage_BagHasRoom() {
  if (!g_Role) return false;
  return std::any_of(g_Role->Bag.begin(), g_Role->Bag.end(), [](const TBagSlotRec& s) { return s.Count <= 0; }) ||
         g_Role->BagCount < g_Role->BagCapacity;
}

// True as soon as one filled slot of this item would pass 3000: 2990 held and 20 added overflow,
// 10 added do not.
bool Storage_BagSlotOverflows(std::uint16_t id, int quantity) {
  if (!g_Role) return false;
  return std::any_of(g_Role->Bag.begin(), g_Role->Bag.end(),
                     [&](const TBagSlotRec& s) { return s.ItemId == id && s.Count > 0 && s.Count + quantity > 3000; });
}

// Returns -1 for empty text and for anything but digits, a sign included. Nine digits at most keep
// the sum within an int.
int Storage_TypedNumber() {
  if (!g_ModalMenuForm) return -1;
  const std::string& text = g_ModalMenuForm->GetInputText();
  if (text.empty() || text.size() > 9) return -1;
  int v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return -1;
    v = v * 10 + (c - '0');
  }
  return v;
}

// AskQuantity binds the shared prompt to this grid; the defaults must come back afterwards, or the
// next user of the prompt would run the grid's handlers.
void Storage_RestorePrompt() {
  if (!g_ModalMenuForm) return;
  g_ModalMenuForm->BindOk([](int tag) { g_ModalMenuForm->DefaultOk(tag); });
  g_ModalMenuForm->BindCancel([](int tag) { g_ModalMenuForm->Cancel(tag); });
}

// A stack goes back as one call with its count split over two bytes: 300 becomes 1 and 44. Another
// item goes back as a single piece with its own state bytes, whatever the count.
void Storage_ReturnRecord(const TItemRec5& record, bool stacks, int count) {
  if (!g_Role || record.ItemId == 0 || count <= 0) return;
  if (stacks)
    g_Role->AddItems(record.ItemId, static_cast<std::uint8_t>(count >> 8), static_cast<std::uint8_t>(count & 0xFF), 0, 1);
  else
    g_Role->AddItems(record.ItemId, record.Hi, record.Lo, record.Flags, 1);
}

TStorageGridForm::TStorageGridForm(int windowSlot, int slotKind) {
  SetBorder(0);
  SetWidth(kGridWidth);
  SetHeight(kGridHeight);
  Left = 276;
  Top = 82;
  SetWindowSlot(windowSlot);
  BagListPending = 0;
  Greeting = new Twb_FixedLabel(this);
  Greeting->SetBounds(30, 45, 192, 20);
  Greeting->SetAlignment(1);
  Greeting->SetTextColor(2113);
  Greeting->SetBackColor(0);
  Greeting->SetVisible(true);
  for (int i = 0; i < kSlots; ++i) {
    auto* s = new TStorageSlot(this);
    // Five slots to a row, 34 pixels apart: slot 7 stands at x 40 + 34 * 2 = 108 and y 160 + 34 =
    // 194.
    s->SetBounds(40 + 34 * (i % 5), 160 + 34 * (i / 5), 32, 32);
    s->Tag = i;
    s->WindowKind = slotKind;
    s->Draggable = 1;
    s->OnDrop = [this](Twb_Image* image, TObject* target) { SlotDropped(image, target); };
    s->SetVisible(false);
    Slots[static_cast<std::size_t>(i)] = s;
  }
  for (int n = 0; n < kRows; ++n) {
    auto* l = new Ti_StaticText(this);
    l->SetBounds(34, 52 + 16 * n, 128, 13);
    l->ClickTag = n;
    l->SetTextColor(0xFFFF);
    l->OnClick = [this](int row) { ClickTakeRow(row); };
    l->OnHover = [this, l](int row) {
      const int index = TopRow + row;
      if (!g_BankItemForm || index < 0 || index >= RecordCount()) return;
      const TItemRec5 r = ContentRecord(index);
      // Only stack mode 1 keeps item state in the three bytes. For a stack they hold the count,
      // which must not be shown as state.
      const bool single = ObjData_GetStackMode(r.ItemId) == 1;
      const Twb_Point p = l->ScreenPos();
      g_BankItemForm->ShowItemInfo(p.x, p.y, r.ItemId, single ? r.Hi : 0, single ? r.Lo : 0, single ? r.Flags : 0);
    };
    l->OnMouseLeave = [] {
      if (g_BankItemForm) g_BankItemForm->HideItemInfo();
    };
    l->SetVisible(false);
    RowLabels[static_cast<std::size_t>(n)] = l;
  }
  OkButton = Trade_MakeButton(this, 2, 54, 390, 56, 28, "btn_yes2", 0);
  OkButton->OnPress = [this](int) { OkClicked(); };
  CloseButton = Trade_MakeButton(this, 2, 138, 390, 56, 28, "btn_no2", 0);
  CloseButton->OnPress = [this](int) { CloseClicked(); };
  UpArrow = Trade_MakeButton(this, 1, 206, 160, 10, 10, "cb54", 1);
  UpArrow->OnPress = [this](int way) { ScrollList(way); };
  DownArrow = Trade_MakeButton(this, 1, 205, 353, 10, 10, "cb44", 2);
  DownArrow->OnPress = [this](int way) { ScrollList(way); };
  Thumb = new Twb_ScrollButton(this);
  Thumb->Orientation = 1;
  Thumb->SetPictureId(Ui_FindPicId("312ball01"));
  Thumb->SetBounds(206, kThumbTop, 9, 10);
  Thumb->SetMinPos(kThumbTop);
  Thumb->SetMaxPos(kThumbBottom);
  Thumb->OnMove = [this] { ThumbMoved(); };
  Thumb->SetVisible(false);
  KindSort = Trade_MakeButton(this, 1, 30, 392, 20, 20, "cb92", 1);
  KindSort->OnPress = [this](int key) { Sort(key); };
  KindSort->SetShowHint(true);
  CountSort = Trade_MakeButton(this, 1, 50, 392, 20, 20, "cb93", 2);
  CountSort->OnPress = [this](int key) { Sort(key); };
  CountSort->SetShowHint(true);
  CountSort->SetHint(storage_text::kCountSortHint);
  SetVisible(false);
}

// An index outside the list gives an empty record, so callers need only test for ItemId 0.
TItemRec5 TStorageGridForm::ContentRecord(int index) const {
  if (index < 0 || index >= RecordCount()) return {};
  return ReadRecord(std::string_view(Content).substr(static_cast<std::size_t>(index) * kRecord, kRecord));
}

// Builds the record in the same form the deposit sends, which is what lets StoreConfirmed find the
// slot again by comparing records. A stack of 300 becomes 1, 44, 0.
TItemRec5 TStorageGridForm::SlotRecord(const Ti_Image& slot) {
  if (ObjData_GetStackMode(slot.ItemId) == 1) {
    return {slot.ItemId, slot.State1, slot.State2, static_cast<std::uint8_t>(slot.Attribute)};
  }
  return {slot.ItemId, static_cast<std::uint8_t>(slot.Count >> 8), static_cast<std::uint8_t>(slot.Count & 0xFF), 0};
}

// In other modes the arrows and the thumb keep the state they had.
void TStorageGridForm::ShowModeControls() {
  OkButton->SetVisible(Mode == 1);
  KindSort->SetVisible(Mode == 2);
  CountSort->SetVisible(Mode == 2);
  if (Mode == 1) {
    UpArrow->SetVisible(false);
    DownArrow->SetVisible(false);
    Thumb->SetVisible(false);
  } else if (Mode == 2) {
    UpArrow->SetVisible(true);
    DownArrow->SetVisible(true);
    Thumb->SetVisible(true);
  }
}

// Switches pictures, button places and greeting, and ends any running take. Mode 1 also asks the
// server for an item list; mode 2 expects Content to be loaded already. Any other mode leaves the
// window without a background. Grid items are not returned here, so Refill has to run first.
void TStorageGridForm::SetMode(int mode) {
  Mode = mode;
  Busy = false;
  ShowModeControls();
  if (mode == 1) {
    backPic_ = Ui_FindPicId("Bk1");
    CloseButton->Left = Width / 2 + 14;
    Greeting->SetCaption(DepositGreeting());
    if (g_MsgSender) g_MsgSender->SendItemListQuery(7);
  } else if (mode == 2) {
    backPic_ = Ui_FindPicId("Bk2");
    UpArrow->SetBounds(205, 53, 10, 10);
    DownArrow->SetBounds(205, 368, 10, 10);
    CloseButton->Left = Width / 2 - 28;
    Greeting->SetCaption("");
  } else {
    backPic_ = -1;
  }
}

void TStorageGridForm::LoadContent(std::string_view records) {
  // An incomplete record at the end is cut off: 13 bytes keep 10.
  Content.assign(records.substr(0, records.size() / kRecord * kRecord));
  Busy = false;
  SortKey = 1;
  // Sorted before the rows are filled. SetMode must in turn come before Refill, which in mode 2
  // lists the records but in mode 1 would return the grid to the bag.
  Sort(1);
  EntryCount = RecordCount();
  TopRow = 0;
  PlaceThumb();
  SetMode(2);
  Refill();
  SetVisible(true);
  if (g_MenuHandler) g_MenuHandler->SetFocus(this, true);
  ShowModeControls();
}

int TStorageGridForm::SlotIndexOf(const Twb_Image* image) const {
  for (int i = 0; i < kSlots; ++i)
    if (Slots[static_cast<std::size_t>(i)] == image) return i;
  return -1;
}

// A stacking item joins the slot that already holds it; otherwise the first free slot is taken.
// Ids 0 and 1 both mean free, and the count is reset so that callers can add to it. Null means the
// grid is full.
Ti_Image* TStorageGridForm::FindSlot(std::uint16_t id, bool stacks) {
  if (stacks)
    for (TStorageSlot* s : Slots)
      if (s->ItemId == id) return s;
  for (TStorageSlot* s : Slots) {
    if (s->ItemId == 0 || s->ItemId == 1) {
      s->Count = 0;
      return s;
    }
  }
  return nullptr;
}

void TStorageGridForm::ClearSlot(int index) {
  if (index >= 0 && index < kSlots) Slots[static_cast<std::size_t>(index)]->ClearItem();
}

// Opens the prompt with the upper limit in its text and binds both buttons to this grid. With
// withInput the limit is also entered as the suggested answer.
void TStorageGridForm::AskQuantity(int most, bool withInput) {
  if (!g_ModalMenuForm) return;
  g_ModalMenuForm->Open(storage_text::kAskCount + std::to_string(most) + ")", 5, 0, "");
  if (withInput) g_ModalMenuForm->SetInputText(std::to_string(most));
  g_ModalMenuForm->BindOk([this](int) { ConfirmQuantity(); });
  g_ModalMenuForm->BindCancel([this](int tag) {
    CancelQuantity();
    if (g_ModalMenuForm) g_ModalMenuForm->Cancel(tag);
  });
}

void TStorageGridForm::AddFromBag(int viewIndex) {
  // Only one quantity can be pending, so a second item is refused while the prompt is open.
  if (g_ModalMenuForm && g_ModalMenuForm->Visible) return;
  int position = 0;
  const TBagSlotRec* bagSlot = Storage_ViewSlot(viewIndex, position);
  if (!bagSlot || bagSlot->ItemId == 0 || bagSlot->Count <= 0) return;
  if (!AdmitsItem()) return;
  const std::uint16_t id = bagSlot->ItemId;
  if (RefusesKind(ObjData_GetEquipKind(id))) return GridBox(RefusalText());
  const bool stacks = Stacks(id);
  Ti_Image* slot = FindSlot(id, stacks);
  if (!slot) return;
  // Must run before SetItem, while the slot's id still differs; an item joining its own stack does
  // not take a new slot.
  if (slot->ItemId != id) SlotTaken();
  // An item with its own state moves at once, one piece and without a prompt.
  if (ObjData_GetStackMode(id) == 1) {
    slot->SetItem(id, bagSlot->Hi, bagSlot->Lo, bagSlot->Flags, static_cast<std::uint16_t>(slot->Count + 1));
    if (g_Role) g_Role->TakeItem(id, bagSlot->Hi, bagSlot->Lo, bagSlot->Flags, position);
    return;
  }
  // Puts the item in the slot before its quantity is known. A count of 0 marks it as provisional,
  // and a refused or cancelled prompt clears such a slot. A stack being added to keeps its count
  // and survives.
  slot->SetItem(id, 0, 0, 0, slot->Count);
  PendingAction = 1;
  Selected = SlotIndexOf(slot);
  pendingPosition_ = position;
  LargestQuantity = std::min(bagSlot->Count, kTypedMost);
  // Filled in even without a prompt: with one piece ConfirmQuantity is called directly and reads
  // its number from this field.
  if (g_ModalMenuForm) g_ModalMenuForm->SetInputText(std::to_string(LargestQuantity));
  if (LargestQuantity >= 2) return AskQuantity(LargestQuantity, true);
  ConfirmQuantity();
}

// Finishes all three pending actions: 1 moves from the bag to the grid, 2 from the grid to the
// bag, and 3 takes from the storage. The number is read before the field is cleared, and the
// prompt's own handlers are restored before any message or early return.
void TStorageGridForm::ConfirmQuantity() {
  const int n = Storage_TypedNumber();
  if (g_ModalMenuForm) g_ModalMenuForm->SetInputText("");
  Storage_RestorePrompt();
  const auto refuse = [this](const char* text) {
    GridBox(text);
    if (Mode == 1 && Selected >= 0 && Selected < kSlots && Slots[static_cast<std::size_t>(Selected)]->Count == 0)
      ClearSlot(Selected);
    Busy = false;
  };
  if (n < 0) return refuse(bank_text::kNotNumber);
  if (n < 1 || n > kTypedMost) return refuse(storage_text::kOutOfRange);
  // Actions 2 and 3 both put items into the bag; only action 1 needs no room there.
  if (PendingAction != 1 && !Storage_BagHasRoom()) {
    GridBox(bank_text::kTooMany);
    Busy = false;
    return;
  }
  if (PendingAction == 1 || PendingAction == 2) {
    if (Selected < 0 || Selected >= kSlots) return;
    Ti_Image& slot = *Slots[static_cast<std::size_t>(Selected)];
    if (PendingAction == 1) {
      // The smallest of the typed number, what the bag slot offered and what the grid slot can
      // still hold. If nothing fits, a slot that was only provisional is cleared.
      const int q = std::min({n, LargestQuantity, kSlotMost - static_cast<int>(slot.Count)});
      if (q <= 0) {
        if (slot.Count == 0) ClearSlot(Selected);
        return;
      }
      slot.SetItem(slot.ItemId, 0, 0, 0, static_cast<std::uint16_t>(slot.Count + q));
      // The bag loses exactly what the slot gained, with the quantity split over the two bytes:
      // 300 is passed as 1 and 44.
      if (g_Role)
        g_Role->TakeItem(slot.ItemId, static_cast<std::uint8_t>(q >> 8), static_cast<std::uint8_t>(q & 0xFF), 0,
                         pendingPosition_);
      return;
    }
    if (Storage_BagSlotOverflows(slot.ItemId, n)) return GridBox(storage_text::kSlotTooMany);
    return ReturnToBag(Selected, std::min<int>(n, slot.Count));
  }
  // The record is read again by its index, as the list may have changed while the prompt was open.
  if (PendingAction == 3) {
    const TItemRec5 r = ContentRecord(Selected);
    if (r.ItemId == 0) {
      Busy = false;
      return;
    }
    if (Storage_BagSlotOverflows(r.ItemId, n)) {
      GridBox(storage_text::kSlotTooMany);
      Busy = false;
      return;
    }
    if (RecordCountOf(r) < n) {
      GridBox(storage_text::kOverStored);
      Busy = false;
      return;
    }
    // Busy stays set after the request, so row clicks are ignored until a new list or a mode
    // change clears it.
    SendTakeRow(Selected, n);
  }
}

// A slot whose count is still 0 was filled only for this question. In mode 2 the list is released
// for the next click.
void TStorageGridForm::CancelQuantity() {
  Storage_RestorePrompt();
  if (Mode == 1 && Selected >= 0 && Selected < kSlots && Slots[static_cast<std::size_t>(Selected)]->Count == 0)
    ClearSlot(Selected);
  if (Mode == 2) Busy = false;
}

// A drop counts only when its target is an item image of the type tested here. Stacks ask how many
// to return; other items go back directly.
void TStorageGridForm::SlotDropped(Twb_Image* image, TObject* target) {
  const int index = SlotIndexOf(image);
  if (index < 0 || !dynamic_cast<Tk_ItemImage*>(target)) return;
  Ti_Image& slot = *Slots[static_cast<std::size_t>(index)];
  if (slot.ItemId == 0 || slot.Count == 0) return;
  Selected = index;
  if (Stacks(slot.ItemId)) {
    PendingAction = 2;
    return AskQuantity(slot.Count, false);
  }
  if (!Storage_BagHasRoom()) return GridBox(bank_text::kTooMany);
  ReturnToBag(index, 1);
}

// Gives the items back before the slot is changed, since the record is built from the slot.
// SlotFreed runs only when the whole slot was emptied, not when part of a stack stays.
void TStorageGridForm::ReturnToBag(int index, int quantity) {
  if (index < 0 || index >= kSlots) return;
  Ti_Image& slot = *Slots[static_cast<std::size_t>(index)];
  quantity = std::min<int>(quantity, slot.Count);
  if (quantity <= 0 || slot.ItemId == 0) return;
  const bool stacks = Stacks(slot.ItemId);
  const TItemRec5 record = SlotRecord(slot);
  if (ObjData_GetStackMode(slot.ItemId) == 1) Storage_ReturnRecord(record, false, 1);
  else Storage_ReturnRecord(record, true, quantity);
  const int left = stacks ? slot.Count - quantity : 0;
  if (left > 0) {
    slot.SetItem(slot.ItemId, 0, 0, 0, static_cast<std::uint16_t>(left));
    return;
  }
  // The emptied slot closes up: every later slot moves up by one.
  for (int i = index; i + 1 < kSlots; ++i) Slots[static_cast<std::size_t>(i)]->TakeItemFrom(*Slots[static_cast<std::size_t>(i + 1)]);
  ClearSlot(kSlots - 1);
  SlotFreed();
}

void TStorageGridForm::ClickTakeRow(int row) {
  if (Mode != 2 || Busy) return;
  const int index = TopRow + row;
  const TItemRec5 r = ContentRecord(index);
  if (r.ItemId == 0) return;
  // Set before the prompt opens, so a second click cannot replace Selected; each path that ends
  // without a request clears it again.
  Busy = true;
  Selected = index;
  PendingAction = 3;
  const int count = RecordCountOf(r);
  // A single piece skips the prompt and the load check here; SendTakeRow checks the load again.
  if (count == 1) {
    if (g_ModalMenuForm) g_ModalMenuForm->SetInputText("1");
    return ConfirmQuantity();
  }
  const int w = ObjData_GetWeight(r.ItemId);
  const int free = g_Role ? g_Role->MaxLoad - g_Role->Load : 0;
  if (free < w) {
    PromptLine_Show(storage_text::kNoLoad, 0);
    Busy = false;
    return;
  }
  int n = count;
  // Offers no more than the role can still carry: 50 stored, 100 load free and a weight of 7 give
  // 14. The exempted class is offered in full, and a weight of 0 must not reach the division.
  if (ObjData_GetClass(r.ItemId) != kStorageGridEquipmentClass && w > 0) n = std::min(count, free / w);
  AskQuantity(n, true);
}

// Limits the quantity by weight once more, this time for every class, because the prompt's limit
// did not cover all cases. For a stack the quantity replaces the stored count; another item is
// sent as its whole record.
void TStorageGridForm::SendTakeRow(int index, int quantity) {
  const TItemRec5 r = ContentRecord(index);
  const int w = ObjData_GetWeight(r.ItemId);
  if (w > 0) {
    const int free = g_Role ? (g_Role->MaxLoad - g_Role->Load) / w : 0;
    if (free < 1) {
      PromptLine_Show(storage_text::kTooHeavy, 0);
      Busy = false;
      return;
    }
    quantity = std::min(quantity, free);
  }
  TItemRec5 record = r;
  if (Stacks(r.ItemId)) record = {r.ItemId, static_cast<std::uint8_t>(quantity >> 8), static_cast<std::uint8_t>(quantity & 0xFF), 0};
  SendTake(record);
}

// DepositSent marks the grid as waiting for answers: a refusal that comes after the window has
// left mode 1 can then still return the items through Refill.
void TStorageGridForm::OkClicked() {
  if (Mode != 1) return;
  DepositSent = true;
  std::vector<TItemRec5> records;
  for (const TStorageSlot* s : Slots)
    if (s->ItemId > 1 && s->Count > 0) records.push_back(SlotRecord(*s));
  if (!records.empty()) SendDeposit(records);
}

void TStorageGridForm::CloseClicked() {
  // Refill must run while Mode is still 1. It also sets GridUsed, which tells whether items went
  // back to the bag and the list has to be asked for again.
  if (Mode == 1) {
    Refill();
    if (GridUsed && g_MsgSender) g_MsgSender->SendItemListQuery(7);
  }
  SetMode(0);
  GridUsed = false;
}

// A null record empties the grid without returning anything, but only in mode 1 with no deposit
// waiting. Otherwise the first slot equal to the record is cleared; its place stays empty, unlike
// in ReturnToBag.
void TStorageGridForm::StoreConfirmed(const TItemRec5* record) {
  if (!record) {
    if (!DepositSent && Mode == 1)
      for (int i = 0; i < kSlots; ++i) ClearSlot(i);
    return;
  }
  for (int i = 0; i < kSlots; ++i) {
    const Ti_Image& s = *Slots[static_cast<std::size_t>(i)];
    if (s.ItemId > 1 && SameRecord(SlotRecord(s), *record)) {
      ClearSlot(i);
      PromptLine_Show(std::string(bank_text::kDeposited) + ObjData_GetName(record->ItemId), 0);
      // The last of the sent grid confirmed: the deposit's wait is over.
      if (!AwaitsStoreAnswers()) DepositSent = false;
      return;
    }
  }
}

bool TStorageGridForm::AwaitsStoreAnswers() const {
  return DepositSent && std::any_of(Slots.begin(), Slots.end(), [](const TStorageSlot* s) { return s->ItemId > 1 && s->Count > 0; });
}

// Takes the confirmed item out of the local list. A stack loses the count: 300 stored and 40 taken
// leave 260, written back as 1 and 4. A count above the stored one changes nothing.
void TStorageGridForm::TakeConfirmed(const TItemRec5& record) {
  const int n = RecordCount();
  const auto at = [](int i) { return static_cast<std::size_t>(i) * kRecord; };
  if (ObjData_GetStackMode(record.ItemId) == 1) {
    for (int i = 0; i < n; ++i)
      if (SameRecord(ContentRecord(i), record)) return void(Content.erase(at(i), kRecord));
    return;
  }
  for (int i = 0; i < n; ++i) {
    const TItemRec5 r = ContentRecord(i);
    if (r.ItemId != record.ItemId) continue;
    const int c = r.Count(), e = record.Count();
    if (e > c) return;
    const int left = c - e;
    if (left > 0) Content.replace(at(i), kRecord, TItemRec5{r.ItemId, static_cast<std::uint8_t>(left >> 8), static_cast<std::uint8_t>(left & 0xFF), 0}.Wire());
    else Content.erase(at(i), kRecord);
    return;
  }
}

// RowCounts gets one entry per listed record, empty ones included, because Draw uses its index as
// the row number.
void TStorageGridForm::FillRows() {
  RowCounts.clear();
  for (Ti_StaticText* l : RowLabels) {
    l->SetVisible(false);
    l->SetCaption("");
  }
  KindSort->SetHint(storage_text::kKindSortHint + std::to_string(RecordCount()));
  for (int r = TopRow; r < TopRow + kRows && r < RecordCount(); ++r) {
    Ti_StaticText& l = *RowLabels[static_cast<std::size_t>(r - TopRow)];
    l.SetVisible(true);
    const TItemRec5 rec = ContentRecord(r);
    // An empty record keeps its row, and its place in the count column, empty.
    if (rec.ItemId == 0) {
      RowCounts.emplace_back();
      continue;
    }
    l.SetCaption(std::to_string(r + 1) + "." + ObjData_GetName(rec.ItemId));
    RowCounts.push_back(std::to_string(RecordCountOf(rec)));
  }
}

// In mode 2 this fills the rows; otherwise it empties the grid back into the bag. Each slot is
// cleared after its return, so a second call finds nothing left to give back.
void TStorageGridForm::Refill() {
  if (Mode == 2) {
    for (TStorageSlot* s : Slots) s->SetVisible(false);
    return FillRows();
  }
  RowCounts.clear();
  for (Ti_StaticText* l : RowLabels) {
    l->SetVisible(false);
    l->SetCaption("");
  }
  // A sent grid refused after OK has hidden the window goes back as in deposit mode: its items left
  // the bag when they were put into it, and a grid kept would come back at the next deposit and be
  // returned a second time by its close.
  if (Mode != 1 && !DepositSent) return;
  bool used = false;
  for (int i = 0; i < kSlots; ++i) {
    const Ti_Image& s = *Slots[static_cast<std::size_t>(i)];
    if (s.ItemId > 1 && s.Count > 0) {
      used = true;
      Storage_ReturnRecord(SlotRecord(s), Stacks(s.ItemId), s.Count);
    }
    ClearSlot(i);
  }
  GridUsed = used;
  DepositSent = false;
}

// The key is kept only when there is something to sort; the records are reordered in Content
// itself, so row indexes taken earlier no longer apply.
void TStorageGridForm::Sort(int key) {
  if (RecordCount() == 0) return;
  SortKey = key;
  StoredList_Sort(Content, key);
}

// Moves by a full page but stops at the last full view: with kRows + 1 entries, a step down from 0
// stops at 1.
void TStorageGridForm::ScrollList(int way) {
  if (EntryCount <= kRows) return;
  if (way == 1) TopRow = std::max(0, TopRow - kRows);
  if (way == 2) TopRow = std::min(EntryCount - kRows, TopRow + kRows);
  PlaceThumb();
}

void TStorageGridForm::PlaceThumb() {
  const int span = EntryCount - kRows;
  Thumb->Top = span > 0 ? kThumbTop + (kThumbBottom - kThumbTop) * std::clamp(TopRow, 0, span) / span : kThumbTop;
}

// The inverse of PlaceThumb. When all entries fit, the thumb goes back to its place and the list
// stays where it is.
void TStorageGridForm::ThumbMoved() {
  if (EntryCount <= kRows) return PlaceThumb();
  TopRow = std::clamp((EntryCount - kRows) * (Thumb->Top - kThumbTop) / (kThumbBottom - kThumbTop), 0, EntryCount - kRows);
  FillRows();
}

void TStorageGridForm::DoMouseWheelDown(int, Twb_Point, bool& handled) {
  ScrollList(2);
  handled = true;
}

void TStorageGridForm::DoMouseWheelUp(int, Twb_Point, bool& handled) {
  ScrollList(1);
  handled = true;
}

// Runs on each update while the window is hidden, so it must be harmless when repeated. VisitEnded
// is called only if the window was shown since the last hidden step or still had a mode set.
void TStorageGridForm::HiddenStep() {
  PendingAction = 0;
  Busy = false;
  for (Ti_StaticText* l : RowLabels) {
    l->SetVisible(false);
    l->SetCaption("");
  }
  for (TStorageSlot* s : Slots) s->SetVisible(false);
  const bool inUse = Mode != 0;
  if (inUse) SetMode(0);
  TopRow = 0;
  Thumb->Top = kThumbTop;
  if (shown_ || inUse) VisitEnded();
  shown_ = false;
}

void TStorageGridForm::Draw() {
  Ui_DrawPic(backPic_, Left, Top, true, 31);
  DrawOverBackground();
  if (Mode != 2) return;
  // Filled again on each draw, so scrolling and confirmed takes appear without a separate refresh.
  FillRows();
  Ui_TextArgs t;
  t.keyed = true;
  t.textColor = 0xFFFF;
  for (std::size_t i = 0; i < RowCounts.size(); ++i) {
    t.y = Top + 52 + 16 * static_cast<int>(i);
    // Items with a durability or a time limit show that text, further left and wider, in place of
    // their count.
    const std::string durability = Storage_DurabilityText(ContentRecord(TopRow + static_cast<int>(i)));
    if (!durability.empty()) {
      t.x = Left + 147;
      t.maxWidth = 140;
      Ui_TextOut(0, t, durability);
      continue;
    }
    t.x = Left + 155;
    t.maxWidth = 40;
    Ui_TextOut(0, t, RowCounts[i]);
  }
}

void TStorageGridForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return HiddenStep();
  shown_ = true;
  // While a bag list is pending the window is neither drawn nor given input. The hidden case comes
  // first, so closing still works during the wait.
  if (BagListPending != 0) return;
  if (g_ItemForm2 && !g_ItemForm2->Visible) g_ItemForm2->SetVisible(true);
  if (Mode == 1) EntryCount = kSlots;
  for (TStorageSlot* s : Slots) s->SetVisible(Mode == 1);
  Draw();
  if (MouseInside(handler)) handler.UnderMouse = this;
  UpdateChildren(handler);
}

// Only items of stack mode 1 have such a text, and only for stack kinds 1 and 2. Kind 1 shows Hi
// and Lo on either side of a slash; kind 2 shows Hi as a number of days. An empty result makes
// Draw show the count.
std::string Storage_DurabilityText(const TItemRec5& record) {
  const int kind = ObjData_GetStackMode(record.ItemId) == 1 ? Item_StackKind(record.ItemId) : 0;
  if (kind != 1 && kind != 2) return {};
  const std::string first = Tok_eventManager::PadText(std::to_string(record.Hi), 3, true);
  if (kind == 2) return transfer_text::kLimited + first + transfer_text::kDays;
  return first + "/" + Tok_eventManager::PadText(std::to_string(record.Lo), 3, false);
}

}  // namespace qel
