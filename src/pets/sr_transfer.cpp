// Page 5 of the steed panel: moving items between the bag and the saddlebag.
#include <algorithm>
#include <functional>

#include "gamebase/obj_data.h"
#include "gameui/modal_menu_form.h"
#include "net/msg_sender.h"
#include "pets/sr_forms.h"
#include "pets/sr_main_forms.h"
#include "pets/sr_texts.h"
#include "ui/anim_button.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/scroll_button.h"
#include "ui/short_msg_form.h"
#include "ui/ui_draw.h"
#include "world/role.h"

namespace qel {

namespace {

// 此物品不可背負 / 玩家身上物品已滿 / 玩家負重不足 / 戰騎欄位已滿 / 戰騎負重不足 / 無選取任何物品 / 存入 / 領出
constexpr const char* kNotCarriable = "\xA6\xB9\xAA\xAB\xAB~\xA4\xA3\xA5i\xADI\xADt";
// The literal is split before the letter a because a hex escape takes in each hex digit that
// follows it; joined, the a would become part of the escape.
constexpr const char* kPlayerBagFull = "\xAA\xB1\xAE" "a\xA8\xAD\xA4W\xAA\xAB\xAB~\xA4w\xBA\xA1";
constexpr const char* kPlayerTooHeavy = "\xAA\xB1\xAE" "a\xADt\xAD\xAB\xA4\xA3\xA8\xAC";
constexpr const char* kSlotsFull = "\xBE\xD4\xC3M\xC4\xE6\xA6\xEC\xA4w\xBA\xA1";
constexpr const char* kSteedTooHeavy = "\xBE\xD4\xC3M\xADt\xAD\xAB\xA4\xA3\xA8\xAC";
constexpr const char* kNothingChosen = "\xB5L\xBF\xEF\xA8\xFA\xA5\xF4\xA6\xF3\xAA\xAB\xAB~";
constexpr const char* kPutInWord = "\xA6s\xA4J";
constexpr const char* kTakeOutWord = "\xBB\xE2\xA5X";
// 請輸入物品之數量(1~
constexpr const char* kAskAmount = "\xBD\xD0\xBF\xE9\xA4J\xAA\xAB\xAB~\xA4\xA7\xBC\xC6\xB6q(1~";
// The stack mode in which an item is moved by amount. Items in another mode get no amount prompt
// and keep their own Hi and Lo bytes when sent.
constexpr int kStack = 2;

void Notice(const char* text, int ms) {
  if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(text, ms, true);
}

// Two conditions must hold: the equipment kind is one of those listed, and the item is either a
// stack or has a nonzero Hi byte. A single item of a listed kind with Hi 0 is therefore refused.
bool Carriable(const TBagSlotRec& slot) {
  const int kind = ObjData_GetEquipKind(slot.ItemId);
  const bool kindOk = kind == 1 || kind == 2 || kind == 3 || kind == 9 || kind == 13 || kind == 15 || kind == 16;
  return kindOk && (ObjData_GetStackMode(slot.ItemId) == kStack || slot.Hi != 0);
}

// Items the bag list leaves out: the albums (62001..62023) and an item of equipment position 10
// bound to one of the six buttons of the quick-item strip.
bool Hidden(const TBagSlotRec& slot) {
  if (slot.ItemId >= 62001 && slot.ItemId <= 62023) return true;
  if (slot.UseKind != 10 || !g_Role) return false;
  // Counting starts at 1, so element 0 of StripItems is not compared.
  for (std::size_t b = 1; b < g_Role->StripItems.size(); ++b)
    if (g_Role->StripItems[b] == slot.ItemId) return true;
  return false;
}

// Builds the record sent for one item. A stack carries its amount in the Hi and Lo places, high
// byte first: 300 is 0x012C, so Hi is 1 and Lo is 44. For other items the amount is ignored and
// their own two bytes go through.
TItemRec5 Entry(std::uint16_t id, std::uint16_t amount, std::uint8_t hi, std::uint8_t lo, std::uint8_t flags) {
  if (ObjData_GetStackMode(id) == kStack)
    return {id, static_cast<std::uint8_t>(amount >> 8), static_cast<std::uint8_t>(amount & 0xFF), flags};
  return {id, hi, lo, flags};
}

}  // namespace

Tmo_SRMainForm05::Tmo_SRMainForm05() : Tmo_SRPageForm(5) {
  Left = 231;
  Top = 35;
  // The page spans both of its sides: the bag's on the left and the saddlebag's, with its weight
  // and its close button, out to x 560, so the whole of it takes the mouse and holds its texts.
  SetWidth(kPageWidth);
  backPic_ = Ui_FindPicId(SRPicName("SRMainForm_5"));
  const int selectPic = Ui_FindPicId("AuctionPanel");
  for (int j = 0; j < kShown; ++j) {
    auto* icon = new Tmo_SRImage(this);
    // Five icons a row, 36 pixels apart: icon 7 is column 2 of row 1, at x 141 and y 165.
    icon->SetBounds(69 + 36 * (j % 5), 129 + 36 * (j / 5), 32, 32);
    // The tag is the icon's place on screen, not a bag position. The handlers turn it into a
    // position through ShownPositions, which allows for scrolling and left-out items.
    icon->tag = j;
    icon->selectPic = selectPic;
    icon->SetVisible(true);
    icon->OnLeftDown = [this](int tag) { OnBagItemClick(tag); };
    icon->OnRightDown = [this](int tag) { OnBagItemAmount(tag); };
    BagIcons[static_cast<std::size_t>(j)] = icon;
  }
  for (int k = 0; k < 10; ++k) {
    auto* icon = new Tmo_SRImage(this);
    icon->SetBounds(333 + 36 * (k % 5), 129 + 36 * (k / 5), 32, 32);
    // The saddlebag does not scroll, so here the tag is the slot index itself.
    icon->tag = k;
    icon->selectPic = selectPic;
    icon->SetVisible(true);
    icon->OnLeftDown = [this](int tag) { OnSlotClick(tag); };
    icon->OnRightDown = [this](int tag) { OnSlotAmount(tag); };
    SlotIcons[static_cast<std::size_t>(k)] = icon;
  }
  auto button = [this](int x, int y, int w, int h, const std::string& pic, int tag, std::function<void(int)> press) {
    auto* b = new Ti_AnimButton(this);
    b->SetMode(1);
    b->ClickTag = tag;
    b->SetBounds(x, y, w, h);
    b->SetPictureId(Ui_FindPicId(pic));
    b->SetEnabled(true);
    b->SetVisible(true);
    b->OnPress = std::move(press);
  };
  // Direction 1 takes marked items out of the saddlebag into the bag; direction 2 puts marked bag
  // items into the saddlebag.
  button(270, 201, 52, 28, "SRButton5_2", 1, [this](int) { Transfer(1); });
  button(270, 261, 52, 28, "SRButton5_3", 2, [this](int) { Transfer(2); });
  button(249, 125, 13, 13, "BtnArrowUp", 1, [this](int) { Scroll(1); });
  button(249, 330, 13, 13, "BtnArrowDn", 2, [this](int) { Scroll(2); });
  Thumb = new Twb_ScrollButton(this);
  Thumb->Orientation = 1;
  Thumb->SetBounds(251, kTrackTop, 9, 10);
  Thumb->SetMinPos(kTrackTop);
  Thumb->SetMaxPos(kTrackBottom);
  Thumb->SetPictureId(Ui_FindPicId("312ball01"));
  Thumb->SetEnabled(true);
  Thumb->SetVisible(true);
  Thumb->OnMove = [this] {
    // The division rounds down, so the last row is reached only with the thumb at the very bottom
    // of its track. The clamp keeps TopRow valid if the thumb is reported outside it.
    TopRow = std::clamp(kLastRow * (Thumb->Top - kTrackTop) / (kTrackBottom - kTrackTop), 0, kLastRow);
    FillIcons();
  };
  auto* back = new Twb_Button(this);
  back->SetBounds(471, 92, 56, 28);
  back->SetPictureId(Ui_FindPicId("SRButton5_1"));
  back->OnClick = [this] { OnBackClick(); };
  auto* close = new Twb_Button(this);
  close->SetBounds(527, 68, 23, 32);
  close->SetPictureId(Ui_FindPicId("b_46x32CloseBtn"));
  close->OnClick = [this] { Close(); };
  for (Twb_Button* b : {back, close}) {
    b->SetEnabled(true);
    b->SetVisible(true);
  }
}

// Starts the page from nothing: both sets of marks, their amounts and the scroll position go back
// to zero before the icons are filled, so no mark from an earlier visit is shown or sent.
void Tmo_SRMainForm05::Open() {
  Selected.fill(0);
  Chosen.fill(0);
  SlotSelected.fill(0);
  SlotAmount.fill(0);
  TopRow = 0;
  // Transfer sets this flag and then refuses to run again, as does Scroll; clearing it here makes
  // both work once more.
  SteedSaddlebag.Waiting = false;
  Thumb->Top = kTrackTop;
  FillIcons();
  // The page comes up with the reset, also when a transfer's answer arrives after it was closed.
  if (g_MenuHandler) {
    g_MenuHandler->SetFocus(this, true);
  } else {
    SetVisible(true);
  }
}

// Redraws the icons from the current bag and saddlebag but, unlike Open, keeps the marks, the
// amounts and the scroll position.
void Tmo_SRMainForm05::Refresh() { FillIcons(); }

void Tmo_SRMainForm05::Close() {
  Selected.fill(0);
  Chosen.fill(0);
  for (Tmo_SRImage* icon : BagIcons) icon->Clear();
  for (Tmo_SRImage* icon : SlotIcons) icon->Clear();
  Tmo_SRPageForm::Close();
}

void Tmo_SRMainForm05::OnBackClick() {
  Close();
  SRPages_Open(4);
}

// Rebuilds both grids from the stored marks and item data. The icons hold no state of their own
// that matters, so whatever changes a mark, an amount or TopRow must call this afterwards.
void Tmo_SRMainForm05::FillIcons() {
  for (Tmo_SRImage* icon : BagIcons) icon->Clear();
  const std::vector<int> shown = ShownPositions();
  for (std::size_t i = 0; i < shown.size() && i < BagIcons.size(); ++i) {
    const auto p = static_cast<std::size_t>(shown[i]);
    // g_Role needs no check here: without a role ShownPositions returns an empty list and the loop
    // does not run.
    const TBagSlotRec& s = g_Role->Bag[p];
    // Marks and amounts are looked up by bag position, not by icon, so they stay with their item
    // when the list scrolls. The count is clamped before it is narrowed to 16 bits; otherwise
    // 65536 would show as 0.
    BagIcons[i]->SetContent(Selected[p] != 0, s.ItemId, s.Hi, s.Lo, s.Flags,
                            static_cast<std::uint16_t>(std::clamp<std::int32_t>(s.Count, 0, 0xFFFF)), Chosen[p],
                            static_cast<std::uint16_t>(p));
  }
  const TSaddlebag& bag = SteedSaddlebag;
  for (int k = 0; k < TSaddlebag::kSlots; ++k) {
    Tmo_SRImage* icon = SlotIcons[static_cast<std::size_t>(k)];
    icon->Clear();
    if (k < bag.Count) {
      const TItemRec5& item = bag.Items[static_cast<std::size_t>(k)];
      icon->SetContent(SlotSelected[static_cast<std::size_t>(k)] != 0, item.ItemId, item.Hi, item.Lo, item.Flags,
                       item.Count(), SlotAmount[static_cast<std::size_t>(k)], 0);
    }
    // Done last, so that a slot past the usable ones ends with this code even when it holds an
    // item.
    if (k >= bag.UsableSlots) icon->iconCode = -1;
  }
}

// While the amount prompt is open a click on an icon only brings the prompt back to the front.
bool Tmo_SRMainForm05::PromptInFront() {
  if (!g_ModalMenuForm || !g_ModalMenuForm->Visible) return false;
  if (g_MenuHandler) g_MenuHandler->SetFocus(g_ModalMenuForm, true);
  return true;
}

void Tmo_SRMainForm05::OnBagItemClick(int icon) {
  if (PromptInFront()) return;
  const std::vector<int> shown = ShownPositions();
  // An icon past the last shown item is empty, and a click on it is ignored. This also covers a
  // missing role, for which the list is empty.
  if (icon < 0 || icon >= static_cast<int>(shown.size())) return;
  ToggleBagItem(shown[static_cast<std::size_t>(icon)]);
  FillIcons();
}

void Tmo_SRMainForm05::OnSlotClick(int slot) {
  if (PromptInFront()) return;
  ToggleSlot(slot);
  FillIcons();
}

void Tmo_SRMainForm05::OnBagItemAmount(int icon) {
  if (!g_ModalMenuForm || PromptInFront()) return;
  const std::vector<int> shown = ShownPositions();
  if (icon < 0 || icon >= static_cast<int>(shown.size())) return;
  const TBagSlotRec& s = g_Role->Bag[static_cast<std::size_t>(shown[static_cast<std::size_t>(icon)])];
  // Tested before the count, so a right click on a single item that cannot be carried still gets
  // the notice.
  if (!Carriable(s)) return Notice(kNotCarriable, 5000);
  // An item that is no stack, or a stack of one, leaves no amount to choose; a left click marks
  // it.
  if (ObjData_GetStackMode(s.ItemId) != kStack || s.Count < 2) return;
  AskAmount(icon, false, std::min<std::int32_t>(s.Count, 0xFFFF));
}

void Tmo_SRMainForm05::OnSlotAmount(int slot) {
  if (!g_ModalMenuForm || PromptInFront()) return;
  const TSaddlebag& bag = SteedSaddlebag;
  if (slot < 0 || slot >= bag.Count || slot >= bag.UsableSlots) return;
  const TItemRec5& item = bag.Items[static_cast<std::size_t>(slot)];
  if (ObjData_GetStackMode(item.ItemId) != kStack || item.Count() < 2) return;
  AskAmount(slot, true, item.Count());
}

// Opens the prompt and returns at once; the answer comes later through the bound handler. The icon
// and its side are therefore kept in members, which stay put meanwhile because clicks on the icons
// stop at PromptInFront. The limit passed in serves only for the prompt's text and its preset
// input.
void Tmo_SRMainForm05::AskAmount(int icon, bool slot, int most) {
  amountIcon_ = icon;
  amountForSlot_ = slot;
  g_ModalMenuForm->Open(kAskAmount + std::to_string(most) + ")", 5, 0, "");
  g_ModalMenuForm->SetInputText(std::to_string(most));
  g_ModalMenuForm->BindOk([this](int tag) {
    AmountEntered(g_ModalMenuForm->GetInputText());
    g_ModalMenuForm->SetVisible(false);
    g_ModalMenuForm->Cancel(tag);  // last: it binds the prompt's own handlers again
  });
}

// Works out the limit again from the present contents instead of trusting the one shown in the
// prompt, since the item or its count may have changed while the prompt was open.
void Tmo_SRMainForm05::AmountEntered(const std::string& typed) {
  int most = 0;
  std::size_t p = 0;
  if (amountForSlot_) {
    const TSaddlebag& bag = SteedSaddlebag;
    if (amountIcon_ < 0 || amountIcon_ >= bag.Count) return;
    most = bag.Items[static_cast<std::size_t>(amountIcon_)].Count();
  } else {
    const std::vector<int> shown = ShownPositions();
    if (amountIcon_ < 0 || amountIcon_ >= static_cast<int>(shown.size())) return;
    p = static_cast<std::size_t>(shown[static_cast<std::size_t>(amountIcon_)]);
    most = std::min<std::int32_t>(g_Role->Bag[p].Count, 0xFFFF);
  }
  // An empty input or one from the most up takes the most; 0 changes nothing.
  long v = most;
  // Six digits at most keep std::stol within range. With a stack of 40, typing 7 gives 7 and
  // typing 250 gives 40; text with a non-digit, or longer than six characters, also gives 40.
  if (!typed.empty() && typed.size() <= 6 && std::all_of(typed.begin(), typed.end(), [](char c) { return c >= '0' && c <= '9'; }))
    v = std::min<long>(std::stol(typed), most);
  if (v == 0) return;
  const auto amount = static_cast<std::uint16_t>(v);
  if (amountForSlot_) {
    const auto k = static_cast<std::size_t>(amountIcon_);
    SlotSelected[k] = 1;
    SlotAmount[k] = amount;
  } else {
    // Sets the mark instead of toggling it, so entering an amount for an item already marked
    // changes its amount and keeps it marked.
    Selected[p] = 1;
    Chosen[p] = amount;
  }
  FillIcons();
}

// Direction 1 moves up a row and any other value moves down. TopRow changes first and the thumb is
// then placed to match it, the reverse of what dragging the thumb does.
void Tmo_SRMainForm05::Scroll(int direction) {
  if (SteedSaddlebag.Waiting) return;
  TopRow = std::clamp(TopRow + (direction == 1 ? -1 : 1), 0, kLastRow);
  Thumb->Top = kTrackTop + (kTrackBottom - kTrackTop) * TopRow / kLastRow;
  FillIcons();
}

void Tmo_SRMainForm05::DoMouseWheelDown(int, Twb_Point, bool& handled) {
  if (TopRow < kLastRow) Scroll(2);
  // Also set at the end of the list, where nothing moves, so the wheel event counts as dealt with
  // by this page.
  handled = true;
}

void Tmo_SRMainForm05::DoMouseWheelUp(int, Twb_Point, bool& handled) {
  if (TopRow > 0) Scroll(1);
  handled = true;
}

void Tmo_SRMainForm05::Draw() {
  Ui_DrawPic(backPic_, Left, Top, true, 31);
  if (!g_Role) return;
  Ui_DrawPic(Ui_FindPicId("SRDoc" + std::to_string(g_Role->Steed.kind)), Left + 310, Top + 222, true, 31);
  auto weight = [this](int x, std::int64_t carried, std::int64_t limit) {
    const std::string text = std::to_string(carried) + " / " + std::to_string(limit);
    Ui_TextArgs a;
    // Shifts the start left by 4 pixels a character, which centres the text on x for characters 8
    // pixels wide: "120 / 300" has 9 characters and starts 36 pixels to the left.
    a.x = Left + x - 4 * static_cast<int>(text.size());
    a.y = Top + 98;
    a.keyed = true;
    a.textColor = 0xFFFF;
    Ui_TextOut(0, a, text);
  };
  weight(150, g_Role->Load, g_Role->MaxLoad);
  weight(415, SteedSaddlebag.Load, SteedSaddlebag.LoadLimit);
}

void Tmo_SRMainForm05::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  Draw();
  // The mouse must be inside the page's rectangle and over an opaque point of the background
  // picture, so the picture's transparent parts do not claim it.
  if (Twb_Rect{Left, Top, Left + Width, Top + Height}.Contains(handler.MouseX, handler.MouseY) &&
      Ui_IsOpaqueAt(backPic_, handler.MouseX - Left, handler.MouseY - Top, 31))
    handler.UnderMouse = this;
  UpdateChildren(handler);
}

