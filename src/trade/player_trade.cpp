/*
 * Runs the client's side of a trade between two players, from the request to the closed window. A
 * handle holds the state; a reused window draws it on each update and turns clicks into calls on
 * the handle, the two meeting through global pointers. Picking a player or accepting an invitation
 * only sends a message: the trade starts in Opened, and OpenTrade clears what the last one left.
 * An own item passes from PutItem, through the prompt when there is more than one, to
 * ConfirmQuantity, while the partner's puts arrive already decided. Each put shifts the weights of
 * both sides, and CloseTrade ends in Reset.
 */
#include "trade/player_trade.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "charset/cv_code.h"
#include "common/game_clock.h"
#include "gamebase/obj_data.h"
#include "net/item_rec5.h"
#include "net/msg_sender.h"
#include "panels/item_form2.h"
#include "panels/running_form.h"
#include "panels/short_form.h"
#include "trade/trade_texts.h"
#include "ui/button.h"
#include "ui/cursor.h"
#include "ui/label.h"
#include "ui/menu_handler.h"
#include "ui/prompt_line.h"
#include "ui/short_msg_form.h"
#include "ui/info_and_input_form.h"
#include "ui/ui_draw.h"
#include "world/man_manager.h"
#include "world/man_own.h"
#include "world/role.h"

