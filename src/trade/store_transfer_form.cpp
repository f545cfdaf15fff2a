/*
 * Shows two stored-item lists side by side and moves quantities from the left one to the right
 * one. Opening the window asks the server for both contents, and the answers fill Store and
 * Material through their load methods. A click on a row of the source list marks that list busy,
 * asks for a quantity where more than one is stored, and the confirmation sends the transfer and
 * changes both local lists at once. Direction decides which list is the source: 1 moves out of
 * Store, 2 out of Material. The two derived forms at the end supply the query, the limit and the
 * payload header for the Store side.
 */
#include "trade/store_transfer_form.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "charset/cv_code.h"
#include "common/game_clock.h"
#include "gamebase/obj_data.h"
#include "gameui/bank_item_form.h"
#include "gameui/modal_menu_form.h"
#include "nation/nation_tables.h"
#include "net/msg_sender.h"
#include "trade/storage_grid_form.h"
#include "trade/storage_texts.h"
#include "trade/stored_list.h"
#include "trade/transfer_texts.h"
#include "ui/anim_button.h"
#include "ui/menu_handler.h"
#include "ui/message_form.h"
#include "ui/prompt_line.h"
#include "ui/scroll_button.h"
#include "ui/static_text.h"
#include "ui/ui_draw.h"

