/*
 * Runs the window in which a militia store is shown, filled and emptied; the kind picks the item
 * store, the material store, the treasury or the view beside the synthesis window. The content is
 * one string of five-byte records, and the slots, sorting and counts all work from it. Opening
 * sends a query, and the window appears once LoadContent receives the answer, so the kind has to
 * be set before that. Deposits and withdrawals change the local copy at once and are then sent;
 * Busy holds back the next one until the answer, and RollBackRequest restores a refused one.
 */
#include "nation/militia_storage_form.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "common/errors.h"
#include "gamebase/obj_data.h"
#include "gameui/modal_menu_form.h"
#include "items/high_level_job.h"
#include "items/select_skill_form.h"
#include "nation/function_form.h"
#include "nation/militia_storage_texts.h"
#include "nation/nation_tables.h"
#include "net/msg_sender.h"
#include "panels/item_form2.h"
#include "panels/item_image.h"
#include "trade/storage_grid_form.h"
#include "trade/trade_button.h"
#include "ui/anim_button.h"
#include "ui/label.h"
#include "ui/menu_handler.h"
#include "ui/message_form.h"
#include "ui/owned_form.h"
#include "ui/prompt_line.h"
#include "ui/scroll_button.h"
#include "ui/ui_draw.h"
#include "world/man_own.h"
#include "world/role.h"

