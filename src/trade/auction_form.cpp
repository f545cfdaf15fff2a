/*
 * Runs the client side of a four-listing auction: one handler object owns the auction window and
 * the item picker, and the free functions open it, free it and end it with the stage. Listings
 * come in through SetLot, which stores and shows them; the bid and raise buttons lead to Bid,
 * which checks the typed number and sends the price. A sale button opens the picker over a freshly
 * built sale list, and ConfirmSale sends the chosen item. The windows, cells and handler find each
 * other through global pointers that are null outside the handler's life, so callbacks test them
 * first.
 */
#include "trade/auction_form.h"

#include <algorithm>
#include <limits>

#include "charset/cv_code.h"
#include "events/event_manager.h"
#include "gamebase/obj_data.h"
#include "net/msg_sender.h"
#include "trade/auction_texts.h"
#include "ui/editor.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/menu_handler.h"
#include "ui/se_scroll_button.h"
#include "ui/short_msg_form.h"
#include "ui/ui_draw.h"
#include "world/man_own.h"
#include "world/player_manager.h"
#include "world/role.h"

namespace qel {
namespace at = auction_text;
namespace {

// Each listing's controls sit this many pixels right of the previous one's: listing 3 starts at
// 507, so its icon is at 507 + 107 = 614.
constexpr int kAuctionColumnStep = 169;
constexpr std::uint16_t kAuctionWhite = 0xFFFF;
constexpr int kPickerThumbLow = 65;
// The thumb is 16 high, so its lowest top is 65 + 119 - 16 = 168; its bottom then reaches 184,
// where the down arrow begins.
constexpr int kPickerThumbLength = 119;
// BuildSaleList does not look at this class; such an item can be picked and is refused in
// ConfirmSale.
constexpr std::uint8_t kNotForSaleClass = 44;
// The highest price that fits the 32-bit Price of a listing: 4294967295.
constexpr std::int64_t kAuctionWordMost = std::numeric_limits<std::uint32_t>::max();

// The handler, and the windows of a handler already freed (freed in turn when the next is made).
std::unique_ptr<TAuctionHandle>& AuctionHandleOwner() {
  static std::unique_ptr<TAuctionHandle> open;
  return open;
}
// Windows outlive their handler here, because the handler may be freed from a click that one of
// them is still handling.
struct AuctionRetiredWindows {
  std::unique_ptr<TAuctionForm> window;
  std::unique_ptr<TItemSelectForm> picker;
};
AuctionRetiredWindows& AuctionRetired() {
  static AuctionRetiredWindows retired;
  return retired;
}

// In the simplified Chinese locale "BtnAdd" becomes "BtnAdd_GB"; elsewhere the name stays as it
// is.
std::string AuctionPicName(const std::string& name) { return Locale_IsSimplifiedChinese() ? name + "_GB" : name; }

Twb_FixedLabel* AuctionLabel(Twb_GrBasic* owner, int x, int y, int w, int h) {
  auto* l = new Twb_FixedLabel(owner);
  l->SetBounds(x, y, w, h);
  l->SetTextColor(kAuctionWhite);
  l->SetBackColor(0);
  l->SetAlignment(1);
  l->SetRealign(true);
  l->SetVisible(true);
  return l;
}

// Ten characters are enough for the largest 32-bit number, but also admit 9999999999, so readers
// of the text must still check the range.
Twb_Editor* AuctionEditor(Twb_GrBasic* owner, int x, int y, int w, int h) {
  auto* e = new Twb_Editor(owner);
  e->SetBounds(x, y, w, h);
  e->SetPictureId(Ui_FindPicId("cb3"));
  e->SetTextColor(kAuctionWhite);
  e->SetMaxLength(10);
  e->SetVisible(true);
  e->SetEnabled(true);
  return e;
}


// Empty when the player manager does not know the number; the seller label then stays blank
// although the listing is shown.
std::string AuctionSellerName(std::uint32_t number) {
  if (!g_PlayerManager) return {};
  const Tcs_Player* p = g_PlayerManager->GetPlayer(g_PlayerManager->FindPlayerById(number));
  return p ? p->Name : std::string();
}

void AuctionNotice(const std::string& text) {
  if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(text, 5000, true);
}

}  // namespace

// Eighteen digits stay below the 64-bit limit of about 9.22e18, so the sum cannot overflow and
// needs no check in the loop. Signs and blanks are refused; "007" reads as 7.
std::optional<std::int64_t> Auction_ReadNumber(std::string_view text) {
  if (text.empty() || text.size() > 18) return std::nullopt;
  std::int64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

std::string Auction_ItemName(std::uint16_t id) { return id == 0 ? std::string() : ObjData_GetName(id); }

// ---- The handler's life ----

void Auction_Open() {
  std::unique_ptr<TAuctionHandle>& open = AuctionHandleOwner();
  if (open) {
    // A second opening keeps the handler and its listings; it only brings a hidden window back.
    if (TAuctionForm* w = open->Window(); w && !w->Visible) {
      // Focusing with the show flag shows it; its own slot would refuse a second show.
      if (g_MenuHandler) g_MenuHandler->SetFocus(w, true);
      if (!w->Visible) w->SetVisible(true);
    }
    return;
  }
  // The windows of the previous handler go here, before new ones are made; by now the click that
  // closed them has returned.
  AuctionRetired() = {};
  // The constructor runs while g_AuctionHandle is still null, so code it reaches must not count on
  // that pointer.
  open = std::make_unique<TAuctionHandle>();
  g_AuctionHandle = open.get();
}

void Auction_Free() {
  // The handler is moved into a local and dies at the closing brace, after the global is cleared.
  // Whatever its destructor sets off already finds no handler, and a nested call finds nothing
  // left to free.
  std::unique_ptr<TAuctionHandle> freed = std::move(AuctionHandleOwner());
  g_AuctionHandle = nullptr;
}

void Auction_EndStage() {
  // The order matters: freeing the handler moves its windows into the retired store, and only then
  // does clearing the store destroy them. Do not call this from an event of either window, which
  // would be deleted under its own running code.
  Auction_Free();
  AuctionRetired() = {};
}

TAuctionHandle::TAuctionHandle() {
  window_ = std::make_unique<TAuctionForm>();
  picker_ = std::make_unique<TItemSelectForm>();
  // The window pointers are set before the forms are added and focused, so that events from those
  // calls can already find both windows.
  g_AuctionForm = window_.get();
  g_ItemSelectForm = picker_.get();
  if (g_MenuHandler) {
    g_MenuHandler->AddForm(window_.get());
    g_MenuHandler->SetFocus(window_.get(), true);
    g_MenuHandler->AddForm(picker_.get());
  } else {
    window_->SetVisible(true);
  }
  picker_->SetVisible(false);
  // No listing takes a bid until SetLot has filled it.
  for (TAuctionListing& lot : Lots) lot.BidAllowed = false;
  MinimumRaise = 100;
}

TAuctionHandle::~TAuctionHandle() {
  if (g_MsgSender) g_MsgSender->SendAuctionChannel(1);
  if (g_EventManager) g_EventManager->ClearServiceWindowMark();
  // Closing the picker gives up its modal hold on the menu handler; this has to happen before the
  // form is removed below.
  if (picker_ && picker_->Visible) picker_->ClosePicker();
  window_->SetVisible(false);
  picker_->SetVisible(false);
  if (g_MenuHandler) {
    g_MenuHandler->RemoveForm(picker_.get());
    g_MenuHandler->RemoveForm(window_.get());
  }
  g_ItemSelectForm = nullptr;
  g_AuctionForm = nullptr;
  // The windows may be running the click that freed the handler: they go when the next one is made.
  AuctionRetired().window = std::move(window_);
  AuctionRetired().picker = std::move(picker_);
}

// Rebuilds the list from the bag view, keeping entries whose bag slot exists and whose EquipKind
// is one of the five accepted values. Without the own character or its role the list is empty.
void TAuctionHandle::BuildSaleList() {
  SaleList.clear();
  SaleList.reserve(kSaleListMost);
  const Tk_ManOwn* own = g_ManOwn;
  const Tcs_Role* role = g_Role;
  if (own && role) {
    int marks = static_cast<int>(std::count_if(own->InventoryList.begin(), own->InventoryList.end(),
                                               [](const TBagViewEntry& e) { return e.ItemId == kWeightMark; }));
    // True when less than 100 of the load is free: with MaxLoad 1000, a Load of 901 counts and 900
    // does not. The casts keep the difference signed, so a MaxLoad below 100 gives a negative
    // bound instead of wrapping.
    const bool low = static_cast<int>(role->Load) > static_cast<int>(role->MaxLoad) - 100;
    for (const TBagViewEntry& e : own->InventoryList) {
      // The cap of 100 also keeps the size within the 8-bit SaleCount set at the end.
      if (static_cast<int>(SaleList.size()) >= kSaleListMost) break;
      const TBagSlotRec* slot = role->BagSlot(e.Position);
      if (!slot || e.ItemId == 0) continue;
      if (e.ItemId == kWeightMark) {
        // While the load is nearly full, the last kWeightMark entry is held back. With three of
        // them, marks goes 3, 2, 1: the first two pass on to the kind check and the third is
        // skipped.
        if (low && marks == 1) continue;
        --marks;
      }
      const int kind = slot->EquipKind;
      if (kind == 1 || kind == 2 || kind == 9 || kind == 12 || kind == 13) SaleList.push_back({e.ItemId, e.Position, e.Quantity});
    }
  }
  SaleCount = static_cast<std::uint8_t>(SaleList.size());
}

// Unlike Bid, which ignores a bad index, this throws on one.
void TAuctionHandle::SetLot(int a, const TAuctionListing& listing) {
  if (a < 0 || a >= TAuctionForm::kListings) throw RangeError("auction listing " + std::to_string(a));
  TAuctionListing& lot = Lots[static_cast<std::size_t>(a)];
  lot = listing;
  // Set after the copy, so the caller's own BidAllowed has no effect; each delivery reopens the
  // listing for one bid.
  lot.BidAllowed = true;
  if (!window_) return;
  TAuctionForm::ListingControls& c = window_->Listings[static_cast<std::size_t>(a)];
  if (lot.Item.ItemId >= kEmptyBelow) {
    c.Icon->SetItem(lot.Item.ItemId, lot.Item.Hi, static_cast<std::int16_t>(lot.Item.Lo), lot.Item.Flags, lot.Quantity, true);
    c.Name->SetCaption(Auction_ItemName(lot.Item.ItemId));
    c.Seller->SetCaption(AuctionSellerName(lot.SellerNumber));
    // Turn counts from 0 and is shown from 1: a Turn of 0 reads as 1.
    c.Turn->SetCaption(std::string(at::kTurnHead) + std::to_string(lot.Turn + 1) + at::kTurnTail);
    c.Price->SetCaption(std::to_string(lot.Price));
  } else {
    c.Icon->SetItem(0, 0, 0, 0, 0, false);
    c.Icon->SetCaption("");
    for (Twb_FixedLabel* l : {c.Name, c.Seller, c.Turn, c.Price}) l->SetCaption("");
  }
  // Written for empty listings too; an id of 0 gives an empty name and so wipes the previous text.
  for (int j = 0; j < TAuctionForm::kFurther; ++j)
    c.Further[static_cast<std::size_t>(j)]->SetCaption(Auction_ItemName(lot.FurtherItems[static_cast<std::size_t>(j)]));
}

void TAuctionHandle::Bid(int i, bool raise) {
  if (i < 0 || i >= TAuctionForm::kListings || !window_) return;
  TAuctionListing& lot = Lots[static_cast<std::size_t>(i)];
  if (!lot.BidAllowed || lot.Item.ItemId == 0) return;
  TAuctionForm::ListingControls& c = window_->Listings[static_cast<std::size_t>(i)];
  Twb_Editor* editor = raise ? c.RaiseEditor : c.BidEditor;
  const std::optional<std::int64_t> value = Auction_ReadNumber(editor->GetText());
  // Text that is no number, or one beyond 32 bits, empties the editor and leaves the listing open
  // for another try.
  if (!value || *value > kAuctionWordMost) return editor->Clear();
  // A raise that would carry the price past 32 bits is refused like a raise that is too small.
  const std::int64_t bid = raise ? std::int64_t{lot.Price} + *value : *value;
  // A raise must reach MinimumRaise, a bid must exceed the price. At price 1000 and minimum 100, a
  // raise of 100 passes and 99 fails; a bid of 1001 passes and 1000 fails.
  const bool fits = raise ? *value >= MinimumRaise && bid <= kAuctionWordMost : *value > lot.Price;
  if (!fits) return editor->Clear();
  // The message numbers listings from 1 and carries the full new price even for a raise: 1000
  // raised by 100 is sent as 1100.
  if (g_MsgSender) g_MsgSender->SendAuctionPrice(i + 1, bid, lot.Item.ItemId);
  // Blocks a second bid on the same state of the listing until SetLot stores it again.
  lot.BidAllowed = false;
}

// ---- The controls ----

void TAuctionButton::DoLeftButtonDown(int shift, int x, int y) {
  if (OnTagDown) OnTagDown(Tag);
  Twb_Button::DoLeftButtonDown(shift, x, y);
}

// Finds its sale entry anew on each draw, so scrolling needs no refilling of cells: FirstRow 2,
// Row 1, Column 3 gives (2 + 1) * 4 + 3 = 15. Item and count come from the live bag slot, not from
// the copy in the sale list.
void TSelectItemImg::Draw() {
  const TItemSelectForm* picker = g_ItemSelectForm;
  const TAuctionHandle* handle = g_AuctionHandle;
  if (!picker || !handle) return;
  const int index = (picker->FirstRow + Row) * TItemSelectForm::kColumns + Column;
  Tag = index;
  // Cleared first, so a cell past the end of the list does not keep the item it showed before.
  ItemId = 0;
  if (index < 0 || index >= handle->SaleCount || index >= static_cast<int>(handle->SaleList.size())) return;
  const TAuctionSaleEntry& e = handle->SaleList[static_cast<std::size_t>(index)];
  const TBagSlotRec* slot = g_Role ? g_Role->BagSlot(e.Position) : nullptr;
  if (!slot || slot->ItemId == 0) {
    Tag = 0;
    return;
  }
  SetItem(slot->ItemId, slot->Hi, static_cast<std::int16_t>(slot->Lo), slot->Flags,
          static_cast<std::uint32_t>(std::max<std::int32_t>(slot->Count, 0)), true);
  TItemImage::Draw();
}

// Reports the place in the visible grid; PickCell adds the scroll offset.
void TSelectItemImg::DoLeftButtonDown(int, int, int) {
  if (OnPick) OnPick(Row, Column);
}

void TSelectItemImg::DoMouseWheelDown(int, Twb_Point, bool&) {
  if (g_ItemSelectForm) g_ItemSelectForm->ScrollRows(1);
}

void TSelectItemImg::DoMouseWheelUp(int, Twb_Point, bool&) {
  if (g_ItemSelectForm) g_ItemSelectForm->ScrollRows(-1);
}

// ---- The auction window ----

TAuctionForm::TAuctionForm() {
  SetBorder(0);
  Left = 0;
  Top = 0;
  SetWidth(800);
  SetHeight(510);
  SetWindowSlot(kWindowSlot);
  backPic_ = Ui_FindPicId("AuctionForm");
  if (Locale_IsSimplifiedChinese()) {
    patchPic_ = Ui_FindPicId("AuctionPatch");
    titlePic_ = Ui_FindPicId("AuctionFormtito");
  }
  for (int i = 0; i < kListings; ++i) {
    const int a = kAuctionColumnStep * i;
    ListingControls& c = Listings[static_cast<std::size_t>(i)];
    c.Icon = new TItemImage(this);
    c.Icon->SetBounds(a + 107, 43, 32, 32);
    c.Icon->Tag = i;
    c.Icon->SetVisible(true);
    c.Icon->SetEnabled(true);
    c.Name = AuctionLabel(this, a + 148, 45, 110, 30);
    c.Price = AuctionLabel(this, a + 110, 105, 150, 30);
    c.Seller = AuctionLabel(this, a + 110, 130, 150, 30);
    c.Turn = AuctionLabel(this, a + 110, 155, 150, 30);
    c.RaiseButton = Ui_NewPicButton<TAuctionButton>(this, a + 110, 185, 56, 28, AuctionPicName("BtnAdd"));
    // The tag is the 0-based listing index that the button hands to its callback; the sale
    // button's pictures, by contrast, are numbered from 1.
    c.RaiseButton->Tag = i;
    c.RaiseButton->OnTagDown = [this](int tag) { BtnAdd_Down(tag); };
    c.RaiseEditor = AuctionEditor(this, a + 170, 193, 92, 20);
    c.BidButton = Ui_NewPicButton<TAuctionButton>(this, a + 110, 213, 56, 28, AuctionPicName("BtnPrice"));
    c.BidButton->Tag = i;
    c.BidButton->OnTagDown = [this](int tag) { BtnPrice_Down(tag); };
    c.BidEditor = AuctionEditor(this, a + 170, 219, 92, 20);
    for (int j = 0; j < kFurther; ++j) c.Further[static_cast<std::size_t>(j)] = AuctionLabel(this, a + 110, 245 + 26 * j, 150, 30);
    c.SaleButton = Ui_NewPicButton<TAuctionButton>(this, a + 130, 439, 87, 28, AuctionPicName("btnSale" + std::to_string(i + 1)));
    c.SaleButton->Tag = i;
    c.SaleButton->OnTagDown = [this](int tag) { BtnSale_Down(tag); };
  }
  CloseButton = Ui_NewPicButton(this, 774, 10, 16, 16, "tsb3");
  CloseButton->OnClick = [this] { BtnClose_Down(); };
}

void TAuctionForm::Draw() {
  Ui_DrawPic(backPic_, Left, Top, true, 31);
  Ui_DrawPic(patchPic_, Left + 23, Top + 105, true, 31);
  Ui_DrawPic(titlePic_, Left + 23, Top + 46, true, 31);
}

void TAuctionForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  if (Dragging) {
    FollowMouse(handler);
    Left = std::clamp(Left, 0, 780);  // the left edge stays on the screen
    // Vertical snapping during a drag: a top of 350 becomes 355, one of 495 becomes 500, and
    // positions between the bands stay as they are.
    if (Top < 20) Top = 0;
    else if (Top >= 346 && Top <= 364) Top = 355;
    else if (Top >= 491 && Top <= 509) Top = 500;
    else if (Top > 580) Top = 590;
  }
  // The background is painted before the children are updated, so that it does not cover them.
  Draw();
  if (MouseInside(handler)) handler.UnderMouse = this;
  UpdateChildren(handler);
}

void TAuctionForm::BtnSale_Down(int listing) {
  TItemSelectForm* picker = g_ItemSelectForm;
  if (!picker || !g_AuctionHandle || listing < 0 || listing >= kListings) return;
  // Set before ShowPicker, which chooses the title picture by this number.
  picker->ListingNumber = static_cast<std::uint8_t>(listing + 1);
  picker->ShowPicker();
  g_AuctionHandle->BuildSaleList();
}

void TAuctionForm::BtnPrice_Down(int listing) {
  if (g_AuctionHandle) g_AuctionHandle->Bid(listing, false);
}

void TAuctionForm::BtnAdd_Down(int listing) {
  if (g_AuctionHandle) g_AuctionHandle->Bid(listing, true);
}

// Runs inside a click of this very window; the object survives the call only because the handler's
// destructor retires it instead of deleting it.
void TAuctionForm::BtnClose_Down() { Auction_Free(); }

// ---- The item picker ----

TItemSelectForm::TItemSelectForm() {
  SetBorder(0);
  Left = 280;
  Top = 50;
  SetWidth(182);
  SetHeight(289);
  backPic_ = Ui_FindPicId("form182_289");
  gridPic_ = Ui_FindPicId("ItemGrids");
  railPic_ = Ui_FindPicId("rail_V_120");
  pricePic_ = Ui_FindPicId(AuctionPicName("price"));
  quantityPic_ = Ui_FindPicId(AuctionPicName("Quantity"));
  fieldPic_ = Ui_FindPicId("EditField2");
  for (int r = 0; r < kVisibleRows; ++r)
    for (int c = 0; c < kColumns; ++c) {
      auto* cell = new TSelectItemImg(this);
      cell->SetBounds(20 + 34 * c, 58 + 34 * r, 32, 32);
      cell->Row = r;
      cell->Column = c;
      cell->SetTextColor(kAuctionWhite);
      cell->OnPick = [this](int row, int column) { PickCell(row, column); };
      cell->SetVisible(true);
      cell->SetEnabled(true);
      // Cells are stored row by row, the same order PickCell and the cells' Draw use for sale
      // entries.
      Cells[static_cast<std::size_t>(r * kColumns + c)] = cell;
    }
  Scroll = new TSe_ScrollButton(this);
  Scroll->Orientation = 1;
  Scroll->SetBounds(159, kPickerThumbLow, 7, 16);
  Scroll->SetWidth(7);
  Scroll->SetHeight(16);
  Scroll->TrackLength = kPickerThumbLength;
  Scroll->SetMinPos(kPickerThumbLow);
  Scroll->SetMaxPos(kPickerThumbLow + kPickerThumbLength - 16);
  Scroll->SetEnabled(true);
  UpArrow = Ui_NewPicButton(this, 157, 55, 10, 10, "cb54");
  UpArrow->OnClick = [this] { ScrollRows(-1); };
  DownArrow = Ui_NewPicButton(this, 157, 184, 10, 10, "cb44");
  DownArrow->OnClick = [this] { ScrollRows(1); };
  Rail = new Twb_Image(this);
  Rail->SetBounds(157, 64, 10, 120);
  Rail->SetPictureId(railPic_);
  Frame = new Twb_Image(this);
  Frame->SetBounds(0, 0, 32, 32);
  Frame->SetPictureId(Ui_FindPicId("AuctionPanel"));
  PriceEditor = AuctionEditor(this, 90, 200, 53, 20);
  QuantityEditor = AuctionEditor(this, 90, 225, 53, 20);
  OkButton = Ui_NewPicButton(this, 40, 254, 38, 22, "Btn_Yes1");
  OkButton->OnClick = [this] { ConfirmSale(); };
  CancelButton = Ui_NewPicButton(this, 106, 254, 38, 22, "Btn_no1");
  CancelButton->OnClick = [this] { CancelSale(); };
}

// Expects ListingNumber to be set already. Being modal, the picker holds the menu handler until
// ClosePicker.
void TItemSelectForm::ShowPicker() {
  titlePic_ = Ui_FindPicId(AuctionPicName("BtnSale" + std::to_string(ListingNumber)));
  SetVisible(true);
  if (!g_MenuHandler) return;
  g_MenuHandler->SetFocus(this, true);
  g_MenuHandler->SetModal(true, this);
}

void TItemSelectForm::ClosePicker() {
  // Releases the modal state only if the picker holds it, leaving another window's modal state
  // alone.
  if (g_MenuHandler && g_MenuHandler->ModalWindow == this) g_MenuHandler->SetModal(false, nullptr);
  SetVisible(false);
}

void TItemSelectForm::ResetPicker() {
  Selected = false;
  FirstRow = 0;
  PriceEditor->Clear();
  QuantityEditor->Clear();
  // The scroll button must be reset along with FirstRow, because Update reads FirstRow back from
  // the thumb and would otherwise restore the old position.
  Scroll->FirstRow = 0;
  Scroll->PlaceThumb();
}

void TItemSelectForm::CancelSale() {
  ClosePicker();
  ResetPicker();
}

// Only the sign of step counts, one scroll step per call. The scroll button owns the position and
// FirstRow copies it.
void TItemSelectForm::ScrollRows(int step) {
  if (step > 0) Scroll->ScrollDown();
  else Scroll->ScrollUp();
  FirstRow = Scroll->FirstRow;
}

void TItemSelectForm::PickCell(int row, int column) {
  const TAuctionHandle* handle = g_AuctionHandle;
  if (!handle) return;
  const auto index = static_cast<std::uint8_t>((FirstRow + row) * kColumns + column);
  if (index >= handle->SaleCount || index >= handle->SaleList.size()) return;
  const TAuctionSaleEntry& e = handle->SaleList[index];
  if (e.ItemId == 0) return;
  // Compared before the tag is overwritten. The tag outlives a deselection, so the test below also
  // asks for Selected; a second press on the chosen cell thus cancels the choice and a third
  // selects it again.
  const bool again = Frame->Tag == index;
  Frame->Tag = index;
  if (again && Selected) {
    Selected = false;
    Frame->SetVisible(false);
    PriceEditor->Clear();
    QuantityEditor->Clear();
    return;
  }
  const TBagSlotRec* slot = g_Role ? g_Role->BagSlot(e.Position) : nullptr;
  if (!slot) return;
  Selected = true;
  // Item, count and stack mode are copied at the pick; ConfirmSale works from these copies and
  // does not read the bag again.
  Item = slot->Item();
  Count = static_cast<std::uint16_t>(std::clamp<std::int32_t>(slot->Count, 0, 0xFFFF));
  StackMode = slot->StackMode;
  if (g_MenuHandler) g_MenuHandler->SetFocus(PriceEditor, false);
  // With a single piece the quantity can only be 1, so it is filled in and locked.
  if (Count == 1) {
    QuantityEditor->SetText("1");
    QuantityEditor->SetEnabled(false);
  } else {
    QuantityEditor->SetEnabled(true);
  }
}

void TItemSelectForm::ConfirmSale() {
  const std::optional<std::int64_t> price = Auction_ReadNumber(PriceEditor->GetText());
  const std::optional<std::int64_t> quantity = Auction_ReadNumber(QuantityEditor->GetText());
  const std::int64_t extra = g_Role ? std::max<std::int32_t>(g_Role->ExtraMoneyLimit, 0) : 0;
  // A single piece may cost at most 20000000. For other stack modes the character's extra limit is
  // added: 5000000 extra allows 25000000.
  const std::int64_t most = StackMode == 1 ? kPieceMostPrice : extra + kPieceMostPrice;
  // Bad fields are emptied rather than refused one by one; the emptiness test below then stops the
  // sale, with both wrong fields cleared in one go.
  if (!price || *price > most) PriceEditor->Clear();
  if (!quantity || *quantity < 1 || *quantity > Count) QuantityEditor->Clear();
  if (PriceEditor->GetText().empty() || QuantityEditor->GetText().empty()) return;
  if (ObjData_GetClass(Item.ItemId) == kNotForSaleClass) return AuctionNotice(at::kNotForSale);
  if (!Selected) return;
  if (g_MsgSender) {
    // A single piece is sent with its full item record, a stack by item id and quantity.
    if (StackMode == 1) g_MsgSender->SendAuctionItem(ListingNumber, Item, *price);
    else if (StackMode == 2) g_MsgSender->SendAuctionStack(ListingNumber, Item.ItemId, *quantity, *price);
  }
  ClosePicker();
  ResetPicker();
}

void TItemSelectForm::Draw() {
  Ui_DrawPicRect(titlePic_, Left + 47, Top + 17, Twb_Rect{0, 0, 87, 28}, true, 31);
  Ui_DrawPic(backPic_, Left, Top, true, 31);
  if (Selected) {
    Ui_DrawPic(fieldPic_, Left + 90, Top + 200, true, 31);
    Ui_DrawPic(pricePic_, Left + 42, Top + 200, true, 31);
    if (StackMode == 2) {
      Ui_DrawPic(fieldPic_, Left + 90, Top + 225, true, 31);
      Ui_DrawPic(quantityPic_, Left + 42, Top + 225, true, 31);
    }
  }
  Ui_DrawPic(gridPic_, Left + 17, Top + 55, true, 31);
}

void TItemSelectForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  FollowMouseOnScreen(handler);
  Draw();
  // Places the frame by the selected entry, not by a fixed cell: entry 13 with FirstRow 1 is in
  // row 13 / 4 - 1 = 2 and column 1, so at 54, 126. Scrolled to FirstRow 4 the row is -1; the
  // frame hides but the selection stays.
  const int row = Frame->Tag / kColumns - FirstRow;
  const bool frameShown = Selected && row >= 0 && row < kVisibleRows;
  if (frameShown) {
    Frame->Left = 20 + 34 * (Frame->Tag % kColumns);
    Frame->Top = 58 + 34 * row;
  }
  Frame->SetVisible(frameShown);
  QuantityEditor->SetVisible(Selected && StackMode != 1);
  PriceEditor->SetVisible(Selected);
  if (MouseInside(handler)) handler.UnderMouse = this;
  const int entries = g_ManOwn ? g_ManOwn->ViewCount() : 0;
  const bool scrolls = entries > kVisibleRows * kColumns;
  // Rounds up to whole rows: 17 entries need (17 + 3) / 4 = 5.
  Rows = scrolls ? (entries + kColumns - 1) / kColumns : kVisibleRows;
  for (Twb_GrBasic* c : std::initializer_list<Twb_GrBasic*>{Scroll, Rail, UpArrow, DownArrow}) c->SetVisible(scrolls);
  Scroll->SetRange(kVisibleRows, Rows);
  // The thumb follows the row except during a drag, when the row follows the thumb. Placing it
  // then would pull it away from the mouse.
  if (!Scroll->Dragging) Scroll->PlaceThumb();
  // Read before the children are updated, so the cells draw with the new row in the same pass.
  FirstRow = Scroll->RowFromThumb();
  UpdateChildren(handler);
}

}  // namespace qel