namespace qel {
namespace {

// Equipment kinds that PutItem hands to TradeOffer_Admits as refused; that check is shared, so the
// list is passed in instead of being built into it.
constexpr std::uint8_t kNotTradableKinds[] = {4, 5, 7, 8, 10, 15};
constexpr std::uint16_t kBoundToken = 65002;
constexpr int kBagCommand = 904;

// Null without a manager as well as for a man who is not found, so callers test the result before
// they use it.
Tcs_Man* ManOf(std::uint32_t number) { return g_ManManager ? g_ManManager->ManById(number) : nullptr; }

void Prompt(std::string_view text) { PromptLine_Show(text, 0); }

// The kinds used here are 0 to accept an invitation, 1 to refuse one or break off, 2 to lock, 3 to
// cancel and 4 to confirm. The number names the other player for 0 and 1 and is 0 for the rest.
void SendCmd(int kind, std::int64_t number) {
  if (g_MsgSender) g_MsgSender->SendTradeCmd(kind, number);
}

bool BagShown() { return g_ItemForm2 && g_ItemForm2->Visible; }

// The same command opens and closes the bag, so callers test BagShown first; an unchecked call
// could hide a bag that should be showing.
void ToggleBag() {
  if (g_ShortForm) g_ShortForm->RunCommand(kBagCommand);
}

// A 16-bit weight changed by a signed amount; false (unchanged) when it would leave 0..65535.
bool Shift(std::uint16_t& field, std::int64_t amount) {
  // Worked out in 64 bits so that the range test sees the true result: 65530 plus 10 gives 65540
  // and 20 minus 30 gives -10, and both are refused instead of wrapping.
  const std::int64_t v = std::int64_t{field} + amount;
  if (v < 0 || v > std::numeric_limits<std::uint16_t>::max()) return false;
  field = static_cast<std::uint16_t>(v);
  return true;
}

}  // namespace

// ---- Invitations ----

void TPlayerTradeHandle::Invited(std::uint32_t inviter) {
  // Inviter 0 and inviters 80 to 500 are dropped without an answer. So is anyone who asks while
  // PartnerNumber is set, because the handle deals with one partner at a time.
  if ((inviter >= 80 && inviter <= 500) || inviter == 0 || PartnerNumber != 0) return;
  Tcs_Man* man = ManOf(inviter);
  if (!man) return;
  // Set before the question is asked: it keeps further invitations out while the question stands,
  // and RefuseInvite takes the number to answer from it.
  PartnerNumber = static_cast<std::int32_t>(inviter);
  if (Ui_CanOpenWindow(kWindowSlot) && g_RunningForm) {
    g_RunningForm->AskWithValue(std::string(trade_text::kOpen) + man->Name + trade_text::kWantsTrade,
                                static_cast<std::int32_t>(inviter),
                                [this](bool yes, std::int32_t n) { AnswerInvite(yes, n); }, 0);
    return;
  }
  // The refusal has to go out before Reset, which sets PartnerNumber to 0 and would leave no one
  // to send it to.
  RefuseInvite();
  Prompt(man->Name + trade_text::kWantsTradeShort);
  Prompt(trade_text::kBusyWindows);
  Reset();
}

void TPlayerTradeHandle::BeginPick() {
  if (Trading) return;
  const Tcs_Man* own = g_ManManager ? g_ManManager->GetOwnMan() : nullptr;
  if (own && own->WorkKind != 0) return;
  if (!g_Cursor) return;
  g_Cursor->SetShape(4);
  Prompt(trade_text::kChoosePartner);
  // The cursor keeps the callback until a target is clicked, so the handle must outlive the
  // targeting. PickPartner puts the cursor shape back to 0 once a player has been chosen.
  g_Cursor->BeginTargeting([this](TObject* target) { PickPartner(target); });
}

void TPlayerTradeHandle::PickPartner(TObject* target) {
  // The cast gives null for an empty click as well as for an object that is not a man, so one test
  // covers both.
  const auto* man = dynamic_cast<const Tcs_Man*>(target);
  if (!man) return;
  if (man->State == 16) return Prompt(trade_text::kPartnerDead);
  if (g_MsgSender) g_MsgSender->SendTradeRequest(man->CharId);
  PartnerNumber = static_cast<std::int32_t>(man->CharId);
  // A block changes only the notice; the request has been sent by then in either case.
  Prompt(g_ManOwn && g_ManOwn->IsBlocked(1, man->Name) ? trade_text::kPartnerBlocked : trade_text::kChosenWait);
  if (g_Cursor) g_Cursor->SetShape(0);
  RequestPending = true;
  RequestStamp = GameClock::Now();
}

void TPlayerTradeHandle::AnswerInvite(bool accepted, std::int32_t inviter) {
  if (!accepted) {
    SendCmd(1, inviter);
  } else if (!ManOf(static_cast<std::uint32_t>(inviter))) {
    return Prompt(trade_text::kNotHere);
  } else if (!Ui_CanOpenWindow(kWindowSlot)) {
    return SendCmd(1, inviter);
  } else if (Trading) {
    Prompt(trade_text::kAlreadyTrading);
  } else {
    SendCmd(0, inviter);
  }
  // The number is dropped after a yes too. Opened receives the partner again as an argument, so
  // nothing is lost between the answer and the start of the trade.
  PartnerNumber = 0;
  RequestPending = false;
}

void TPlayerTradeHandle::RefuseInvite() {
  SendCmd(1, PartnerNumber);
  PartnerNumber = 0;
}

void TPlayerTradeHandle::ExpireRequest() {
  // The request lapses only when more than kRequestLife has passed, so at exactly 30000 it still
  // stands. Clearing PartnerNumber lets Invited accept invitations again.
  if (!RequestPending || GameClock::Since(RequestStamp) <= kRequestLife) return;
  RequestPending = false;
  PartnerNumber = 0;
}

// ---- Opening ----

void TPlayerTradeHandle::Opened(std::uint32_t partner, std::uint16_t weightLeft, std::uint8_t slotsLeft,
                                std::int32_t minutes) {
  // A second opening message during a trade is ignored, since OpenTrade would wipe the offers
  // already made.
  if (Trading) return;
  if (!ManOf(partner)) {
    Prompt(trade_text::kGone);
    if (g_PlayerTradeItemForm) g_PlayerTradeItemForm->CloseTrade();
    return;
  }
  if (!Ui_CanOpenWindow(kWindowSlot)) {
    Prompt(trade_text::kOtherWindow);
    SendCmd(1, partner);
    if (g_PlayerTradeItemForm) g_PlayerTradeItemForm->CloseTrade();
    return;
  }
  // These four must be set before OpenTrade, which looks up the partner's name by PartnerNumber
  // and leaves the other three as they are.
  PartnerNumber = static_cast<std::int32_t>(partner);
  PartnerWeightLeft = weightLeft;
  PartnerSlotsLeft = slotsLeft;
  OnlineMinutes = minutes;
  OpenTrade();
}

void TPlayerTradeHandle::OpenTrade() {
  Trading = true;
  BagCopy.clear();
  // The whole bag, free slots too, so that a bag index names the same slot in the copy.
  if (g_Role) BagCopy = g_Role->Bag;
  // Negative money counts as none. From here on OwnMoney plus MoneyLeft stays equal to this
  // amount, so the sum built up in ConfirmMoney cannot overflow.
  MoneyLeft = g_Role ? static_cast<std::uint32_t>(std::max(0, g_Role->Money)) : 0;
  OwnOffer = {};
  PartnerOffer = {};
  OwnMoney = PartnerMoney = 0;
  // An overloaded character has 0 left, not a negative number that would wrap in 16 bits: MaxLoad
  // 500 with Load 520 gives 0, where the bare cast would give 65516.
  OwnWeightLeft = g_Role ? static_cast<std::uint16_t>(std::max(0, g_Role->MaxLoad - g_Role->Load)) : 0;
  OwnOfferWeight = PartnerOfferWeight = 0;
  ItemsClosed = MoneyExhausted = OwnLocked = PartnerLocked = OwnConfirmed = Completed = false;
  OwnNumber = g_Role ? static_cast<std::int32_t>(g_Role->CharNo) : 0;
  const Tcs_Man* own = ManOf(static_cast<std::uint32_t>(OwnNumber));
  const Tcs_Man* partner = ManOf(static_cast<std::uint32_t>(PartnerNumber));
  // The role's own name stands in when the character is not found among the men; a partner who is
  // not found gets an empty label.
  OwnName = own ? own->Name : (g_Role ? g_Role->Name : std::string());
  PartnerName = partner ? partner->Name : std::string();
  if (!BagShown()) ToggleBag();
  TPlayerTradeItemForm* window = g_PlayerTradeItemForm;
  if (!window) return;
  // The window is reused: what a message of the last trade left on it goes.
  window->ClearIcons();
  window->ResetButtons();
  // Focusing with the show flag shows it; a second show would be refused by its own slot.
  if (g_MenuHandler) g_MenuHandler->SetFocus(window, true);
  if (!window->Visible) window->SetVisible(true);
  window->ShowNames(OwnName, PartnerName);
}

// ---- The own offer ----

bool TradeOffer_Admits(const TBagSlotRec& slot, std::span<const std::uint8_t> refusedKinds,
                       std::span<const TTradeOfferItem> offer) {
  if (std::find(refusedKinds.begin(), refusedKinds.end(), slot.EquipKind) != refusedKinds.end()) {
    if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(trade_text::kNotTradable, 3000, true);
    return false;
  }
  if (slot.ItemId == kBoundToken && g_Role) {
    // Counts the bag slots that hold the token, less the offer entries that name it. With two
    // slots in the bag and one offered, n is 1, and another is refused while less than 100 of load
    // is free. With 100 or more free the count does not matter.
    int n = 0;
    for (const TBagSlotRec& s : g_Role->Bag)
      if (s.ItemId == kBoundToken && s.Count > 0) ++n;
    for (const TTradeOfferItem& e : offer)
      if (e.ItemId == kBoundToken) --n;
    if (g_Role->MaxLoad - g_Role->Load < 100 && (n == 0 || n == 1)) {
      Prompt(trade_text::kNotTradable);
      return false;
    }
  }
  return true;
}

int TradeOffer_FindEntry(std::span<const TTradeOfferItem> offer, const TBagSlotRec& slot, int limit) {
  for (std::size_t i = 0; i < offer.size(); ++i) {
    const TTradeOfferItem& e = offer[i];
    // A count of 0 marks an entry as free even if it has an item id, so one that PutItem filled
    // but nobody confirmed is used again. Joining an entry that is in use needs the same id, a
    // count below the limit and stack mode 2; single pieces take a fresh entry each.
    if (e.ItemId == 0 || e.Count == 0 || (e.ItemId == slot.ItemId && e.Count < limit && slot.StackMode == 2))
      return static_cast<int>(i);
  }
  return -1;
}

// Count is left alone on purpose: it is 0 in a fresh entry, and in a joined stack it holds what
// was offered before, to which ConfirmQuantity adds.
void TradeOffer_Fill(TTradeOfferItem& e, const TBagSlotRec& slot) {
  e.ItemId = slot.ItemId;
  e.ItemBytes[0] = slot.Hi;
  e.ItemBytes[1] = slot.Lo;
  e.ItemBytes[2] = slot.Flags;
  e.Kind = slot.StackMode;
}

void TPlayerTradeHandle::PutItem(int bagIndex) {
  if (!Trading || ItemsClosed || bagIndex < 0 || bagIndex >= static_cast<int>(BagCopy.size())) return;
  const TBagSlotRec& slot = BagCopy[static_cast<std::size_t>(bagIndex)];
  if (!TradeOffer_Admits(slot, kNotTradableKinds, OwnOffer)) return;
  const int entry = TradeOffer_FindEntry(OwnOffer, slot, kMaxPut);
  if (entry < 0) return;
  TTradeOfferItem& e = OwnOffer[static_cast<std::size_t>(entry)];
  // The entry, the bag index and the count are kept as fields because the quantity may be
  // confirmed later, from the prompt's OK action, when this call has long returned.
  PendingEntry = static_cast<std::uint32_t>(entry);
  PendingBagIndex = bagIndex;
  TradeOffer_Fill(e, slot);
  PendingCount = static_cast<std::uint16_t>(std::clamp(slot.Count, 0, 0xFFFF));
  if (PendingCount == 0) return;
  if (PendingCount > 1) {
    if (g_PlayerTradeItemForm) AskQuantity();
    return;
  }
  // A single piece needs no question, so the prompt stays shut and ConfirmQuantity runs at once
  // with 1.
  if (g_InfoAndInputForm) g_InfoAndInputForm->InputField->SetText("1");
  ConfirmQuantity(1);
}

namespace {

bool PromptShown() { return g_InfoAndInputForm && g_InfoAndInputForm->Visible; }

}  // namespace

void TradePrompt_ClearField() {
  if (g_InfoAndInputForm) g_InfoAndInputForm->InputField->Clear();
}

void TradePrompt_Close() {
  // The field is emptied even when the prompt is not shown, because PutItem writes to it for a
  // single piece without opening the prompt.
  TradePrompt_ClearField();
  if (PromptShown()) g_InfoAndInputForm->Close();
}

bool TradePrompt_Number(std::int64_t& value) {
  if (!g_InfoAndInputForm) return false;
  const std::string& text = g_InfoAndInputForm->InputField->Text;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The whole field must be one number: "12a" stops short of the end, and a number too large for
  // 64 bits reports an error. "-5" does parse, so the callers check the range themselves.
  return ec == std::errc() && ptr == end && !text.empty();
}

TInfoAndInputForm* TradePrompt_Open(const Twb_GrBasic& tradeWindow, const char* title, const std::string& line,
                                    std::function<void()> ok) {
  TInfoAndInputForm* box = g_InfoAndInputForm;
  if (!box) return nullptr;
  box->Left = tradeWindow.Left + 76;
  box->Top = tradeWindow.Top + 47;
  box->TitleLabel->SetCaption(title);
  box->MessageLabel_A->SetCaption(line);
  box->InputField->Clear();
  box->OnOk = std::move(ok);
  // The window is shared, so a cancel action left by an earlier user is removed; otherwise it
  // would run when this prompt is cancelled.
  box->OnCancel = nullptr;
  box->ShowModal();
  return box;
}

namespace {

TInfoAndInputForm* OpenPrompt(const char* title, const std::string& line, Twb_Notify ok) {
  return g_PlayerTradeItemForm ? TradePrompt_Open(*g_PlayerTradeItemForm, title, line, std::move(ok)) : nullptr;
}

}  // namespace

void TPlayerTradeHandle::AskQuantity() {
  if (PendingBagIndex < 0 || PendingBagIndex >= static_cast<int>(BagCopy.size())) return;
  const TBagSlotRec& slot = BagCopy[static_cast<std::size_t>(PendingBagIndex)];
  TInfoAndInputForm* box =
      OpenPrompt(trade_text::kQuantityTitle, "\xA1m 1~" + std::to_string(slot.Count) + " \xA1n",  // 《 1~n 》
                 [this] {
                   std::int64_t v = 0;
                   // A refused number only clears the field, so the player can type another
                   // without putting the item in again.
                   if (!TradePrompt_Number(v) || v <= 0 || v > kMaxPut) return TradePrompt_ClearField();
                   ConfirmQuantity(static_cast<int>(v));
                 });
  if (!box) return;
  // TradePrompt_Open fills only the title and the first line. The second line and the input parts
  // are set here because AskMoney may have hidden them in the same shared window.
  box->MessageLabel_B->SetCaption(std::string(trade_text::kUnitWeight) + std::to_string(slot.UnitWeight));
  box->InputField->SetVisible(true);
  box->BtnOk->SetVisible(true);
  box->MessageLabel_B->SetVisible(true);
}

void TPlayerTradeHandle::ConfirmQuantity(int value) {
  if (!Trading || PendingBagIndex < 0 || PendingBagIndex >= static_cast<int>(BagCopy.size())) return;
  TBagSlotRec& slot = BagCopy[static_cast<std::size_t>(PendingBagIndex)];
  // The remainder keeps the index within 0 to 7 whatever PendingEntry holds.
  TTradeOfferItem& e = OwnOffer[PendingEntry % kEntries];
  // Multiplied in 64 bits so that a heavy stack cannot overflow before it is compared with the
  // partner's room. At unit weight 40, 3 pieces weigh 120 and are refused when the partner has 100
  // left.
  const std::int64_t weight = std::int64_t{slot.UnitWeight} * value;
  // A refused value: the field is cleared and the prompt stays open for another.
  if (value <= 0 || value > kMaxPut || value > PendingCount || weight > PartnerWeightLeft)
    return TradePrompt_ClearField();
  if (PartnerWeightLeft == 0 || PartnerSlotsLeft == 0) {
    // The put is undone; the prompt stays open.
    Prompt(PartnerWeightLeft == 0 ? trade_text::kPartnerLoadFull : trade_text::kPartnerSlotsFull);
    e.ItemId = 0;
    slot.Count = PendingCount;
    return;
  }
  // Added, not assigned, because the entry may already hold part of the same stack.
  e.Count = static_cast<std::uint16_t>(std::min<int>(e.Count + value, 0xFFFF));
  // The copy keeps the rest, so a later put from this slot offers only what remains: after 3 of
  // 10, the next prompt runs to 7.
  slot.Count = PendingCount - value;
  // What is offered lightens the own side and loads the partner: 3 pieces of weight 10 add 30 to
  // the own offer and to the own room, and take 30 from the partner's room. The chain stops at the
  // first shift that would leave the 16-bit range.
  Shift(OwnOfferWeight, weight) && Shift(OwnWeightLeft, weight) && (PartnerWeightLeft == 0 || Shift(PartnerWeightLeft, -weight));
  if (PartnerSlotsLeft > 0) --PartnerSlotsLeft;
  if (PartnerWeightLeft == 0) Prompt(trade_text::kPartnerLoadFull);
  if (PartnerSlotsLeft == 0) Prompt(trade_text::kPartnerSlotsFull);
  // With no slot left on the partner's side, PutItem turns down further items.
  ItemsClosed = PartnerSlotsLeft == 0;
  TradePrompt_Close();
  const int bagSlot = PendingBagIndex;
  if (e.Kind == 1) {
    // A single piece is sent with its three bytes and no count, since the bytes belong to that
    // piece.
    if (g_MsgSender) g_MsgSender->SendTradeItem({e.ItemId, e.ItemBytes[0], e.ItemBytes[1], e.ItemBytes[2]});
    if (g_PlayerTradeItemForm)
      g_PlayerTradeItemForm->ShowOwn(static_cast<int>(PendingEntry), e.ItemId, e.ItemBytes[0], e.ItemBytes[1], e.ItemBytes[2], 1);
    if (g_ManOwn) g_ManOwn->ReserveQuantity(bagSlot, 1);
  } else if (e.Kind == 2) {
    // The message carries the entry's total, while the bag view reserves only the new part. If 5
    // were offered and 3 are added, 8 is sent and 3 more are reserved.
    if (g_MsgSender) g_MsgSender->SendTradeStack(e.ItemId, e.Count);
    if (g_PlayerTradeItemForm)
      g_PlayerTradeItemForm->ShowOwn(static_cast<int>(PendingEntry), e.ItemId, e.ItemBytes[0], e.ItemBytes[1], e.ItemBytes[2], e.Count);
    if (g_ManOwn) g_ManOwn->ReserveQuantity(bagSlot, value);
  } else {
    Prompt(trade_text::kNoStackMode);
  }
}

void TPlayerTradeHandle::AskMoney() {
  if (MoneyExhausted) return;
  // Without money the prompt still opens, but only to say so; the field and the OK button are
  // hidden below, which leaves nothing to enter.
  const bool penniless = MoneyLeft == 0;
  const std::uint32_t most = std::min(MoneyLeft, kMaxMoneyEntry);
  TInfoAndInputForm* box = OpenPrompt(
      trade_text::kMoneyTitle, penniless ? std::string(trade_text::kPenniless) : "\xA1m 1~" + std::to_string(most) + " \xA1n",
      [this] {
        std::int64_t v = 0;
        if (!TradePrompt_Number(v)) return TradePrompt_ClearField();
        ConfirmMoney(v);
      });
  if (!box) return;
  box->InputField->SetVisible(!penniless);
  box->BtnOk->SetVisible(!penniless);
  box->MessageLabel_B->SetVisible(false);
}

void TPlayerTradeHandle::ConfirmMoney(std::int64_t value) {
  // The low 32 bits of the typed number, unsigned.
  const std::uint32_t v = static_cast<std::uint32_t>(static_cast<std::uint64_t>(value));
  // A negative entry fails here as well: -1 becomes 4294967295, more than MoneyLeft can be, as
  // that starts from a signed 32-bit amount.
  if (v == 0 || v > MoneyLeft) return TradePrompt_ClearField();
  // The cap holds for one entry, not for the whole offer. Someone with 50000000 can put in
  // 20000000, 20000000 and then 10000000, after which MoneyExhausted keeps the prompt from
  // opening.
  if (v > kMaxMoneyEntry) {
    TradePrompt_ClearField();
    return Prompt(trade_text::kMoneyCap);
  }
  OwnMoney += v;
  // The new total is sent, not the amount just typed.
  if (g_MsgSender) g_MsgSender->SendTradeMoney(OwnMoney);
  MoneyLeft -= v;
  TradePrompt_Close();
  ItemsClosed = false;
  if (MoneyLeft == 0) MoneyExhausted = true;
}

// ---- The partner's offer ----

void TPlayerTradeHandle::PartnerPutPiece(std::uint16_t id, std::uint8_t b2, std::uint8_t b3, std::uint8_t b4) {
  for (int i = 0; i < kEntries; ++i) {
    TTradeOfferItem& e = PartnerOffer[static_cast<std::size_t>(i)];
    // Takes the first entry without an item or with a count of 0. When all eight are in use the
    // message has no effect.
    if (e.ItemId != 0 && e.Count != 0) continue;
    e = {id, 1, 1, {b2, b3, b4}};
    if (g_PlayerTradeItemForm) g_PlayerTradeItemForm->ShowPartner(i, id, b2, b3, b4, 1);
    const std::int64_t u = ObjData_GetWeight(id);
    // The reverse of an own put: the partner gains room, and the own side loses what it would have
    // to carry.
    Shift(PartnerOfferWeight, u) && Shift(PartnerWeightLeft, u) && Shift(OwnWeightLeft, -u);
    return;
  }
}

void TPlayerTradeHandle::PartnerPutStack(std::uint16_t id, std::uint16_t count) {
  for (int i = 0; i < kEntries; ++i) {
    TTradeOfferItem& e = PartnerOffer[static_cast<std::size_t>(i)];
    if (!(e.ItemId == 0 || (e.ItemId == id && e.Count < kMaxPut) || e.Count == 0)) continue;
    const std::int64_t old = e.Count;
    // The count is the new total of the stack, so it replaces the old one.
    e = {id, count, 2, {0, 0, 0}};
    if (g_PlayerTradeItemForm) g_PlayerTradeItemForm->ShowPartner(i, id, 0, 0, 0, count);
    // Only the difference is weighed, as the old count is already included. A stack of weight 10
    // going from 5 to 8 adds 30; a smaller total gives a negative difference and moves the weights
    // back.
    const std::int64_t d = std::int64_t{ObjData_GetWeight(id)} * (count - old);
    Shift(PartnerOfferWeight, d) && Shift(PartnerWeightLeft, d) && Shift(OwnWeightLeft, -d);
    return;
  }
}

// ---- The end ----

void TPlayerTradeHandle::PartnerLeft(std::uint32_t number, bool gameLeft) {
  // Men who are not the partner are ignored. Both ways out below set PartnerNumber to 0, so a
  // second message about the same man does nothing.
  if (PartnerNumber == 0 || static_cast<std::uint32_t>(PartnerNumber) != number) return;
  if (Trading) {
    SendCmd(1, number);
    // CloseTrade calls Reset itself; the direct call serves the case where there is no window.
    if (g_PlayerTradeItemForm) g_PlayerTradeItemForm->CloseTrade();
    else Reset();
  } else {
    Reset();
  }
  Prompt(gameLeft ? trade_text::kLeftGame : trade_text::kLeftScene);
}

// Ends the trade state without touching the window, so CloseTrade can call it with no risk of a
// loop. Offers, weights and lock flags keep their values until OpenTrade clears them.
void TPlayerTradeHandle::Reset() {
  if (g_ManOwn) g_ManOwn->RefreshEquipment();
  Trading = false;
  RequestPending = false;
  if (PromptShown()) g_InfoAndInputForm->Close();
  PartnerNumber = 0;
}

// ---- The window ----

namespace {

Twb_FixedLabel* MakeLabel(Twb_GrBasic* owner, int x, int y, int w, int alignment, const std::string& text) {
  auto* l = new Twb_FixedLabel(owner);
  l->SetBounds(x, y, w, 20);
  l->SetTextColor(0xFFFF);
  l->SetBackColor(0);
  l->SetAlignment(alignment);
  l->SetCaption(text);
  l->SetVisible(true);
  return l;
}

}  // namespace

TPlayerTradeItemForm::TPlayerTradeItemForm() {
  SetBorder(0);
  Left = 213;
  Top = 100;
  SetWidth(373);
  SetHeight(284);
  SetWindowSlot(TPlayerTradeHandle::kWindowSlot);
  backPic_ = Ui_FindPicId("Tradeform2");
  lockPic_ = Ui_FindPicId("lockFrame");
  lockPicId_ = Ui_FindPicId("btn_Lock");
  yesPicId_ = Ui_FindPicId("btn_Yes2");
  // In other locales both ids stay -1, and Draw skips the patches.
  if (Locale_IsSimplifiedChinese()) {
    patch1Pic_ = Ui_FindPicId("TradePatch1");
    patch2Pic_ = Ui_FindPicId("TradePatch2");
  }
  auto button = [this](int x, int y, int w, int h, int pic) {
    auto* b = new Twb_Button(this);
    b->SetBounds(x, y, w, h);
    b->SetPictureId(pic);
    b->SetVisible(true);
    b->SetEnabled(true);
    return b;
  };
  BtnCancel = button(249, 245, 56, 28, Ui_FindPicId("btn_NO2"));
  BtnCancel->OnClick = [this] { CancelButtonClick(); };
  BtnOk = button(86, 245, 56, 28, lockPicId_);
  BtnOk->SetHint("\xBD\x54\xBB\x7B\xC2\xEA\xA6\xED");  // 確認鎖住
  BtnOk->SetShowHint(true);
  BtnOk->OnClick = [this] { LockButtonClick(); };
  BtnInputMoney = button(179, 200, 20, 20, Ui_FindPicId("btn_Cash"));
  BtnInputMoney->SetHint("\xBF\xE9\xA4J\xAA\xF7\xBF\xFA");  // 輸入金錢
  BtnInputMoney->SetShowHint(true);
  BtnInputMoney->OnClick = [this] { MoneyButtonClick(); };
  // The A labels stand on the right and show the own side, the B labels on the left and show the
  // partner. Draw replaces the weight and cash texts with the handle's numbers.
  NameLabelA = MakeLabel(this, 210, 26, 130, 1, "");
  NameLabelB = MakeLabel(this, 38, 26, 130, 1, "");
  CashLabelA = MakeLabel(this, 215, 200, 68, 2, "0");
  CashLabelB = MakeLabel(this, 90, 200, 68, 2, "0");
  Weight_Left_LabelA = MakeLabel(this, 283, 56, 54, 2, "");
  Weight_Items_LabelA = MakeLabel(this, 283, 80, 54, 2, "0");
  Weight_Left_LabelB = MakeLabel(this, 111, 56, 54, 2, "*****");
  Weight_Items_LabelB = MakeLabel(this, 111, 80, 54, 2, "0");
  Weight_Left_LabelA->SetHint("\xA6\xDB\xA4v\xB3\xD1\xBEl\xADt\xAD\xAB");  // 自己剩餘負重
  Weight_Items_LabelA->SetHint(
      "\xA6\xDB\xA4v\xAE\xB3\xA5X\xA4\xA7\xAA\xAB\xAB~\xC1`\xAD\xAB\xB6q");  // 自己拿出之物品總重量
  Weight_Left_LabelB->SetHint("\xB9\xEF\xA4\xE8\xB3\xD1\xBEl\xADt\xAD\xAB");  // 對方剩餘負重
  Weight_Items_LabelB->SetHint(
      "\xB9\xEF\xA4\xE8\xAE\xB3\xA5X\xA4\xA7\xAA\xAB\xAB~\xC1`\xAD\xAB\xB6q");  // 對方拿出之物品總重量
  infoRunningLable = new TRunning_label(this);
  infoRunningLable->SetBounds(35, 245, 200, 20);
  infoRunningLable->SetAutoSize(false);
  infoRunningLable->SetTextColor(0xFFFF);
  infoRunningLable->SetBackColor(0);
  infoRunningLable->BlinkColor = 0xF800;
  infoRunningLable->StepInterval = 150;
  infoRunningLable->Mode = 1;
  infoRunningLable->SetVisible(false);
  for (int i = 0; i < TPlayerTradeHandle::kEntries; ++i) {
    auto* own = new TObjForTradeImageA(this);
    // Two rows of four, 34 pixels apart, so the 32-pixel icons have a gap of 2. Entry 5 falls in
    // column 1 of row 1: the own icon at (241, 157), the partner's at (69, 156).
    own->SetBounds(207 + 34 * (i % 4), 123 + 34 * (i / 4), 32, 32);
    own->Tag = i;
    own->SetVisible(true);
    own->SetEnabled(true);
    OwnIcons[static_cast<std::size_t>(i)] = own;
    auto* partner = new TObjForTradeImageB(this);
    partner->SetBounds(35 + 34 * (i % 4), 122 + 34 * (i / 4), 32, 32);
    partner->Tag = i;
    partner->SetVisible(true);
    partner->SetEnabled(true);
    PartnerIcons[static_cast<std::size_t>(i)] = partner;
  }
  SetVisible(false);
}

void TPlayerTradeItemForm::ShowOwn(int i, std::uint16_t id, std::uint8_t b2, std::uint8_t b3, std::uint8_t b4,
                                   std::uint32_t count) {
  // An index outside the eight entries is ignored, not passed on to the icon array.
  if (i < 0 || i >= TPlayerTradeHandle::kEntries) return;
  OwnIcons[static_cast<std::size_t>(i)]->SetItem(id, b2, b3, b4, count, true);
}

void TPlayerTradeItemForm::ShowPartner(int i, std::uint16_t id, std::uint8_t b2, std::uint8_t b3, std::uint8_t b4,
                                       std::uint32_t count) {
  if (i < 0 || i >= TPlayerTradeHandle::kEntries) return;
  PartnerIcons[static_cast<std::size_t>(i)]->SetItem(id, b2, b3, b4, count, true);
}

void TPlayerTradeItemForm::ClearIcons() {
  for (auto* icon : OwnIcons) icon->SetItem(0, 0, 0, 0, 0, false);
  for (auto* icon : PartnerIcons) icon->SetItem(0, 0, 0, 0, 0, false);
}

void TPlayerTradeItemForm::ShowNames(const std::string& own, const std::string& partner) {
  NameLabelA->SetCaption(own);
  NameLabelB->SetCaption(partner);
  ShowWaiting(false);
}

void TPlayerTradeItemForm::ShowWaiting(bool on) {
  Waiting = on;
  // The text starts over only when the line was hidden, so repeated calls from RefreshButtons do
  // not throw a running line back to its beginning.
  if (on && !infoRunningLable->Visible) infoRunningLable->Restart(trade_text::kWaiting);
  infoRunningLable->SetVisible(on);
}

void TPlayerTradeItemForm::MoneyButtonClick() {
  if (g_PlayerTradeHandle) g_PlayerTradeHandle->AskMoney();
}

void TPlayerTradeItemForm::LockButtonClick() {
  TPlayerTradeHandle* h = g_PlayerTradeHandle;
  if (!h) return;
  // One button does both jobs: at step 0 it locks the offer, and once RefreshButtons has moved
  // ConfirmStep to 1 it confirms. The flags are set before that refresh because it picks the next
  // state from them.
  if (ConfirmStep == 0) {
    h->OwnLocked = true;
    SendCmd(2, 0);
    h->ItemsClosed = true;
    BtnInputMoney->SetEnabled(false);
  } else {
    h->OwnConfirmed = true;
    SendCmd(4, 0);
  }
  RefreshButtons();
}

void TPlayerTradeItemForm::CancelButtonClick() {
  SendCmd(3, 0);
  CloseTrade();
}

// Derives the buttons from the flags, so it must run after one of them changes. An own lock hides
// the OK and money buttons, both locks bring OK back as the confirm button, and an own
// confirmation hides it again and starts the waiting line. A lock by the partner alone changes
// nothing here.
void TPlayerTradeItemForm::RefreshButtons() {
  const TPlayerTradeHandle* h = g_PlayerTradeHandle;
  if (!h) return;
  // Tested first because both locks and the own confirmation may still be set at this point, and
  // the waiting branch would then match.
  if (h->OwnConfirmed && h->Completed) return CloseTrade();
  if (h->OwnLocked && h->PartnerLocked && !h->OwnConfirmed) {
    BtnOk->SetPictureId(yesPicId_);
    BtnOk->SetVisible(true);
    BtnInputMoney->SetVisible(false);
    ConfirmStep = 1;
  } else if (h->OwnLocked && h->PartnerLocked && h->OwnConfirmed) {
    BtnOk->SetVisible(false);
    ShowWaiting(true);
  } else if (h->OwnLocked) {
    BtnOk->SetVisible(false);
    BtnInputMoney->SetVisible(false);
  }
}

void TPlayerTradeItemForm::CloseTrade() {
  if (g_MenuHandler) g_MenuHandler->ShowForm(this, false);
  // The menu handler may already have hidden the window, so visibility is tested again before it
  // is switched off.
  if (Visible) SetVisible(false);
  if (BagShown()) ToggleBag();
  ConfirmStep = 0;
  if (g_PlayerTradeHandle) g_PlayerTradeHandle->Reset();
  ResetButtons();
}

void TPlayerTradeItemForm::ResetButtons() {
  ConfirmStep = 0;
  BtnInputMoney->SetEnabled(true);
  BtnOk->SetEnabled(true);
  BtnOk->SetPictureId(lockPicId_);
  // A braced list needs a single element type, so the button pointers are cast to their common
  // base.
  for (Twb_GrBasic* b : {static_cast<Twb_GrBasic*>(BtnOk), static_cast<Twb_GrBasic*>(BtnCancel),
                         static_cast<Twb_GrBasic*>(BtnInputMoney)})
    b->SetVisible(true);
  ShowWaiting(false);
}

void TPlayerTradeItemForm::Draw() {
  const TPlayerTradeHandle* h = g_PlayerTradeHandle;
  if (!h) return;
  // The captions are set on each draw, so code that changes a weight or an amount in the handle
  // need not tell the window.
  Weight_Left_LabelA->SetCaption(std::to_string(h->OwnWeightLeft));
  Weight_Left_LabelB->SetCaption(std::to_string(h->PartnerWeightLeft));
  Weight_Items_LabelA->SetCaption(std::to_string(h->OwnOfferWeight));
  Weight_Items_LabelB->SetCaption(std::to_string(h->PartnerOfferWeight));
  CashLabelA->SetCaption(std::to_string(h->OwnMoney));
  CashLabelB->SetCaption(std::to_string(h->PartnerMoney));
  // The background goes first, then the patches and the lock frames over it; in another order it
  // would cover them. Update draws the child controls after all of this.
  Ui_DrawPic(backPic_, Left, Top, true, 31);
  if (patch2Pic_ >= 0) {
    Ui_DrawPic(patch2Pic_, Left + 37, Top + 56, true, 31);
    Ui_DrawPic(patch2Pic_, Left + 209, Top + 56, true, 31);
  }
  if (patch1Pic_ >= 0) {
    Ui_DrawPic(patch1Pic_, Left + 37, Top + 79, true, 31);
    Ui_DrawPic(patch1Pic_, Left + 209, Top + 79, true, 31);
  }
  if (h->OwnLocked) Ui_DrawPic(lockPic_, Left + 194, Top + 110, true, 31);
  if (h->PartnerLocked) Ui_DrawPic(lockPic_, Left + 22, Top + 110, true, 31);
  Ui_TextArgs t;
  t.x = Left + 28;
  t.y = Top + 102;
  t.keyed = true;
  t.lineStep = 16;
  t.maxWidth = 160;
  t.textColor = 0x0841;
  // Whole hours, rounded down: 150 minutes show as 2.
  Ui_TextOut(0, t, std::string(trade_text::kOnline) + std::to_string(h->OnlineMinutes / 60) + trade_text::kHours);
}

void TPlayerTradeItemForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  if (Dragging) FollowMouse(handler);
  // Clamped after the drag and before drawing, so the window stays inside 800 by 600. At 373 by
  // 284 the furthest corner is (427, 316), and a drag to Left 500 ends at 427.
  Left = std::clamp(Left, 0, 800 - Width);
  Top = std::clamp(Top, 0, 600 - Height);
  Draw();
  if (MouseInside(handler)) handler.UnderMouse = this;
  UpdateChildren(handler);
}

}  // namespace qel