namespace qel {
namespace {

using namespace militia_storage_text;

// Bytes of one record: the item id low byte first, then Hi, Lo and Flags. Every offset into
// Content is a multiple of it.
constexpr int kRecord = 5;
constexpr int kStackMode = 2;
// Pieces a stack may reach per level of the store's facility: level 3 allows 3000.
constexpr int kStackCapStep = 1000;
constexpr int kFacilityItemStoreRow = 7, kFacilityMaterialRow = 9, kFacilityTreasuryRow = 10;
constexpr std::uint16_t kUnknownPicture = 32207;
constexpr int kBagMostSlots = 100;
// Most pieces one bag slot takes; QuantityConfirm lowers a withdrawal so that the stack in the bag
// stays within it.
constexpr int kBagSlotMost = 1000;
constexpr std::uint16_t kCaptionColour = 2113;

std::unique_ptr<Ti_MilitiaStorageForm> g_ownedStorage;

// Decides how a record is read: for a stacking item Hi and Lo hold a count, otherwise they belong
// to the single piece and must be kept as they are.
bool Stacks(std::uint16_t id) { return ObjData_GetStackMode(id) == kStackMode; }
bool OneOf(int v, std::initializer_list<int> set) { return std::find(set.begin(), set.end(), v) != set.end(); }
bool Within(int v, int low, int high) { return v >= low && v <= high; }

void MilitiaStorageBox(const std::string& text) {
  if (g_MessageForm) g_MessageForm->ShowText(text);
}

// The count is split high byte first: 300 pieces give Hi 1 and Lo 44.
TItemRec5 Quantity(std::uint16_t id, int n, std::uint8_t attribute) {
  return {id, static_cast<std::uint8_t>(n >> 8 & 0xFF), static_cast<std::uint8_t>(n & 0xFF), attribute};
}

// All five bytes count, since two single pieces of one item may differ in Hi, Lo or Flags.
bool SameRecord(const TItemRec5& a, const TItemRec5& b) {
  return a.ItemId == b.ItemId && a.Hi == b.Hi && a.Lo == b.Lo && a.Flags == b.Flags;
}

// The classes a sort button selects for a store kind; empty: every class (1..250).
struct TSortEntry {
  const char* depositHint;
  const char* withdrawHint;
  // Both ends of a range belong to it: {29, 31} takes the classes 29, 30 and 31.
  std::initializer_list<std::pair<int, int>> classes;
};

// The material store shares buttons 0 to 4 with the item store and has its own entries for 5 and
// 6. The tables are function statics, so the returned reference stays valid.
const TSortEntry& SortEntry(int kind, int button) {
  static const TSortEntry kAll{kKindSort, kKindSort, {}};
  static const TSortEntry kStores[8] = {
      kAll,
      {kTonicFirst, kTonicKind, {{43, 43}}},
      {kFoodFirst, kFoodKind, {{33, 33}, {35, 35}, {38, 38}}},
      {kMedicineFirst, kMedicineKind, {{36, 36}, {42, 42}}},
      {kOreWoodFirst, kOreWoodKind, {{32, 32}, {37, 37}}},
      {kJewelleryFirst, kJewelleryKind, {{29, 31}}},
      {kClothesFirst, kClothesKind, {{19, 28}}},
      {kWeaponFirst, kWeaponKind, {{1, 18}, {49, 49}}},
  };
  static const TSortEntry kMaterial5{kGeneralTonicFirst, kGeneralTonicKind, {{222, 222}}};
  static const TSortEntry kMaterial6{kSynthesisFirst, kSynthesisKind, {{53, 53}}};
  static const TSortEntry kTreasury[8] = {
      kAll,
      {kHideFirst, kHideKind, {{34, 34}}},
      {kOreFirst, kOreKind, {{41, 41}}},
      {kLightStoneFirst, kLightStoneKind, {{40, 40}}},
      {kGemFirst, kGemKind, {{47, 47}}},
      {kMilitiaItemFirst, kMilitiaItemKind, {{50, 50}}},
      {kTreasureMapFirst, kTreasureMapKind, {{48, 48}}},
      {kDeedFirst, kDeedKind, {{52, 52}}},
  };
  // Tested before any table is indexed, as each holds exactly eight entries.
  if (button < 0 || button > 7 || kind == 4) return kAll;
  if (kind == 3) return kTreasury[button];
  if (kind == 2) {
    if (button == 5) return kMaterial5;
    if (button == 6) return kMaterial6;
    if (button == 7) return kAll;
  }
  return kStores[button];
}

bool InCategory(const TSortEntry& entry, int itemClass) {
  // Even the entry for every class leaves out class 0 and those above 250; such records go behind
  // the picked ones.
  if (entry.classes.size() == 0) return Within(itemClass, 1, 250);
  for (const auto& [low, high] : entry.classes)
    if (Within(itemClass, low, high)) return true;
  return false;
}

// The result is compared with the synthesis window's mode; 0 marks an item that belongs to neither
// kind. 52051 counts as kind 1 although it lies outside that kind's range.
int SynthesisKindOf(std::uint16_t id) {
  if (Within(id, 52035, 52045) || id == 52051) return 1;
  if (Within(id, 52046, 52050)) return 2;
  return 0;
}

// The default serves kinds 2 and 4, so the view beside the synthesis gets the same stack limit as
// the material store.
int FacilityRowOf(int kind) {
  switch (kind) {
    case 1: return kFacilityItemStoreRow;
    case 3: return kFacilityTreasuryRow;
    default: return kFacilityMaterialRow;
  }
}

// The 1-based bag position of a bag view entry and its slot; null when the entry names no item.
TBagSlotRec* ViewSlot(int view, int& position) {
  TBagSlotRec* slot = Storage_ViewSlot(view, position);
  return slot && slot->ItemId != 0 && slot->Count > 0 ? slot : nullptr;
}

int UsedBagSlots() {
  if (!g_Role) return 0;
  return static_cast<int>(std::count_if(g_Role->Bag.begin(), g_Role->Bag.end(), [](const TBagSlotRec& s) {
    return s.ItemId != 0 && s.Count > 0;
  }));
}

// The first bag slot (0-based) holding the item; -1 when none does.
int FirstBagSlotOf(std::uint16_t id) {
  if (!g_Role) return -1;
  for (std::size_t i = 0; i < g_Role->Bag.size(); ++i)
    if (g_Role->Bag[i].ItemId == id && g_Role->Bag[i].Count > 0) return static_cast<int>(i);
  return -1;
}

// Both values become int before the subtraction, so an overloaded role gives a negative number.
int FreeLoad() { return g_Role ? static_cast<int>(g_Role->MaxLoad) - static_cast<int>(g_Role->Load) : 0; }

void MilitiaStorageRestorePrompt() { Storage_RestorePrompt(); }

}  // namespace

// Creates the children once and leaves the window hidden, centred on the point 400, 300;
// LoadContent shows it later.
Ti_MilitiaStorageForm::Ti_MilitiaStorageForm() {
  SetBorder(0);
  SetWidth(kWidth);
  SetHeight(kHeight);
  Left = 400 - kWidth / 2;
  Top = 300 - kHeight / 2;
  Caption = new Twb_FixedLabel(this);
  Caption->SetBounds(24, 60, 200, 30);
  Caption->SetAlignment(1);
  Caption->SetTextColor(kCaptionColour);
  Caption->SetBackColor(0);
  Caption->SetVisible(true);
  CloseButton = Trade_MakeButton(this, 2, 96, 390, 56, 30, "btn_no2", 0);
  CloseButton->OnPress = [this](int) { CloseClick(); };
  for (int n = 0; n < 8; ++n) {
    // Button 0 stands apart at the lower left; the others form a row 22 apart, so button 3 lies at
    // x 95. SortByCategory expects the button's number back as the tag.
    const int x = n == 0 ? 30 : 51 + 22 * (n - 1);
    const int y = n == 0 ? 392 : 370;
    Ti_AnimButton* b = Trade_MakeButton(this, 1, x, y, 16, 16, "cb92", n);
    b->SetShowHint(true);
    b->OnPress = [this](int tag) { SortByCategory(tag); };
    SortButtons[static_cast<std::size_t>(n)] = b;
  }
  UpArrow = Trade_MakeButton(this, 1, 215, 170, 10, 10, "cb54", 1);
  UpArrow->OnPress = [this](int) { ScrollBy(-1); };
  DownArrow = Trade_MakeButton(this, 1, 215, 340, 10, 10, "cb44", 2);
  DownArrow->OnPress = [this](int) { ScrollBy(1); };
  Thumb = new Twb_ScrollButton(this);
  Thumb->Orientation = 1;
  Thumb->SetPictureId(Ui_FindPicId("312ball01"));
  Thumb->SetBounds(216, kTrackTop, 9, 10);
  // PlaceThumb and ThumbMoved convert between row and position with these same two limits, so all
  // three places must change together.
  Thumb->SetMinPos(kTrackTop);
  Thumb->SetMaxPos(kTrackBottom);
  Thumb->OnMove = [this] { ThumbMoved(); };
  for (int i = 0; i < kSlots; ++i) {
    auto* s = new TStorageSlot(this);
    // Five slots a row: slot 7 falls in column 2 of row 1, at 108, 194. The same five is used to
    // turn a slot into a record index.
    s->SetBounds(40 + 34 * (i % 5), 160 + 34 * (i / 5), 32, 32);
    s->Tag = i;
    s->WindowKind = kSlotKindMilitiaStore;
    s->Draggable = 1;
    s->OnDrop = [this](Twb_Image* image, TObject* target) { SlotDropped(image, target); };
    s->SetVisible(true);
    Slots[static_cast<std::size_t>(i)] = s;
  }
  trackPic_ = Ui_FindPicId("lisl");
  countPic_ = Ui_FindPicId("EditField");
  backPic_ = Ui_FindPicId("Bk1");
  SetVisible(false);
}

// An index out of range gives an empty record, and callers rely on its item id 0 instead of
// checking the index themselves. The bytes are made unsigned before they are joined, as a plain
// char may be negative.
TItemRec5 Ti_MilitiaStorageForm::Record(int index) const {
  if (index < 0 || index >= RecordCount()) return {};
  const auto b = [&](int i) { return static_cast<std::uint8_t>(Content[static_cast<std::size_t>(index * kRecord + i)]); };
  return {static_cast<std::uint16_t>(b(0) | b(1) << 8), b(2), b(3), b(4)};
}

// Overwrites the record in place, so the other indexes stay valid. Wire() has to give exactly five
// bytes, or every later record would shift.
void Ti_MilitiaStorageForm::SetRecord(int index, const TItemRec5& record) {
  if (index < 0 || index >= RecordCount()) return;
  Content.replace(static_cast<std::size_t>(index) * kRecord, kRecord, record.Wire());
}

// Later records move down one place, so an index kept from before may name another record.
// StoredCount and ShownCount are left to the caller.
void Ti_MilitiaStorageForm::RemoveRecord(int index) {
  if (index < 0 || index >= RecordCount()) return;
  Content.erase(static_cast<std::size_t>(index) * kRecord, kRecord);
}

// Returns the first of several identical records; as they match in every byte, it makes no
// difference which one is taken.
int Ti_MilitiaStorageForm::FindRecord(const TItemRec5& record) const {
  for (int i = 0; i < RecordCount(); ++i)
    if (SameRecord(Record(i), record)) return i;
  return -1;
}

// Must run before the content arrives, because LoadContent chooses the stack limit, the material
// handling and the placing by it. The copy in g_MaterialStore is kept equal here.
void Ti_MilitiaStorageForm::SetStoreKind(int kind) {
  StoreKind = static_cast<std::uint8_t>(kind);
  g_MaterialStore.StoreKind = StoreKind;
}

// Mode 1 deposits and mode 2 withdraws. The caption depends on the store kind too, so SetStoreKind
// has to come first.
void Ti_MilitiaStorageForm::SetMode(int mode) {
  Mode = mode;
  g_MaterialStore.Mode = static_cast<std::uint8_t>(mode);
  backPic_ = Ui_FindPicId("Bk1");
  static constexpr const char* kCaptions[4][2] = {{kItemStoreDeposit, kItemStoreWithdraw},
                                                  {kMaterialDeposit, kMaterialWithdraw},
                                                  {kTreasuryDeposit, kTreasuryWithdraw},
                                                  {nullptr, kMaterialForSynthesis}};
  // Keeps the caption lookup inside its table; the mode itself is already stored by then. Kind 4
  // has no deposit caption, and the old one stays in that case.
  if (StoreKind < 1 || StoreKind > 4 || mode < 1 || mode > 2) return;
  if (const char* caption = kCaptions[StoreKind - 1][mode - 1]) Caption->SetCaption(caption);
}

// An index equal to RecordCount() means that the item is absent. A quantity of 0 does not mean
// that: a single piece that is present also reports 0, so callers who need to know test the index.
Ti_MilitiaStorageForm::TStored Ti_MilitiaStorageForm::GetStoredCount(std::uint16_t itemId) const {
  const int n = RecordCount();
  for (int i = 0; i < n; ++i) {
    const TItemRec5 r = Record(i);
    if (r.ItemId == itemId) return {Stacks(itemId) ? r.Count() : std::uint16_t{0}, static_cast<std::uint16_t>(i)};
  }
  return {0, static_cast<std::uint16_t>(n)};
}

// An item already stacked needs no new place, only room below the stack limit: with 1999 of 2000
// held it is accepted even when the store has no place left. A new item or a single piece has
// quantity 0 and needs a free place.
bool Ti_MilitiaStorageForm::IsFullFor(std::uint16_t itemId) const {
  // A facility at level 0 gives a limit of 0, and then nothing can be stored.
  if (StackCap <= 0) return true;
  const int quantity = GetStoredCount(itemId).Quantity;
  if (quantity == 0 && StoredCount >= Capacity) return true;
  return quantity >= StackCap;
}

// The item class and the equip kind must both fit. An item of class 34 and kind 13 is refused by
// the item store but taken by the treasury; kind 4 takes no deposits at all.
bool Ti_MilitiaStorageForm::Accepts(std::uint16_t itemId) const {
  const int c = ObjData_GetClass(itemId), k = ObjData_GetEquipKind(itemId);
  switch (StoreKind) {
    case 1:
      return (Within(c, 1, 33) || Within(c, 35, 38) || c == 42 || c == 43) &&
             !OneOf(k, {2, 4, 5, 8, 9, 10, 11, 12, 15, 16});
    case 2:
      return OneOf(c, {32, 33, 35, 36, 37, 38, 42, 43, 53, 222}) && !OneOf(k, {2, 4, 5, 8, 10, 11, 12, 15, 16});
    case 3:
      return OneOf(c, {34, 40, 41, 47, 48, 50, 52}) && k == 13;
    default:
      return false;
  }
}

// Rebuilds the shared material view from nothing, so it can be called again after any load.
// Capacity and StackCap must be up to date before the call, as they are copied at the end.
void Ti_MilitiaStorageForm::SyncMaterialView() {
  if (StoreKind != 2 && StoreKind != 4) return;
  g_MaterialStore.Records.clear();
  // Beside the synthesis the window's own content is the source; for crafting, the material list.
  if (StoreKind == 4) {
    for (int i = 0; i < RecordCount(); ++i) {
      const TItemRec5 r = Record(i);
      // A single piece counts as 1, because its Hi and Lo hold no count.
      g_MaterialStore.Records.push_back({r.ItemId, Stacks(r.ItemId) ? r.Count() : std::uint16_t{1}});
    }
  }
  if (StoreKind == 2)
    for (const TMilitiaMaterial& m : MilitiaMaterialList) g_MaterialStore.Records.push_back({m.ItemId, m.Quantity});
  g_MaterialStore.Capacity = Capacity;
  g_MaterialStore.StackLimit = StackCap;
}

// The payload is a count and a capacity, each two bytes with the low one first, followed by the
// records. Both length checks come before the first change, so a payload that is too short leaves
// the earlier content as it was.
void Ti_MilitiaStorageForm::LoadContent(std::string_view payload) {
  if (payload.size() < 4) throw ReadError("a militia store's content without its counts");
  const auto word = [&](std::size_t at) {
    return static_cast<int>(static_cast<std::uint8_t>(payload[at]) | static_cast<std::uint8_t>(payload[at + 1]) << 8);
  };
  const int count = word(0), capacity = word(2);
  const std::string_view records = payload.substr(4);
  // A count of 3 needs 15 bytes after the four of the header; bytes beyond that are ignored.
  if (records.size() < static_cast<std::size_t>(count) * kRecord)
    throw ReadError("a militia store's content holds fewer records than it counts");
  StoredCount = count;
  Capacity = capacity;
  Content.assign(records.substr(0, static_cast<std::size_t>(count) * kRecord));
  ShownCount = RecordCount();
  TopRow = 0;
  PlaceThumb();
  if (StoreKind == 2 && count > 0) {
    MilitiaMaterialList.clear();
    for (int i = 0; i < count; ++i) {
      const TItemRec5 r = Record(i);
      MilitiaMaterialList.push_back({r.ItemId, r.Count(), r.Flags});
    }
  }
  // Has to come before SyncMaterialView, which hands the limit on.
  if (StoreKind >= 1 && StoreKind <= 4) StackCap = FacilityTable_Level(FacilityRowOf(StoreKind)) * kStackCapStep;
  SyncMaterialView();
  if (StoreKind >= 1 && StoreKind <= 3) {
    Left = 400 - Width / 2;
    Top = 300 - Height / 2;
    CloseButton->SetVisible(true);
  }
  // The load was requested for a crafting window, so that one opens and this one is hidden. The
  // flag is cleared first, so the next load shows the store again.
  if (OpenCraftOnStoreLoad == 1) {
    OpenCraftOnStoreLoad = 0;
    HighLvJob_OpenWithTool(CraftJob);
    if (g_MenuHandler) {
      g_MenuHandler->QueueHide(this);
      if (g_ItemForm2) g_MenuHandler->QueueHide(g_ItemForm2);
    }
    return;
  }
  if (g_MenuHandler) g_MenuHandler->SetFocus(this, true);
  else SetVisible(true);
  // Beside the synthesis the window gets a fixed place and no close button, since Update hides it
  // together with the synthesis window.
  if (StoreKind == 4) {
    Left = 420;
    Top = 30;
    CloseButton->SetVisible(false);
    SortForSynthesis(g_MilitiaSynthesizeForm ? g_MilitiaSynthesizeForm->Mode : 1);
  }
  // Still needed after the synthesis sort, which returns at once on empty content and would leave
  // old items in the slots.
  RefreshSlots();
}

void Ti_MilitiaStorageForm::SendQuery() {
  if (!g_MsgSender) return;
  switch (StoreKind) {
    case 1: return g_MsgSender->SendMilitiaStoreQuery();
    case 3: return g_MsgSender->SendMilitiaTreasuryOpen();
    default: return g_MsgSender->SendMilitiaMaterialStoreOpen();
  }
}

// Callers have already changed the bag and the local copy. The request is remembered before it is
// sent, because RollBackRequest undoes the deposit from it.
void Ti_MilitiaStorageForm::SendDeposit(const TItemRec5& record) {
  LastRequest = record.Wire();
  lastWasDeposit_ = true;
  if (!g_MsgSender) return;
  switch (StoreKind) {
    case 1: return g_MsgSender->SendMilitiaStorePut(LastRequest);
    case 3: return g_MsgSender->SendMilitiaTreasuryPut(LastRequest);
    default: return g_MsgSender->SendMilitiaMaterialStorePut(LastRequest);
  }
}

// The item is not put into the bag here; that waits for WithdrawAnswered. Callers lower the local
// copy themselves.
void Ti_MilitiaStorageForm::SendWithdraw(const TItemRec5& record) {
  LastRequest = record.Wire();
  lastWasDeposit_ = false;
  if (!g_MsgSender) return;
  switch (StoreKind) {
    case 1: return g_MsgSender->SendMilitiaStoreTake(LastRequest);
    case 3: return g_MsgSender->SendMilitiaTreasuryTake(LastRequest);
    default: return g_MsgSender->SendMilitiaMaterialStoreTake(LastRequest);
  }
}

// The caller value tells QuantityConfirm what the number applies to: a bag slot counted from 0 for
// a deposit, a record index for a withdrawal.
void Ti_MilitiaStorageForm::AskQuantity(int most, int callerValue, bool deposit) {
  callerValue_ = callerValue;
  if (!g_ModalMenuForm) return;
  g_ModalMenuForm->SetInputText(std::to_string(most));
  // The clamp keeps the index within the three titles for any store kind.
  const int k = std::clamp<int>(StoreKind, 1, 3) - 1;
  static constexpr const char* kPutTitles[3] = {kItemStorePut, kMaterialPut, kTreasuryPut};
  static constexpr const char* kTakeTitles[3] = {kItemStoreTake, kMaterialTake, kTreasuryTake};
  g_ModalMenuForm->Open(std::string(kAskCount) + std::to_string(most) + ")", 5, callerValue,
                        deposit ? kPutTitles[k] : kTakeTitles[k]);
  g_ModalMenuForm->SetInputText(std::to_string(most));
  g_ModalMenuForm->BindOk([this](int) { QuantityConfirm(); });
  g_ModalMenuForm->BindCancel([this](int tag) {
    QuantityCancel();
    if (g_ModalMenuForm) g_ModalMenuForm->Cancel(tag);
  });
}

// Single pieces move at once, while stacks go through the quantity prompt. Busy is set before the
// checks, so each refusal has to clear it again; after a sent deposit it stays set until
// DepositAnswered.
void Ti_MilitiaStorageForm::DepositFromBag(int view) {
  if (Mode != 1 || Busy) return;
  int position = 0;
  TBagSlotRec* bagSlot = ViewSlot(view, position);
  if (!bagSlot) return;
  Busy = true;
  const std::uint16_t id = bagSlot->ItemId;
  if (!Accepts(id)) {
    static constexpr const char* kRefusals[3] = {kNotForItemStore, kNotForMaterialStore, kNotForTreasury};
    PromptLine_Show(kRefusals[std::clamp<int>(StoreKind, 1, 3) - 1]);
    Busy = false;
    return;
  }
  if (IsFullFor(id)) {
    PromptLine_Show(kStoreLimit);
    Busy = false;
    return;
  }
  if (!Stacks(id)) {
    // Copied out before TakeItem changes the bag slot, as the same bytes are needed again for
    // sending.
    const TItemRec5 request{id, bagSlot->Hi, bagSlot->Lo, bagSlot->Flags};
    ++StoredCount;
    Content += request.Wire();
    if (g_Role) g_Role->TakeItem(id, request.Hi, request.Lo, request.Flags, position);
    ShownCount = RecordCount();
    RefreshSlots();
    return SendDeposit(request);
  }
  const int stored = GetStoredCount(id).Quantity;
  // The smallest of three limits: a slot of 120 pieces with 950 of 1000 already stored offers at
  // most 50.
  const int most = std::min({bagSlot->Count, kMostTyped, StackCap - stored});
  // The view's position counts from 1, while QuantityConfirm indexes the bag from 0.
  callerValue_ = position - 1;
  // Filled in even when no question follows: with just one piece QuantityConfirm runs directly,
  // and this text stands in for the typed answer.
  if (g_ModalMenuForm) g_ModalMenuForm->SetInputText(std::to_string(most));
  if (most == 1) return QuantityConfirm();
  AskQuantity(most, position - 1, true);
}

// Dragging an item out of the store is the withdrawal. The slot is found by its address, and its
// record lies TopRow rows of five further on.
void Ti_MilitiaStorageForm::SlotDropped(Twb_Image* image, TObject* target) {
  int slotIndex = -1;
  for (int i = 0; i < kSlots; ++i)
    if (Slots[static_cast<std::size_t>(i)] == image) slotIndex = i;
  if (slotIndex < 0) return;
  const int index = TopRow * 5 + slotIndex;
  const TItemRec5 r = Record(index);
  // The slot is checked as well as the record, because a withdrawal view leaves slots empty for
  // records outside the chosen category.
  if (Slots[static_cast<std::size_t>(slotIndex)]->ItemId == 0 || r.ItemId == 0) return;
  if (StoreKind != 4 && g_Role && g_Role->Load >= g_Role->MaxLoad) return PromptLine_Show(kNoLoad);
  if (Mode != 2 || !dynamic_cast<Tk_ItemImage*>(target)) return;
  // Only the item id is passed to the synthesis window; nothing is sent and the content does not
  // change here.
  if (StoreKind == 4) {
    if (g_MilitiaSynthesizeForm && g_MilitiaSynthesizeForm->Visible) g_MilitiaSynthesizeForm->DropMaterial(r.ItemId);
    return;
  }
  if (Busy) return;
  Busy = true;
  const int weight = ObjData_GetWeight(r.ItemId);
  if (Stacks(r.ItemId)) {
    const int quantity = r.Count();
    // An item without weight is bound only by the stored quantity.
    const int bound = weight > 0 ? FreeLoad() / weight : quantity;
    // With a free load of 50 and a weight of 8, six pieces fit, so a stack of 20 offers 6.
    const int most = quantity < bound ? quantity : bound;
    callerValue_ = index;
    if (g_ModalMenuForm) g_ModalMenuForm->SetInputText(std::to_string(most));
    if (quantity < 2) return QuantityConfirm();
    return AskQuantity(most, index, false);
  }
  // A single piece cannot join a stack and needs a bag slot of its own.
  if (UsedBagSlots() >= kBagMostSlots) {
    MilitiaStorageBox(kBagFull);
    Busy = false;
    return;
  }
  if (g_Role && weight + g_Role->Load > g_Role->MaxLoad) {
    MilitiaStorageBox(kNoLoad);
    Busy = false;
    return;
  }
  SendWithdraw(r);
  RemoveRecord(index);
  StoredCount = std::max(0, StoredCount - 1);
  ShownCount = std::max(0, ShownCount - 1);
  // Only this slot is emptied here; the next Update repaints all of them with the later records
  // moved up.
  Slots[static_cast<std::size_t>(slotIndex)]->ClearItem();
}

// Completes both directions after the prompt, or directly when there was a single piece to move.
// Every early return releases Busy, while a sent request keeps it until the answer.
void Ti_MilitiaStorageForm::QuantityConfirm() {
  // Read before the next line empties the input text.
  const int n0 = Storage_TypedNumber();
  if (g_ModalMenuForm) g_ModalMenuForm->SetInputText("");
  MilitiaStorageRestorePrompt();
  if (n0 < 0) {
    MilitiaStorageBox(kNotNumber);
    Busy = false;
    return;
  }
  if (n0 < 1 || n0 > kMostTyped) {
    MilitiaStorageBox(kOutOfRange);
    Busy = false;
    return;
  }
  int n = n0;
  if (Mode == 1) {
    // The caller value names a bag slot; it must still hold a stack to take from.
    const int at = callerValue_;
    // The bag may have changed while the prompt was open, so the slot is checked again before use.
    if (!g_Role || at < 0 || at >= static_cast<int>(g_Role->Bag.size())) {
      Busy = false;
      return;
    }
    // A copy, because the id and flags are still needed after TakeItem has changed the slot.
    const TBagSlotRec slot = g_Role->Bag[static_cast<std::size_t>(at)];
    if (slot.ItemId == 0 || slot.Count <= 0 || !Stacks(slot.ItemId)) {
      Busy = false;
      return;
    }
    const TStored stored = GetStoredCount(slot.ItemId);
    // With 990 of 1000 stored, a typed 25 becomes 10.
    if (stored.Quantity + n > StackCap) n = StackCap - stored.Quantity;
    // No more than the slot holds leaves the bag, and nothing is sent for no pieces at all (a
    // slot emptied or a store filled while the prompt was open).
    n = std::min(n, slot.Count);
    if (n <= 0) {
      Busy = false;
      return;
    }
    // The request carries just the added pieces, while the local record gets the new sum: 60
    // pieces joining 250 send 60 and store 310.
    const TItemRec5 request = Quantity(slot.ItemId, n, slot.Flags);
    g_Role->TakeItem(slot.ItemId, request.Hi, request.Lo, request.Flags, at + 1);
    // An index equal to the record count means the item is new to the store, so a record is added
    // and StoredCount grows with it.
    if (stored.Index < RecordCount()) {
      SetRecord(stored.Index, Quantity(slot.ItemId, stored.Quantity + n, Record(stored.Index).Flags));
    } else {
      Content += Quantity(slot.ItemId, n, slot.Flags).Wire();
      ++StoredCount;
    }
    ShownCount = RecordCount();
    RefreshSlots();
    return SendDeposit(request);
  }
  if (Mode != 2) {
    Busy = false;
    return;
  }
  const int index = callerValue_;
  const TItemRec5 r = Record(index);
  // Also catches an index past the end, for which Record returns item 0.
  if (r.ItemId == 0 || !Stacks(r.ItemId)) {
    Busy = false;
    return;
  }
  bool refused = false;
  const int first = FirstBagSlotOf(r.ItemId);
  // An item not yet in the bag needs a new slot, and as many used slots as the capacity means
  // there is none.
  const int room = first >= 0 ? first : UsedBagSlots();
  if (g_Role && room == g_Role->BagCapacity) {
    MilitiaStorageBox(kBagFull);
    refused = true;
  }
  // Tested on the typed number, before the limits below lower it. It does not return at once, so a
  // full bag and too much weight are both reported.
  if (g_Role && ObjData_GetWeight(r.ItemId) * n + g_Role->Load > g_Role->MaxLoad) {
    MilitiaStorageBox(kTooHeavy);
    refused = true;
  }
  if (refused) {
    Busy = false;
    return;
  }
  if (first >= 0 && g_Role) {
    const int held = g_Role->Bag[static_cast<std::size_t>(first)].Count;
    // With 980 in the bag slot, a typed 50 becomes 20.
    if (held + n > kBagSlotMost) n = std::max(0, kBagSlotMost - held);
  }
  const int stored = r.Count();
  // With 12 stored, a request for 20 is lowered to 12.
  if (stored != 0 && stored < n) n = stored;
  // A stack's slot shows attribute 0, and that is the attribute its withdrawal names.
  SendWithdraw(Quantity(r.ItemId, n, 0));
  const int left = stored - n;
  // A record from which nothing was taken is kept; one that was used up is removed together with
  // its place in the counts.
  if (left > 0 || n == 0) {
    SetRecord(index, Quantity(r.ItemId, left, r.Flags));
  } else {
    RemoveRecord(index);
    StoredCount = std::max(0, StoredCount - 1);
    ShownCount = std::max(0, ShownCount - 1);
  }
  RefreshSlots();
}

// Nothing has been taken or sent while the prompt is open, so releasing Busy is enough.
void Ti_MilitiaStorageForm::QuantityCancel() {
  MilitiaStorageRestorePrompt();
  callerValue_ = 0;
  Busy = false;
}

// The local copy already contains the deposit. Clearing the request leaves RollBackRequest nothing
// to undo.
void Ti_MilitiaStorageForm::DepositAnswered() {
  Busy = false;
  LastRequest.clear();
}

// The bag is filled from the record in the answer, not from the request. A record with item id 0
// adds nothing but still ends the wait.
void Ti_MilitiaStorageForm::WithdrawAnswered(const TItemRec5& record) {
  if (g_Role && record.ItemId != 0) g_Role->AddItems(record.ItemId, record.Hi, record.Lo, record.Flags, 1);
  Busy = false;
  LastRequest.clear();
}

void Ti_MilitiaStorageForm::RollBackRequest() {
  // An empty or short request means nothing is outstanding.
  if (LastRequest.size() < static_cast<std::size_t>(kRecord)) return;
  const auto b = [&](int i) { return static_cast<std::uint8_t>(LastRequest[static_cast<std::size_t>(i)]); };
  const TItemRec5 request{static_cast<std::uint16_t>(b(0) | b(1) << 8), b(2), b(3), b(4)};
  // Cleared once decoded, so a second call cannot give the items back twice.
  LastRequest.clear();
  if (!lastWasDeposit_) {
    // A refused withdrawal brought nothing into the bag: the store's own content is asked for
    // again and replaces the lowered copy.
    return SendQuery();
  }
  if (Stacks(request.ItemId)) {
    const int n = request.Count();
    if (g_Role && n > 0) g_Role->AddItems(request.ItemId, request.Hi, request.Lo, request.Flags, 1);
    const TStored stored = GetStoredCount(request.ItemId);
    if (stored.Index < RecordCount() && stored.Quantity > 0) {
      const TItemRec5 r = Record(stored.Index);
      // A deposit of 60 that had raised the record to 310 brings it back to 250.
      SetRecord(stored.Index, Quantity(r.ItemId, std::max(0, stored.Quantity - n), r.Flags));
    } else {
      StoredCount = std::max(0, StoredCount - 1);
    }
  } else {
    if (g_Role) g_Role->AddItems(request.ItemId, request.Hi, request.Lo, request.Flags, 1);
    // Searched by all five bytes, so another piece of the same item is not removed in its place.
    // Content may have been replaced since the deposit, so finding none is accepted.
    const int at = FindRecord(request);
    if (at >= 0) {
      RemoveRecord(at);
      StoredCount = std::max(0, StoredCount - 1);
    }
  }
  // Records may have gone, and ShownCount must not reach past the last one.
  ShownCount = std::min(ShownCount, RecordCount());
  RefreshSlots();
}

// Takes one piece from two separate copies, the material list and this window's content; neither
// has to hold the item.
void Ti_MilitiaStorageForm::ConsumeMaterial(std::uint16_t itemId) {
  // The crafting windows read the material list, so it loses the piece too until the store's
  // next content renews it.
  for (TMilitiaMaterial& m : MilitiaMaterialList)
    if (m.ItemId == itemId && m.Quantity > 0) {
      --m.Quantity;
      break;
    }
  const TStored stored = GetStoredCount(itemId);
  if (stored.Index >= RecordCount()) return;
  const TItemRec5 r = Record(stored.Index);
  // A stack of two or more loses one piece; a last piece or a single item takes its whole record
  // with it.
  if (Stacks(itemId) && stored.Quantity >= 2) {
    SetRecord(stored.Index, Quantity(itemId, stored.Quantity - 1, r.Flags));
  } else {
    RemoveRecord(stored.Index);
    StoredCount = std::max(0, StoredCount - 1);
    ShownCount = std::max(0, ShownCount - 1);
  }
  if (Stacks(itemId)) ShownCount = RecordCount();
  // Puts the records of the current synthesis kind in front again and counts them anew; without
  // the synthesis window kind 1 is used. On empty content it changes nothing.
  SortForSynthesis(g_MilitiaSynthesizeForm ? g_MilitiaSynthesizeForm->Mode : 1);
}

void Ti_MilitiaStorageForm::PlaceThumb() {
  const int span = Capacity - RowsPerPage;
  // Row 0 puts the thumb at the top of the track and the last row at its bottom. Without a span it
  // stays at the top, which also avoids a division by zero.
  const int y = span > 0 ? kTrackTop + (kTrackBottom - kTrackTop) * TopRow / span : kTrackTop;
  Thumb->MoveTo(y);
}

void Ti_MilitiaStorageForm::ScrollBy(int step) {
  // A store of six records or fewer has nothing to scroll.
  const int span = Capacity - RowsPerPage;
  if (span <= 0) return;
  // At either end the clamp keeps the row where it is, so further scrolling has no effect.
  TopRow = std::clamp(TopRow + step, 0, span);
  PlaceThumb();
  RefreshSlots();
}

// The inverse of PlaceThumb. It does not move the thumb back to the exact place of the row, so the
// thumb stays where it was dragged.
void Ti_MilitiaStorageForm::ThumbMoved() {
  const int span = Capacity - RowsPerPage;
  if (span <= 0) return;
  const int y = Thumb->Top;
  TopRow = std::clamp(span * (y - kTrackTop) / (kTrackBottom - kTrackTop), 0, span);
  RefreshSlots();
}

// StoredCount and Capacity keep their values; the next LoadContent sets both.
void Ti_MilitiaStorageForm::ClearContent() {
  Content.clear();
  ShownCount = 0;
  for (TStorageSlot* s : Slots) s->ClearItem();
}

void Ti_MilitiaStorageForm::CloseClick() {
  TopRow = 0;
  ClearContent();
}

// Empties the slots first, so those without a record show nothing. With TopRow 2 the first slot
// shows record 10. A withdrawal view stops at ShownCount and so shows only the picked category,
// while a deposit view shows every record.
void Ti_MilitiaStorageForm::RefreshSlots() {
  for (TStorageSlot* s : Slots) s->ClearItem();
  if (Mode == 2 && ShownCount == 0) return;
  for (int s = 0; s < kSlots; ++s) {
    const int r = TopRow * 5 + s;
    if (Mode == 2 && r >= ShownCount) continue;
    if (r >= RecordCount()) continue;
    const TItemRec5 rec = Record(r);
    Ti_Image& slot = *Slots[static_cast<std::size_t>(s)];
    if (rec.ItemId == 0) slot.SetItem(kUnknownPicture, 1, 1, 0, 1);
    else if (Stacks(rec.ItemId)) slot.SetItem(rec.ItemId, rec.Hi, rec.Lo, 0, rec.Count());
    else slot.SetItem(rec.ItemId, rec.Hi, rec.Lo, rec.Flags, 1);
  }
}

namespace {

// The records split into those the test picks (in content order, then ordered by item id, the
// largest first) and the rest in content order; the count of the picked ones.
template <typename Pick>
int SplitAndOrder(std::string& content, Pick pick) {
  const int n = static_cast<int>(content.size() / kRecord);
  std::vector<std::string> first, rest;
  for (int i = 0; i < n; ++i) {
    std::string rec = content.substr(static_cast<std::size_t>(i) * kRecord, kRecord);
    const auto id = static_cast<std::uint16_t>(static_cast<std::uint8_t>(rec[0]) | static_cast<std::uint8_t>(rec[1]) << 8);
    (pick(id) ? first : rest).push_back(std::move(rec));
  }
  // Taken before the swap below: when nothing is picked the result is 0, although all the records
  // are then ordered by id.
  const int shown = static_cast<int>(first.size());
  if (first.empty()) std::swap(first, rest);
  const auto idOf = [](const std::string& rec) {
    return static_cast<int>(static_cast<std::uint8_t>(rec[0]) | static_cast<std::uint8_t>(rec[1]) << 8);
  };
  // Position by position the first record of the largest remaining id comes forward.
  for (std::size_t i = 0; i < first.size(); ++i) {
    // The ids 5, 9, 7 become 9, 5, 7 after the first pass and 9, 7, 5 after the second.
    std::size_t best = i;
    for (std::size_t j = i + 1; j < first.size(); ++j)
      if (idOf(first[j]) > idOf(first[best])) best = j;
    std::swap(first[i], first[best]);
  }
  content.clear();
  for (const std::string& r : first) content += r;
  for (const std::string& r : rest) content += r;
  return shown;
}

}  // namespace

// Reorders Content itself, so record indexes taken earlier no longer hold, and the view returns to
// the top. In a deposit view the category merely comes first; in a withdrawal view the rest is
// hidden.
void Ti_MilitiaStorageForm::SortByCategory(int button) {
  if (Content.empty()) return;
  TopRow = 0;
  Thumb->MoveTo(kTrackTop);
  const TSortEntry& entry = SortEntry(StoreKind, button);
  ShownCount = SplitAndOrder(Content, [&](std::uint16_t id) { return InCategory(entry, ObjData_GetClass(id)); });
  RefreshSlots();
}

// Works like SortByCategory, but picks by the synthesis kind of the item id instead of its class.
void Ti_MilitiaStorageForm::SortForSynthesis(int synthesisKind) {
  if (Content.empty()) return;
  TopRow = 0;
  Thumb->MoveTo(kTrackTop);
  ShownCount = SplitAndOrder(Content, [&](std::uint16_t id) { return SynthesisKindOf(id) == synthesisKind; });
  RefreshSlots();
}

void Ti_MilitiaStorageForm::ArrangeSortButtons() {
  if (StoreKind == 4) return;
  // The material store has no eighth category, so its button 7 is hidden and disabled. Update
  // calls this each time, which keeps the hints in step with the mode.
  const int active = StoreKind == 2 ? 7 : 8;
  for (int n = 0; n < 8; ++n) {
    Ti_AnimButton* b = SortButtons[static_cast<std::size_t>(n)];
    const bool on = n < active;
    b->SetVisible(on);
    b->SetEnabled(on);
    if (!on) continue;
    const TSortEntry& entry = SortEntry(StoreKind, n);
    b->SetHint(Mode == 2 ? entry.withdrawHint : entry.depositHint);
  }
}

void Ti_MilitiaStorageForm::Draw() {
  Ui_DrawPic(backPic_, Left, Top, true, 31);
  // The track is drawn in two pieces: the first is 55 high from 180 and ends at 235, where the
  // second begins.
  Ui_DrawPicRect(trackPic_, Left + 215, Top + 180, Twb_Rect{0, 0, 10, 55}, true, 31);
  Ui_DrawPicRect(trackPic_, Left + 215, Top + 235, Twb_Rect{0, 10, 10, 115}, true, 31);
  if (StoreKind == 4) return;
  Ui_DrawPicRect(countPic_, Left + 130, Top + 130, Twb_Rect{0, 0, 70, 22}, true, 31);
  Trade_SmallText(Left + 75, Top + 135, 60, 0xFFFF, kItemCount);
  Trade_SmallText(Left + 135, Top + 135, 70, 0xFFFF, std::to_string(StoredCount) + "/" + std::to_string(Capacity));
}

void Ti_MilitiaStorageForm::Update(Twb_MenuHandler& handler) {
  // A hidden window drops its content and any pending state, so showing it again needs a new load.
  // The material list is a separate copy and survives this, which the crafting windows depend on.
  if (!Visible) {
    for (TStorageSlot* s : Slots) s->ClearItem();
    Content.clear();
    ShownCount = 0;
    Busy = false;
    return;
  }
  if (StoreKind == 4 && (!g_MilitiaSynthesizeForm || !g_MilitiaSynthesizeForm->Visible)) handler.QueueHide(this);
  const int sub = g_Role ? MapSubScene(g_Role->MapNo) : 0;
  // The store stays open only in the sub-scenes 33 to 37 and 65 to 69; leaving them hides it and
  // releases Busy. Without a role the sub-scene is 0, which hides it too.
  if (!Within(sub, 33, 37) && !Within(sub, 65, 69)) {
    handler.QueueHide(this);
    Busy = false;
    return;
  }
  ArrangeSortButtons();
  RefreshSlots();
  // The window's own pictures come before its children are updated, so that they do not cover the
  // slots and buttons.
  Draw();
  if (MouseInside(handler)) handler.UnderMouse = this;
  UpdateChildren(handler);
}

// Marked as handled even when there is nothing to scroll, so the wheel goes no further from here.
void Ti_MilitiaStorageForm::DoMouseWheelDown(int, Twb_Point, bool& handled) {
  ScrollBy(1);
  handled = true;
}

void Ti_MilitiaStorageForm::DoMouseWheelUp(int, Twb_Point, bool& handled) {
  ScrollBy(-1);
  handled = true;
}

void MilitiaStorage_Create() {
  OwnedForm_CreateManaged(g_ownedStorage, g_MilitiaStorageForm);
}

void MilitiaStorage_Free() { OwnedForm_FreeManaged(g_ownedStorage, g_MilitiaStorageForm); }

// Accepts kinds 1 to 3 and only sends the queries; the bag window takes the focus now, and the
// store itself appears with LoadContent. A Busy left over from an earlier request is released.
void MilitiaStorage_Open(int kind, int mode) {
  Ti_MilitiaStorageForm* form = g_MilitiaStorageForm;
  if (!form || kind < 1 || kind > 3) return;
  if (g_MsgSender) g_MsgSender->SendItemListQuery(7);
  form->SetStoreKind(kind);
  form->SetBusy(false);
  if (mode == 1 && AlliedBarracksFlag == 1) {
    // One property page for each store kind: the material store, kind 2, asks for page 19 in place
    // of its usual query.
    static constexpr int kPages[3] = {10, 19, 20};
    if (g_MsgSender) g_MsgSender->SendPropertyQuery(kPages[kind - 1], 0);
  } else if (g_MsgSender) {
    if (kind == 1) g_MsgSender->SendMilitiaStoreQuery();
    else if (kind == 2) g_MsgSender->SendMilitiaMaterialStoreOpen();
    else g_MsgSender->SendMilitiaTreasuryOpen();
  }
  form->SetMode(mode);
  if (g_ItemForm2 && g_MenuHandler) g_MenuHandler->SetFocus(g_ItemForm2, true);
}

// Loads the material store without showing it. The flag and the job are set before the query goes
// out, because LoadContent reads both when the answer arrives and opens the crafting window with
// them.
void MilitiaStorage_OpenForCraft(int job) {
  Ti_MilitiaStorageForm* form = g_MilitiaStorageForm;
  if (!form) return;
  form->SetStoreKind(2);
  OpenCraftOnStoreLoad = 1;
  form->CraftJob = static_cast<std::uint8_t>(job);
  if (g_MsgSender) g_MsgSender->SendMilitiaMaterialStoreOpen();
}

// Accepts the visible window itself or a direct child such as a slot; a control nested deeper does
// not count.
bool MilitiaStorage_IsDropTarget(const TObject* target) {
  const Ti_MilitiaStorageForm* form = g_MilitiaStorageForm;
  if (!form || !form->Visible || !target) return false;
  if (target == form) return true;
  const auto* control = dynamic_cast<const Twb_GrBasic*>(target);
  return control && control->Parent == form;
}

}  // namespace qel