namespace qel {
namespace {

// Items of this stack mode carry a count in the record's Hi and Lo bytes; the records of mode 1
// items carry bytes of their own there.
constexpr int kTransferStackMode = 2;
constexpr int kSideShift = 264;
constexpr std::uint16_t kTransferTextColour = 0xFFFF;
// Each level of a facility adds this much to the quantity allowed of one stacking item.
constexpr int kFacilityStep = 1000;
// The largest count the record's two count bytes can hold.
constexpr std::int64_t kTransferCountMost = 0xFFFF;

bool TransferStacks(std::uint16_t id) { return ObjData_GetStackMode(id) == kTransferStackMode; }

bool OneOf(int v, std::initializer_list<int> set) { return std::find(set.begin(), set.end(), v) != set.end(); }

// Material store: the classes it keeps and the equipment kinds it never takes.
bool MaterialClass(int c) { return OneOf(c, {32, 33, 35, 36, 37, 38, 42, 43, 53, 222}); }
// The kinds are checked besides the class, so an item of an accepted class is still refused when
// its kind is listed here.
bool MaterialRefusedKind(int k) { return OneOf(k, {2, 4, 5, 8, 10, 11, 12, 15, 16}); }

void TransferBox(const std::string& text) {
  if (g_MessageForm) g_MessageForm->ShowText(text);
}

// The typed quantity; false when the input is not a number. The input is emptied.
bool TakeTypedNumber(std::int64_t& value) {
  if (!g_ModalMenuForm) return false;
  const std::string text = g_ModalMenuForm->GetInputText();
  g_ModalMenuForm->SetInputText("");
  // At most nine digits are taken, so the value stays within 999,999,999. A sign, a blank or a
  // point fails the digit check below.
  if (text.empty() || text.size() > 9) return false;
  value = 0;
  for (char c : text) {
    // On failure the value may be half built: "12a" leaves 12 in it, so callers must not use it
    // after false.
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

// The tag is what the press handler receives: the scroll way for an arrow, the key for a sort
// button. Only the size is set here, the place follows later.
Ti_AnimButton* TransferButton(Twb_GrBasic* owner, const char* pic, int w, int h, int tag) {
  auto* b = new Ti_AnimButton(owner);
  b->SetMode(1);
  b->SetBounds(0, 0, w, h);
  b->SetPictureId(Ui_FindPicId(pic));
  b->ClickTag = tag;
  b->Tag = tag;
  b->SetEnabled(true);
  return b;
}

const char* SortHint(int key) {
  switch (key) {
    case 2: return storage_text::kCountSortHint;
    case 3: return transfer_text::kTonicFirst;
    case 4: return transfer_text::kFoodFirst;
    case 5: return transfer_text::kMedicineFirst;
    case 6: return transfer_text::kOreWoodFirst;
    case 7: return transfer_text::kGeneralTonicFirst;
    case 8: return transfer_text::kSynthesisFirst;
    // Key 1 lands here as well; FillList later replaces that button's hint with one that also
    // gives the number of records.
    default: return storage_text::kKindSortHint;
  }
}

}  // namespace

TStoreTransferForm::TStoreTransferForm() {
  SetBorder(0);
  SetWidth(kFormWidth);
  SetHeight(kFormHeight);
  // Centres the window on x 400, the line the mouse wheel handlers use to tell the left list from
  // the right one.
  Left = 400 - kFormWidth / 2;
  Top = 0;
  SetWindowSlot(kWindowSlot);
  BagListPending = 0;
  BuildList(Store);
  BuildList(Material);
  CloseButton = TransferButton(this, "btn_no2", 56, 30, 0);
  CloseButton->SetMode(2);
  CloseButton->SetBounds(kFormWidth / 2 + 14, 420, 56, 30);
  CloseButton->OnPress = [this](int) { CloseClicked(); };
  arrowPic_ = Ui_FindPicId("SRButton5_3");
  PlaceList(Store, 0);
  PlaceList(Material, 1);
  SetVisible(false);
}

void TStoreTransferForm::BuildList(TList& list) {
  // The list is recognised by its address, so this works only for the form's own two members.
  const bool store = &list == &Store;
  for (int n = 0; n < kRows; ++n) {
    auto* l = new Ti_StaticText(this);
    // The tag is the row on the screen, 0 at the top; the handlers add TopRow to reach the record.
    l->ClickTag = n;
    l->SetTextColor(0xFFFF);
    l->OnClick = [this, store](int row) { store ? ClickStoreRow(row) : ClickMaterialRow(row); };
    // The list may be captured by reference because it is a member of the form and outlives this
    // call.
    l->OnHover = [this, &list](int row) { ShowRowInfo(list, row); };
    l->OnMouseLeave = [this] { HideRowInfo(); };
    l->SetVisible(false);
    list.Rows[static_cast<std::size_t>(n)] = l;
  }
  // The tags 1 and 2 are the ways ScrollList knows: 1 a page up, 2 a page down.
  list.Up = TransferButton(this, "cb54", 10, 10, 1);
  list.Down = TransferButton(this, "cb44", 10, 10, 2);
  for (Ti_AnimButton* arrow : {list.Up, list.Down}) arrow->OnPress = [this, &list](int way) { ScrollList(list, way); };
  list.Thumb = new Twb_ScrollButton(this);
  list.Thumb->Orientation = 1;
  list.Thumb->SetPictureId(Ui_FindPicId("312ball01"));
  list.Thumb->OnMove = [this, &list] { ThumbMoved(list); };
  for (int k = 1; k <= kSortKeys; ++k) {
    Ti_AnimButton* b = TransferButton(this, k == 2 ? "cb93" : "cb92", 16, 16, k);
    b->SetShowHint(true);
    b->SetHint(SortHint(k));
    b->OnPress = [this, store](int key) { store ? SortStore(key) : SortMaterial(key); };
    list.SortButtons[static_cast<std::size_t>(k - 1)] = b;
  }
}

// Puts all controls of a list on the left (side 0) or the right (side 1). It can be called again
// at any time, as SetDirection does to swap the lists; the controls keep their handlers, since
// these are bound to the list and not to the side.
void TStoreTransferForm::PlaceList(TList& list, int side) {
  const int dx = side * kSideShift;
  for (int n = 0; n < kRows; ++n) list.Rows[static_cast<std::size_t>(n)]->SetBounds(61 + dx, 85 + 16 * n, 128, 13);
  list.Up->SetBounds(232 + dx, 86, 10, 10);
  list.Down->SetBounds(232 + dx, 401, 10, 10);
  list.Thumb->SetBounds(233 + dx, kThumbTop, 9, 10);
  list.Thumb->SetMinPos(kThumbTop);
  list.Thumb->SetMaxPos(kThumbBottom);
  list.SortButtons[0]->SetBounds(57 + dx, 425, 16, 16);
  list.SortButtons[1]->SetBounds(77 + dx, 425, 16, 16);
  // Sort keys 3 to 8 stand 22 pixels apart: key 3 at x 99, key 8 at 209, and 264 further right on
  // the other side.
  for (int k = 0; k < 6; ++k) list.SortButtons[static_cast<std::size_t>(k + 2)]->SetBounds(99 + 22 * k + dx, 425, 16, 16);
  list.CountX = 183 + dx;
  list.TitleX = 129 + 266 * side;
  PlaceThumb(list);
}

bool TStoreTransferForm::Open(int direction) {
  SetVisible(true);
  // Showing the window can be refused, in which case Visible stays false. The player is told to
  // close the other windows and no contents are requested.
  if (!Visible) {
    PromptLine_Show(transfer_text::kCloseOthers, 0);
    return false;
  }
  SetShowMode(2);
  SetDirection(direction);
  RequestContents();
  return true;
}

void TStoreTransferForm::RequestContents() {
  QueryStore();
  if (g_MsgSender) g_MsgSender->SendMilitiaMaterialStoreOpen();
}

void TStoreTransferForm::SetDirection(int direction) {
  // Any value but 2 counts as 1, so Direction holds only these two.
  Direction = direction == 2 ? 2 : 1;
  // The source list is placed on the left in both directions, so the arrow in the middle can point
  // the same way.
  PlaceList(Store, Direction == 1 ? 0 : 1);
  PlaceList(Material, Direction == 1 ? 1 : 0);
}

void TStoreTransferForm::SetShowMode(int mode) {
  ShowMode = mode;
  // All pictures are dropped first, so a mode other than 2 keeps none of them, and the two
  // overlays stay at -1 outside the simplified locale.
  backPic_ = overlayPic2_ = overlayPic3_ = -1;
  SourceList().Busy = false;
  Store.SortButtons[0]->SetVisible(mode == 2);
  if (mode != 2) return;
  backPic_ = Ui_FindPicId("stuff_ch_ok1");
  if (Locale_IsSimplifiedChinese()) {
    overlayPic2_ = Ui_FindPicId("stuff_ch_ok2");
    overlayPic3_ = Ui_FindPicId("stuff_ch_ok3");
  }
  // Half of the button's width of 56 is 28, which centres it in place of the constructor's
  // position.
  CloseButton->Left = Width / 2 - 28;
  SetDirection(Direction);
}

void TStoreTransferForm::TakeStoreRecords(std::string_view records) {
  SourceList().Busy = false;
  // Dividing and multiplying again leaves out a cut record at the end: with records of 5 bytes, 12
  // bytes keep 10.
  Store.Content.assign(records.substr(0, records.size() / kStoredRecord * kStoredRecord));
  // A kind-first key starts the list from its top again, as the sort buttons do.
  const bool fromTop = StoredList_Sort(Store.Content, Store.SortKey);
  Store.Entries = StoredList_Records(Store.Content);
  // A fresh list can be shorter than the one before, so the old top row is pulled back until the
  // last page is filled again.
  Store.TopRow = fromTop ? 0 : std::clamp(Store.TopRow, 0, std::max(0, Store.Entries - kRows));
  if (fromTop) PlaceThumb(Store);
  SetShowMode(2);
  FillList(Store);
  if (g_MenuHandler) g_MenuHandler->SetFocus(this, true);
}

void TStoreTransferForm::LoadMaterialContent(std::string_view payload) {
  SourceList().Busy = false;
  // At level 3 the store takes up to 3000 of each stacking item. This bounds a quantity, while
  // MaterialCapacity bounds the number of entries.
  MaterialLimit = kFacilityStep * FacilityTable_Level(kFacilityMaterialStore);
  // The payload starts with the entry count and the capacity, two bytes each with the low byte
  // first, and the records follow from byte 4. Bytes 44 and 1 read as 300. A byte beyond the end
  // reads as 0, so a short payload gives an empty list.
  const auto byte = [&](std::size_t i) { return i < payload.size() ? static_cast<std::uint8_t>(payload[i]) : 0; };
  MaterialCapacity = byte(2) | byte(3) << 8;
  const std::string_view records = payload.size() > 4 ? payload.substr(4) : std::string_view{};
  Material.Content.assign(records.substr(0, records.size() / kStoredRecord * kStoredRecord));
  // The entry count is the one the store reports, but never more than the records that came.
  Material.Entries = std::min<int>(byte(0) | byte(1) << 8, StoredList_Records(Material.Content));
  Material.TopRow = std::clamp(Material.TopRow, 0, std::max(0, Material.Entries - kRows));
  if (StoredList_Sort(Material.Content, Material.SortKey)) {
    Material.TopRow = 0;
    PlaceThumb(Material);
  }
  SetShowMode(2);
  FillList(Material);
  if (g_MenuHandler) g_MenuHandler->SetFocus(this, true);
}

void TStoreTransferForm::SortStore(int key) {
  // With an empty list the key is not taken over, so the next contents arrive sorted by the
  // earlier one.
  if (StoredList_Records(Store.Content) == 0) return;
  Store.SortKey = key;
  // Only a kind-first key goes back to the top; other sorts keep the rows in view where they are.
  // Draw refills the labels, so none are filled here.
  if (StoredList_Sort(Store.Content, key)) {
    Store.TopRow = 0;
    PlaceThumb(Store);
  }
}

void TStoreTransferForm::SortMaterial(int key) {
  if (StoredList_Records(Material.Content) == 0) return;
  Material.SortKey = key;
  if (StoredList_Sort(Material.Content, key)) {
    Material.TopRow = 0;
    PlaceThumb(Material);
  }
}

// Tells the player the reason itself, so a caller only has to stop when it returns true.
bool TStoreTransferForm::MaterialRefuses(const TItemRec5& record) const {
  if (!MaterialClass(ObjData_GetClass(record.ItemId)) || MaterialRefusedKind(ObjData_GetEquipKind(record.ItemId))) {
    PromptLine_Show(transfer_text::kNotForMaterial, 0);
    return true;
  }
  int at = -1;
  // The index tells "none held" from "held". At level 0 the limit is 0 and a count of 0 would
  // reach it, but an item not yet in the list is not refused here.
  if (TransferStacks(record.ItemId) && StoredList_Held(Material.Content, record.ItemId, at) >= MaterialLimit && at >= 0) {
    PromptLine_Show(transfer_text::kAtLimit, 0);
    return true;
  }
  return false;
}

void TStoreTransferForm::ClickStoreRow(int row) {
  if (ShowMode != 2 || Direction != 1) return;
  const int index = Store.TopRow + row;
  const TItemRec5 r = StoredList_Record(Store.Content, index);
  // The refusal comes before the busy check, so its message appears even while another move is
  // waiting.
  if (r.ItemId == 0 || MaterialRefuses(r) || Store.Busy) return;
  Store.Busy = true;
  // The index is kept because the answer to the prompt comes later; ConfirmToMaterial reads the
  // record through it.
  Store.Moving = index;
  const int count = StoredList_RowCount(r);
  if (count == 1) {
    // A single item needs no question. The confirmation reads its quantity from the prompt's
    // input, so the 1 is written there first.
    if (g_ModalMenuForm) g_ModalMenuForm->SetInputText("1");
    return ConfirmToMaterial();
  }
  int n = count;
  if (TransferStacks(r.ItemId)) {
    int at = -1;
    const int held = StoredList_Held(Material.Content, r.ItemId, at);
    // Offers only what still fits: with a limit of 3000, 2900 held and 500 stored, the prompt
    // offers 100.
    if (n + held > MaterialLimit) n = std::max(0, MaterialLimit - held);
  }
  AskQuantity(n, 14, true);
}

void TStoreTransferForm::ClickMaterialRow(int row) {
  if (ShowMode != 2 || Direction != 2 || Material.Busy) return;
  const int index = Material.TopRow + row;
  const TItemRec5 r = StoredList_Record(Material.Content, index);
  if (r.ItemId == 0 || !StoreAdmits(r.ItemId)) return;
  Material.Busy = true;
  Material.Moving = index;
  // The limit is fixed at the click, and ConfirmToStore later checks the typed number against this
  // same value.
  storeTarget_ = StoreLimit();
  const int count = StoredList_RowCount(r);
  if (count == 1) {
    if (g_ModalMenuForm) g_ModalMenuForm->SetInputText("1");
    return ConfirmToStore();
  }
  int n = count;
  if (TransferStacks(r.ItemId)) {
    int at = -1;
    const int held = StoredList_Held(Store.Content, r.ItemId, at);
    if (n + held > storeTarget_) n = std::max(0, storeTarget_ - held);
  }
  if (n == 0) {
    // No prompt will open to clear the mark, so it is taken back here; otherwise the rows would
    // stay blocked.
    Material.Busy = false;
    return PromptLine_Show(transfer_text::kAtLimit, 0);
  }
  AskQuantity(n, 15, false);
}

void TStoreTransferForm::AskQuantity(int most, int promptMode, bool toMaterial) {
  if (!g_ModalMenuForm) return;
  g_ModalMenuForm->Open(storage_text::kAskCount + std::to_string(most) + ")", promptMode, 0, "");
  // The largest quantity is filled in beforehand, so OK alone moves all that fits.
  g_ModalMenuForm->SetInputText(std::to_string(most));
  // Both actions are bound for this one question only; StoreTransfer_EndPrompt hands the prompt
  // back its own.
  g_ModalMenuForm->BindOk([this, toMaterial](int) { toMaterial ? ConfirmToMaterial() : ConfirmToStore(); });
  g_ModalMenuForm->BindCancel([this](int) { CancelQuantity(); });
}

// Closes the prompt without action and gives the focus back.
static void StoreTransfer_EndPrompt(TStoreTransferForm* form) {
  // The prompt is shared with other windows, so its own actions are put back before it closes and
  // none of this form's handlers stay bound to it.
  Storage_RestorePrompt();
  if (g_ModalMenuForm && g_ModalMenuForm->Visible) g_ModalMenuForm->Cancel(0);
  if (g_MenuHandler) g_MenuHandler->SetFocus(form, true);
}

// Reads the quantity from the prompt's input and sends the move. Input that is refused clears the
// busy mark so a row can be clicked again, while a move that goes out leaves it set, and new
// contents or the close button clear it. The prompt is ended on every path.
void TStoreTransferForm::ConfirmToMaterial() {
  std::int64_t v = 0;
  if (!TakeTypedNumber(v)) {
    TransferBox(transfer_text::kTypeNumber);
    SourceList().Busy = false;
  } else if (v > 0 && v <= kTransferCountMost) {
    // Above the stored count it goes as typed; beyond the record's two count bytes it cannot.
    MoveToMaterial(Store.Moving, static_cast<int>(v));
  } else {
    TransferBox(storage_text::kOutOfRange);
    Store.Busy = false;
  }
  StoreTransfer_EndPrompt(this);
}

void TStoreTransferForm::ConfirmToStore() {
  std::int64_t v = 0;
  if (!TakeTypedNumber(v)) {
    TransferBox(transfer_text::kTypeNumber);
    // Zero and anything above the limit taken at the click fall through to the out-of-range
    // message.
    SourceList().Busy = false;
  } else if (v >= 1 && v <= storeTarget_ && v <= kTransferCountMost) {
    MoveToStore(Material.Moving, static_cast<int>(v));
  } else {
    TransferBox(storage_text::kOutOfRange);
    Material.Busy = false;
  }
  StoreTransfer_EndPrompt(this);
}

void TStoreTransferForm::CancelQuantity() {
  Store.Busy = false;
  Material.Busy = false;
  StoreTransfer_EndPrompt(this);
}

// Builds the record to send. A stack carries the quantity moved with the high byte first, so 700
// becomes 2 and 188; an item of stack mode 1 goes with all its bytes as stored.
TItemRec5 TStoreTransferForm::MoveRecord(const TItemRec5& stored, int quantity) {
  if (TransferStacks(stored.ItemId))
    return {stored.ItemId, static_cast<std::uint8_t>((quantity >> 8) & 0xFF), static_cast<std::uint8_t>(quantity & 0xFF), 0};
  if (ObjData_GetStackMode(stored.ItemId) == 1) return stored;
  // Any other item carries no item bytes of its own.
  return {stored.ItemId, 0, 0, stored.Flags};
}

// Takes the moved quantity out of the local list without waiting for an answer. Anything that does
// not stack loses its whole record, whatever the quantity.
void TStoreTransferForm::TakeFromSource(TList& source, int index, int quantity) {
  const TItemRec5 r = StoredList_Record(source.Content, index);
  if (r.ItemId == 0) return;
  const auto erase = [&] {
    // Erasing moves the later records one place forward, so an index kept from before names
    // another record afterwards.
    source.Content.erase(static_cast<std::size_t>(index) * kStoredRecord, kStoredRecord);
    source.Entries = std::max(0, source.Entries - 1);
  };
  if (!TransferStacks(r.ItemId)) return erase();
  const int stored = r.Count();
  if (quantity == stored) return erase();
  if (quantity > stored) return;
  // Taking 120 from a stack of 500 leaves 380, written back as the bytes 1 and 124.
  const int left = stored - quantity;
  StoredList_Put(source.Content, index, {r.ItemId, static_cast<std::uint8_t>(left >> 8), static_cast<std::uint8_t>(left & 0xFF), 0});
}

// Adds the moved record to the local list. Items that do not stack, and the first stack of an
// item, get a new entry at the end; a further quantity joins the stack already held, and the bound
// applies to that sum.
void TStoreTransferForm::AddToDestination(TList& destination, const TItemRec5& record, int quantity, int bound) {
  if (!TransferStacks(record.ItemId)) {
    destination.Content += record.Wire();
    ++destination.Entries;
    return;
  }
  int at = -1;
  const int held = StoredList_Held(destination.Content, record.ItemId, at);
  if (at < 0) {
    destination.Content += record.Wire();
    ++destination.Entries;
    return;
  }
  const int total = quantity + held;
  // A sum beyond the bound leaves the held stack as it is.
  if (total > bound) return;
  StoredList_Put(destination.Content, at, {record.ItemId, static_cast<std::uint8_t>(total >> 8), static_cast<std::uint8_t>(total & 0xFF), 0});
}

void TStoreTransferForm::MoveToMaterial(int index, int quantity) {
  const TItemRec5 stored = StoredList_Record(Store.Content, index);
  if (stored.ItemId == 0) return;
  // The record is built before TakeFromSource runs, since that may erase the stored one at this
  // index.
  const TItemRec5 record = MoveRecord(stored, quantity);
  if (g_MsgSender) g_MsgSender->SendMilitiaStoreTransfer(KindToMaterial(), record.Wire());
  TakeFromSource(Store, index, quantity);
  FillList(Store);
  int at = -1;
  const int held = StoredList_Held(Material.Content, stored.ItemId, at);
  // An item already held is measured against the quantity limit and needs no new entry. A new item
  // needs a free one: 40 entries at a capacity of 40 count as full.
  const bool full = (at >= 0 && held >= MaterialLimit) || (at < 0 && Material.Entries + 1 > MaterialCapacity);
  if (full) return PromptLine_Show(transfer_text::kStoreFull, 0);
  AddToDestination(Material, record, quantity, MaterialLimit);
  FillList(Material);
}

// The same move from the other list: the record is read and sent first, then both local lists
// follow, each refilled after its change.
void TStoreTransferForm::MoveToStore(int index, int quantity) {
  const TItemRec5 stored = StoredList_Record(Material.Content, index);
  if (stored.ItemId == 0) return;
  const TItemRec5 record = MoveRecord(stored, quantity);
  if (g_MsgSender) g_MsgSender->SendMilitiaStoreTransfer(KindToStore(), record.Wire());
  TakeFromSource(Material, index, quantity);
  FillList(Material);
  AddToDestination(Store, record, quantity, MaterialLimit);
  FillList(Store);
}

void TStoreTransferForm::FillList(TList& list) {
  // Rebuilt together with the labels, so entry i of Counts belongs to label i; DrawCounts relies
  // on this.
  list.Counts.clear();
  for (Ti_StaticText* l : list.Rows) {
    l->SetVisible(false);
    l->SetCaption("");
  }
  list.SortButtons[0]->SetHint(storage_text::kKindSortHint + std::to_string(StoredList_Records(list.Content)));
  for (int r = list.TopRow; r < list.TopRow + kRows && r < StoredList_Records(list.Content); ++r) {
    Ti_StaticText& l = *list.Rows[static_cast<std::size_t>(r - list.TopRow)];
    l.SetVisible(true);
    const TItemRec5 rec = StoredList_Record(list.Content, r);
    // An empty record keeps its row, and its place in the count column, empty.
    if (rec.ItemId == 0) {
      list.Counts.emplace_back();
      continue;
    }
    // The number is the place in the whole list, not on the page: with TopRow 40 the first label
    // starts with 41.
    l.SetCaption(std::to_string(r + 1) + "." + ObjData_GetName(rec.ItemId));
    list.Counts.push_back(std::to_string(StoredList_RowCount(rec)));
  }
}

void TStoreTransferForm::DrawCounts(const TList& list) {
  Ui_TextArgs t;
  t.keyed = true;
  t.textColor = kTransferTextColour;
  for (std::size_t i = 0; i < list.Counts.size(); ++i) {
    const TItemRec5 r = StoredList_Record(list.Content, list.TopRow + static_cast<int>(i));
    // Uses the same start and step as the row labels in PlaceList, so row 3 lies at Top + 133. A
    // change to one needs the other.
    t.y = Top + 85 + 16 * static_cast<int>(i);
    const std::string durability = Storage_DurabilityText(r);
    if (!durability.empty()) {
      // A durability or remaining-days text is longer than a count, so it starts 8 pixels further
      // left and may run wider.
      t.x = Left + list.CountX - 8;
      t.maxWidth = 140;
      Ui_TextOut(0, t, durability);
      continue;
    }
    t.x = Left + list.CountX;
    t.maxWidth = 40;
    Ui_TextOut(0, t, list.Counts[i]);
  }
}

void TStoreTransferForm::ScrollList(TList& list, int way) {
  // A list that fits on one page does not scroll; this also keeps Entries - kRows below from going
  // negative.
  if (list.Entries <= kRows) return;
  if (way == 1) list.TopRow = std::max(0, list.TopRow - kRows);
  // A step is a whole page, but the last page stays filled: three rows before the end it moves by
  // only three.
  if (way == 2) list.TopRow = std::min(list.Entries - kRows, list.TopRow + kRows);
  PlaceThumb(list);
  FillList(list);
}

void TStoreTransferForm::PlaceThumb(TList& list) {
  Twb_ScrollButton& t = *list.Thumb;
  const int span = list.Entries - kRows;
  // Maps the top row onto the track. With positions 100 to 400 and a span of 30, row 10 puts the
  // thumb at 200. Without a span the thumb rests at the top, which also avoids dividing by zero.
  t.Top = span > 0 ? t.MinPos + (t.MaxPos - t.MinPos) * std::clamp(list.TopRow, 0, span) / span : t.MinPos;
}

void TStoreTransferForm::ThumbMoved(TList& list) {
  const Twb_ScrollButton& t = *list.Thumb;
  if (list.Entries <= kRows || t.MaxPos <= t.MinPos) return PlaceThumb(list);
  // The reverse of PlaceThumb: on a track from 100 to 400 with a span of 30, a thumb at 200 gives
  // row 10. Multiplying before dividing keeps the integer result from collapsing to 0.
  list.TopRow = std::clamp((list.Entries - kRows) * (t.Top - t.MinPos) / (t.MaxPos - t.MinPos), 0, list.Entries - kRows);
  FillList(list);
}

void TStoreTransferForm::ShowRowInfo(const TList& list, int row) {
  const TItemRec5 r = StoredList_Record(list.Content, list.TopRow + row);
  if (!g_BankItemForm || r.ItemId == 0) return;
  const bool single = ObjData_GetStackMode(r.ItemId) == 1;
  const Twb_Point p = list.Rows[static_cast<std::size_t>(row)]->ScreenPos();
  // Only stack mode 1 items have bytes that describe the piece. In a stack Hi and Lo are the
  // count, so zeros are passed instead.
  g_BankItemForm->ShowItemInfo(p.x, p.y, r.ItemId, single ? r.Hi : 0, single ? r.Lo : 0, single ? r.Flags : 0);
}

void TStoreTransferForm::HideRowInfo() {
  if (g_BankItemForm) g_BankItemForm->HideItemInfo();
}

void TStoreTransferForm::CloseClicked() {
  // Both marks are cleared, whichever list is the source, so a move still waiting does not block
  // the rows later.
  Store.Busy = false;
  Material.Busy = false;
}

void TStoreTransferForm::Draw() {
  Ui_DrawPic(backPic_, Left, Top, true, 31);
  Ui_DrawPicRect(arrowPic_, Left + 260, Top + 220, Twb_Rect{0, 0, 52, 28}, true, 31);
  if (ShowMode != 2) return;
  for (const int x : {87, 350}) Ui_DrawPic(overlayPic2_, Left + x, Top + 62, true, 31);
  for (const int x : {197, 462}) Ui_DrawPic(overlayPic3_, Left + x, Top + 62, true, 31);
  // Refilling on each draw is what makes a new sort order visible. It must come before DrawCounts,
  // which reads the Counts rebuilt here.
  FillList(Store);
  FillList(Material);
  Ui_TextArgs t;
  t.keyed = true;
  t.textColor = kTransferTextColour;
  t.maxWidth = 120;
  t.y = Top + 31;
  t.x = Left + Store.TitleX;
  Ui_TextOut(0, t, StoreTitle());
  t.x = Left + Material.TitleX;
  Ui_TextOut(0, t, transfer_text::kMaterialTitle);
  DrawCounts(Store);
  DrawCounts(Material);
}

void TStoreTransferForm::Update(Twb_MenuHandler& handler) {
  // A pending bag list stops drawing and mouse handling alike, so no row can be clicked meanwhile.
  if (!Visible || BagListPending != 0) return;
  Draw();
  if (MouseInside(handler)) handler.UnderMouse = this;
  UpdateChildren(handler);
}

void TStoreTransferForm::DoMouseWheelDown(int, Twb_Point mouse, bool& handled) {
  // Right of the middle lies the destination, which is Material in direction 1 and Store in
  // direction 2; left of it the source list scrolls.
  ScrollList(mouse.x > 400 ? (Direction == 1 ? Material : Store) : SourceList(), 2);
  handled = true;
}

void TStoreTransferForm::DoMouseWheelUp(int, Twb_Point mouse, bool& handled) {
  ScrollList(mouse.x > 400 ? (Direction == 1 ? Material : Store) : SourceList(), 1);
  handled = true;
}

// ---- The bank beside the material store ----

int okTi_BankForm::BankLimit(const std::array<std::uint8_t, 4>& flags) {
  // Each flag adds a fixed amount for any value but 0: the first two alone give 5000, all four
  // 7000.
  return 2000 + (flags[0] ? 1000 : 0) + (flags[1] ? 2000 : 0) + (flags[2] ? 1000 : 0) + (flags[3] ? 1000 : 0);
}

const char* okTi_BankForm::StoreTitle() const { return transfer_text::kBankTitle; }

void okTi_BankForm::QueryStore() {
  if (g_MsgSender) g_MsgSender->SendBankOpen();
}

int okTi_BankForm::StoreLimit() {
  // Worked out anew on each call, so it follows the flags that came with the latest contents.
  BankItemLimit = BankLimit(CapacityFlags);
  return BankItemLimit;
}

void okTi_BankForm::LoadStoreContent(std::string_view payload) {
  for (std::size_t i = 0; i < CapacityFlags.size(); ++i)
    CapacityFlags[i] = i < payload.size() ? static_cast<std::uint8_t>(payload[i]) : 0;
  // The records start behind the four flag bytes; a payload with nothing after them empties the
  // list. The flags are stored first, so the limit is right once rows can be clicked.
  TakeStoreRecords(payload.size() > 4 ? payload.substr(4) : std::string_view{});
}

// ---- The militia's item store beside the material store ----

const char* okTi_BankForm2::StoreTitle() const { return transfer_text::kItemStoreTitle; }

void okTi_BankForm2::QueryStore() {
  if (g_MsgSender) g_MsgSender->SendMilitiaStoreQuery();
}

// Checks class and kind first, then the quantity held, and shows the reason for a refusal itself.
// As in MaterialRefuses, the limit only counts for a stacking item already in the list.
bool okTi_BankForm2::StoreAdmits(std::uint16_t id) {
  const int c = ObjData_GetClass(id);
  const bool classOk = (c >= 1 && c <= 33) || OneOf(c, {35, 36, 37, 38, 42, 43});
  if (!classOk || OneOf(ObjData_GetEquipKind(id), {2, 4, 5, 8, 9, 10, 11, 12, 15, 16})) {
    PromptLine_Show(transfer_text::kNotForItemStore, 0);
    return false;
  }
  int at = -1;
  if (TransferStacks(id) && StoredList_Held(Store.Content, id, at) >= ItemStoreLimit && at >= 0) {
    PromptLine_Show(transfer_text::kAtLimit, 0);
    return false;
  }
  return true;
}

void okTi_BankForm2::LoadStoreContent(std::string_view payload) {
  ItemStoreLimit = kFacilityStep * FacilityTable_Level(kFacilityItemStore);
  // The four bytes in front of the records are skipped; the limit comes from the facility's level
  // instead.
  TakeStoreRecords(payload.size() > 4 ? payload.substr(4) : std::string_view{});
}

}  // namespace qel