// The bag's rows are counted afresh from the first position, five shown items a row, rather than
// from row starts kept by earlier fills: a row start remembered from a fill before the bag changed
// (or none, after jumping by the thumb) would show rows out of step with the icons' numbers.
std::vector<int> Tmo_SRMainForm05::ShownPositions() const {
  std::vector<int> shown;
  if (!g_Role) return shown;
  const int used = std::min<int>(g_Role->BagCount, static_cast<int>(g_Role->Bag.size()));
  // Counts shown items to pass over, not bag positions: with TopRow 2 the first ten items that
  // would be listed are skipped, and the empty, worn or hidden ones between them do not count.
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

// Takes a bag position, not an icon number. Transfer does not test Carriable again, so refusing
// such items here is what keeps them from being marked by a click.
void Tmo_SRMainForm05::ToggleBagItem(int position) {
  if (!g_Role || position < 0 || position >= kBagSlots || position >= static_cast<int>(g_Role->Bag.size())) return;
  const TBagSlotRec& s = g_Role->Bag[static_cast<std::size_t>(position)];
  if (s.Count <= 0) return;
  if (!Carriable(s)) return Notice(kNotCarriable, 5000);
  const auto p = static_cast<std::size_t>(position);
  Selected[p] = Selected[p] ? 0 : 1;
  // A fresh mark takes the whole count, up to 65535; the amount prompt can lower it afterwards.
  // Removing the mark also resets the amount to 0.
  Chosen[p] = Selected[p] ? static_cast<std::uint16_t>(std::min<std::int32_t>(s.Count, 0xFFFF)) : 0;
}

void Tmo_SRMainForm05::ToggleSlot(int slot) {
  const TSaddlebag& bag = SteedSaddlebag;
  if (slot < 0 || slot >= bag.Count || slot >= bag.UsableSlots) return;
  const TItemRec5& item = bag.Items[static_cast<std::size_t>(slot)];
  if (item.ItemId == 0) return;
  const auto k = static_cast<std::size_t>(slot);
  SlotSelected[k] = SlotSelected[k] ? 0 : 1;
  // Count() is used for stacks alone; any other item counts as one, which is the amount Transfer
  // multiplies by its weight.
  SlotAmount[k] = SlotSelected[k] ? (ObjData_GetStackMode(item.ItemId) == kStack ? item.Count() : 1) : 0;
}

// Collects the marked items of one side as entries, checks places and weight on the receiving
// side, and sends them in one message. Nothing is moved locally: the bag and the saddlebag keep
// their contents here.
void Tmo_SRMainForm05::Transfer(int direction) {
  TSaddlebag& bag = SteedSaddlebag;
  if (bag.Waiting || !g_Role) return;
  std::vector<TItemRec5> entries;
  std::int64_t weight = 0;
  int newPlaces = 0;
  bool any = false;
  if (direction == 1) {
    // Held at 0 so that a bag counted above its capacity does not give a negative number of free
    // places.
    const int freeBag = std::max(0, static_cast<int>(g_Role->BagCapacity) - static_cast<int>(g_Role->BagCount));
    for (int k = 0; k < bag.Count; ++k) {
      if (!SlotSelected[static_cast<std::size_t>(k)]) continue;
      any = true;
      const TItemRec5& item = bag.Items[static_cast<std::size_t>(k)];
      const std::uint16_t amount = SlotAmount[static_cast<std::size_t>(k)];
      weight += std::int64_t{ObjData_GetWeight(item.ItemId)} * amount;
      const bool stack = ObjData_GetStackMode(item.ItemId) == kStack;
      // A stack the bag already holds some of is taken to join it and needs no free place; other
      // items need one each.
      const bool held = stack && std::any_of(g_Role->Bag.begin(), g_Role->Bag.end(), [&](const TBagSlotRec& s) {
                          return s.ItemId == item.ItemId && s.Count > 0;
                        });
      if (!held) {
        // Goes on instead of stopping, because a later stack may still join one already held. With
        // one free place and two single items marked before such a stack, the first single item
        // and the stack are sent and the second stays behind.
        if (newPlaces >= freeBag) continue;
        ++newPlaces;
      }
      entries.push_back(Entry(item.ItemId, amount, item.Hi, item.Lo, item.Flags));
    }
    // The flag tells two empty results apart: nothing was marked, or items were marked but none
    // found a place.
    if (!any) return Notice(kNothingChosen, 5000);
    if (entries.empty()) return Notice(kPlayerBagFull, 3000);
    // Subtracted in 64 bits, so large loads cannot overflow. With a limit of 500 and a load of
    // 450, a weight of 50 still passes and 51 is refused.
    if (std::int64_t{g_Role->MaxLoad} - g_Role->Load < weight) return Notice(kPlayerTooHeavy, 3000);
  } else {
    for (int p = 0; p < kBagSlots && p < static_cast<int>(g_Role->Bag.size()); ++p) {
      if (!Selected[static_cast<std::size_t>(p)]) continue;
      any = true;
      const TBagSlotRec& s = g_Role->Bag[static_cast<std::size_t>(p)];
      const std::uint16_t amount = Chosen[static_cast<std::size_t>(p)];
      weight += std::int64_t{amount} * s.UnitWeight;
      const bool stack = ObjData_GetStackMode(s.ItemId) == kStack;
      // Only the first Count entries of Items are searched, so an old id left behind them cannot
      // pass for a held stack.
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
  // Raised before sending, so a second press cannot send the same marks again while the answer is
  // awaited.
  bag.Waiting = true;
  if (g_MsgSender) g_MsgSender->SendWarMountItem(direction == 1 ? 3 : 2, entries);
}

}  // namespace qel
