/*
 * Turns the server's answers about shops, player trade, bank, post station, cabinet, pet trade and
 * paid areas into changes of the own role's money and bag, of the open windows and of the prompt
 * line. InstallTradeHandlers binds a handler to each message code; the handler reads or peeks a
 * sub-code byte and passes the rest of the payload on. The payload goes by reference and is
 * consumed from the front, so the order of reads is the message layout. Role and windows are
 * shared globals that may be null and are tested before use. Rcv_AnimalTrade and Rcv_MilitiaStores
 * can also be called from outside.
 */
#include "handlers/trade_handlers.h"

#include <string>
#include <vector>

#include "common/errors.h"
#include "common/math_util.h"
#include "events/event_manager.h"
#include "gamebase/obj_data.h"
#include "handlers/handler_util.h"
#include "handlers/msg_rcv_ctrl.h"
#include "net/msg_fields.h"
#include "net/msg_sender.h"
#include "options/auto_work.h"
#include "trade/bank_forms.h"
#include "trade/bank_main_form.h"
#include "trade/bank_texts.h"
#include "trade/npc_shop_form.h"
#include "pets/pet_data.h"
#include "trade/pet_trade.h"
#include "trade/pet_trade_texts.h"
#include "trade/player_trade.h"
#include "trade/shop_texts.h"
#include "trade/storage_texts.h"
#include "trade/trade_texts.h"
#include "trade/transfer_texts.h"
#include "ui/prompt_line.h"
#include "ui/label.h"
#include "ui/menu_handler.h"
#include "ui/short_msg_form.h"
#include "world/player_manager.h"
#include "world/role.h"

namespace qel {
namespace {

// Two bytes of item id, then one byte each for hi, lo and flags.
constexpr std::size_t kItemRecord = 5;
// The same five bytes followed by the slot the item is taken from.
constexpr std::size_t kSoldEntry = 6;

// The own money of a bought or sold answer; a negative value ends the message.
std::int32_t ReadOwnMoney(std::string& payload) {
  const std::int32_t money = Msg_ReadLong(payload);
  // The throw comes before the caller assigns Money, so role and bag stay as they were.
  if (money < 0) throw RangeError("negative own money " + std::to_string(money));
  return money;
}

void RefreshShop() {
  if (g_JBMainForm) g_JBMainForm->RefreshSellList();
}

// The answer carries the new total of the own money, not the price paid, so it replaces Money.
// With 12 bytes behind it, two records are added and the last two bytes are ignored.
void RcvBought(std::string& payload) {
  const std::int32_t money = ReadOwnMoney(payload);
  if (g_Role) g_Role->Money = money;
  // A record cut short is dropped: read as far as it goes it would add a piece whose id or bytes
  // were never sent.
  while (payload.size() >= kItemRecord) {
    const std::uint16_t id = Msg_ReadWord(payload);
    // Declarators in one declaration are evaluated from left to right, which fixes the byte order.
    // The same reads written as call arguments would have no fixed order.
    const std::uint8_t hi = Msg_ReadByte(payload), lo = Msg_ReadByte(payload), flags = Msg_ReadByte(payload);
    if (g_Role) g_Role->AddItems(id, hi, lo, flags, 1);
  }
  RefreshShop();
  // Told once for the whole answer, and only after money and bag are up to date, so that a step
  // taken from here starts from the new state.
  if (TJ_AutoWork* work = Role_AutoWork()) work->OnWorkResult(0);
}

// Mirrors RcvBought with a slot byte more in each entry. The entry is read whole even without a
// role, since the loop ends only by shrinking the payload.
void RcvSold(std::string& payload) {
  const std::int32_t money = ReadOwnMoney(payload);
  if (g_Role) g_Role->Money = money;
  // An entry cut short is dropped: without its slot byte it would take from a slot never named.
  while (payload.size() >= kSoldEntry) {
    const std::uint16_t id = Msg_ReadWord(payload);
    const std::uint8_t hi = Msg_ReadByte(payload), lo = Msg_ReadByte(payload), flags = Msg_ReadByte(payload);
    const int slot = Msg_ReadByte(payload);
    // An entry with slot 0 is consumed but takes nothing from the bag.
    if (g_Role && slot != 0) g_Role->TakeItem(id, hi, lo, flags, slot);
  }
  RefreshShop();
  if (TJ_AutoWork* work = Role_AutoWork()) work->OnWorkResult(0);
}

// Rebuilds the goods list from entries of eight bytes: id, price and limit. An empty payload
// leaves no goods and still ends in GoodsComplete.
void RcvGoods(std::string& payload) {
  JB_MainForm* shop = g_JBMainForm;
  if (!shop) return;
  shop->Goods.RecordCount = 0;
  // The shop's messages are read forgivingly: a last entry cut short is read as far as it goes (its
  // missing bytes as zeros or a shorter number) and the list still shows.
  while (!payload.empty()) {
    const std::uint16_t id = Msg_ReadWord(payload);
    const std::int32_t price = Msg_ReadLong(payload);
    const std::uint16_t limit = Msg_ReadWord(payload);
    shop->AddGoods(id, price, limit);
    // One byte cannot even hold an id, so the list is reported as broken and GoodsComplete is not
    // reached. After 17 bytes, for example, two entries have been added and this branch is taken.
    if (payload.size() == 1) return shop->GoodsBroken();
  }
  shop->GoodsComplete();
}

void RcvSellPrices(std::string& payload) {
  if (!g_JBMainForm) return;
  // A value cut short is dropped rather than shown as a smaller price.
  for (int i = 0; payload.size() >= 4; ++i) g_JBMainForm->SetSellPrice(i, Msg_ReadLong(payload));
}

// A refused order: said, and the porter's cycle takes its next unloading step.
void ShopRefused(const char* text) {
  Rcv_Prompt(text);
  if (TJ_AutoWork* work = Role_AutoWork()) work->HandleEvent(4);
}

// Sub-codes 5 to 10 refuse an order and also move the automatic work on through ShopRefused. 3, 4
// and 11 only show their text, so the automatic work hears nothing of them. Unknown sub-codes are
// ignored.
void RcvShop(std::string& payload) {
  const int sub = Msg_ReadByte(payload);
  switch (sub) {
    case 1: return RcvBought(payload);
    case 2: return RcvSold(payload);
    case 3: return Rcv_Prompt(shop_text::kWrongPlace);
    case 4: return Rcv_Prompt(shop_text::kNotThisShop);
    case 5: return ShopRefused(shop_text::kNoMoney);
    case 6: return ShopRefused(shop_text::kNoLoad);
    case 7: return ShopRefused(shop_text::kBagFull);
    case 8: return ShopRefused(shop_text::kItemAtLimit);
    case 9: return ShopRefused(shop_text::kCannotSell);
    case 10: return ShopRefused(shop_text::kBagShort);
    case 11: return Rcv_Prompt(shop_text::kItemShort);
    case 12: return RcvGoods(payload);
    case 13: return RcvSellPrices(payload);
    default: return;
  }
}

// ---- Code 10: the player trade ----


// "《name》" + tail for a character on the map; nothing when he is not there.
void PromptAbout(std::uint32_t number, const char* head, const char* tail) {
  if (Tcs_Man* man = Rcv_FindMan(number)) Rcv_Prompt(std::string(head) + man->Name + tail);
}

// Common end for each cancelled player trade: the reason is shown even when the item window does
// not exist.
void CloseTrade(const char* text) {
  Rcv_Prompt(text);
  if (g_PlayerTradeItemForm) g_PlayerTradeItemForm->CloseTrade();
}

// While the porter's automatic work runs, or in these own states, a trade request is refused
// without a word.
bool OwnBusy() {
  if (!g_Role) return false;
  if (const TJ_AutoWork* work = Role_AutoWork(); work && work->Running) return true;
  const int s = g_Role->State;
  // The bounds are inclusive. States between the ranges, such as 6 or 10, do not count as busy.
  return (s >= 3 && s <= 5) || (s >= 7 && s <= 9) || (s >= 33 && s <= 37);
}

// Without the trade handle the whole message is dropped, including the sub-codes that would only
// show a text.
void RcvTrade(std::string& payload) {
  TPlayerTradeHandle* h = g_PlayerTradeHandle;
  if (!h) return;
  const int sub = Rcv_TakeByte(payload);
  switch (sub) {
    case 1: return PromptAbout(Rcv_TakeLong(payload), trade_text::kCannotTradeWith, trade_text::kCannotTradeTail);
    case 2: {
      const std::uint32_t partner = Rcv_TakeLong(payload);
      // An opening that arrives during a running trade is ignored, so it cannot replace the
      // partner or the limits of that trade.
      if (h->Trading) return;
      // The rest is read only when the trade can open.
      if (!Rcv_FindMan(partner) || !Ui_CanOpenWindow(TPlayerTradeHandle::kWindowSlot)) return h->Opened(partner, 0, 0, 0);
      const std::uint16_t weight = Rcv_TakeWord(payload);
      const std::uint8_t slots = Rcv_TakeByte(payload);
      const auto minutes = static_cast<std::int32_t>(Rcv_TakeLong(payload));
      return h->Opened(partner, weight, slots, minutes);
    }
    case 3: {
      const std::uint16_t id = Rcv_TakeWord(payload);
      // The stack mode of the item decides how many bytes follow, so an id without a record cannot
      // be read any further.
      if (!ObjData_Find(id)) throw RangeError("trade item " + std::to_string(id) + " has no record");
      const int mode = ObjData_GetStackMode(id);
      // Mode 1 is a single piece with three bytes of its own, mode 2 a stack with a two-byte
      // count. For another mode nothing is put into the trade.
      if (mode == 1) {
        const std::uint8_t b2 = Rcv_TakeByte(payload), b3 = Rcv_TakeByte(payload), b4 = Rcv_TakeByte(payload);
        h->PartnerPutPiece(id, b2, b3, b4);
      } else if (mode == 2) {
        const std::uint8_t high = Rcv_TakeByte(payload), low = Rcv_TakeByte(payload);
        // The count comes with its high byte first: 1 and 44 give 300. The largest pair gives
        // 65535, so the cast loses nothing.
        h->PartnerPutStack(id, static_cast<std::uint16_t>(high * 256 + low));
      }
      return;
    }
    case 5:
      // The flag is set before the buttons are refreshed, because the refresh has to show the new
      // state. Completed below follows the same order.
      h->PartnerLocked = true;
      if (g_PlayerTradeItemForm) g_PlayerTradeItemForm->RefreshButtons();
      return;
    case 6:
      h->Completed = true;
      if (g_PlayerTradeItemForm) g_PlayerTradeItemForm->RefreshButtons();
      return Rcv_Prompt(trade_text::kDone);
    case 7: return CloseTrade(trade_text::kPartnerCancel);
    case 8: return CloseTrade(trade_text::kOver8);
    case 9: return CloseTrade(trade_text::kOverMoney);
    // Replaces the partner's offer with the amount sent; it is not added to the earlier one.
    case 10: h->PartnerMoney = Rcv_TakeLong(payload); return;
    case 11: return CloseTrade(trade_text::kNoMoney);
    case 12: return CloseTrade(trade_text::kShortItems);
    case 13: return CloseTrade(trade_text::kTooManyKinds);
    case 14: return CloseTrade(trade_text::kNoLoad);
    case 15: return h->Invited(Rcv_TakeLong(payload));
    case 16: {
      const std::uint32_t n = Rcv_TakeLong(payload);
      // A busy role answers with a trade command to that number and leaves before the prompt and
      // the Reset below.
      if (OwnBusy()) {
        if (g_MsgSender) g_MsgSender->SendTradeCmd(1, n);
        return;
      }
      PromptAbout(n, trade_text::kOpen, trade_text::kRefusedTail);
      return h->Reset();
    }
    case 17:
      PromptAbout(Rcv_TakeLong(payload), trade_text::kCannotTradeWith, trade_text::kCannotTradeTail);
      return h->Reset();
    case 18: return CloseTrade(trade_text::kStackOver);
    case 19: return Rcv_Prompt(trade_text::kNoSuchItem);
    default: return;
  }
}

// ---- Code 16: the money house ----

// The item records that follow, taken whole; a cut record at the end is left.
std::vector<TItemRec5> TakeRecords(std::string& payload) {
  // Consumes only whole records: 12 bytes give two, and the last two bytes stay in the payload.
  // The result may be empty, so callers that use the first record must test for that.
  std::vector<TItemRec5> out;
  while (payload.size() >= kItemRecord) {
    const std::uint16_t id = Msg_ReadWord(payload);
    const std::uint8_t hi = Msg_ReadByte(payload), lo = Msg_ReadByte(payload), flags = Msg_ReadByte(payload);
    out.push_back({id, hi, lo, flags});
  }
  return out;
}

std::string RecordBytes(std::string& payload) {
  // The integer division rounds down to whole records: 13 bytes give 13 / 5 * 5 = 10. Unlike
  // TakeRecords, this returns raw bytes and also clears the cut rest.
  std::string out = payload.substr(0, payload.size() / kItemRecord * kItemRecord);
  payload.clear();
  return out;
}

void AutoWorkEvent(int event) {
  if (TJ_AutoWork* work = Role_AutoWork()) work->HandleEvent(event);
}

// Every sub-handler takes the payload with its sub-code still in front.
// The money house's refusal for want of money: the storage grid goes back into the bag. The
// refusal answers a store in the bank's own grid (the fee of its slots), so it is that grid that is
// refilled; the post station's queued goods come back with the post station's own refusal below.
void RcvBank_NoMoney(std::string& payload) {
  Msg_ReadByte(payload);
  Rcv_Prompt(bank_text::kNoMoney);
  if (g_BankForm) g_BankForm->Refill();
}

// The post station's: the queued goods go back into the bag.
void RcvExpress_NoMoney(std::string& payload) {
  Msg_ReadByte(payload);
  Rcv_Prompt(bank_text::kNoMoney);
  if (g_ExpressForm) g_ExpressForm->AddPendingItems();
}

// Sub-code 12 carries only the refusal. Otherwise the message gives the own money left, and the
// sum deposited has to be worked out from the old amount: 1000 before and 400 now means 600
// deposited.
void RcvBank_Deposit(std::string& payload) {
  if (Msg_ReadByte(payload) == 12) return Rcv_Prompt(bank_text::kDepositCap);
  const std::int32_t money = static_cast<std::int32_t>(Rcv_TakeLong(payload));
  Tcs_Role* role = g_Role;
  Ti_BankMainForm* counter = g_BankMainForm;
  // Must be read before role->Money is overwritten below, or the difference would come out as
  // zero.
  const std::int32_t old = role ? role->Money : 0;
  // Widened to 64 bits because the difference of two 32-bit values can overflow. The new balance
  // is clamped back into the 32-bit range.
  const std::int64_t deposited = static_cast<std::int64_t>(old) - money;
  if (counter) counter->Balance = Math_ClampToInt32(counter->Balance + deposited);
  Rcv_Prompt(bank_text::kDeposited + std::to_string(deposited) + bank_text::kMoneyUnit);
  if (role) role->Money = money;
  // Comes last so that the window shows the new balance together with the new own money.
  if (counter) counter->ShowValues();
}

// Handles one success, sub-code 3, and the refusals 5, 6 and 14. Each refusal ends in a refill of
// the grid and in event 8 for the automatic work, whichever text was shown.
void RcvBank_PutItem(std::string& payload) {
  const int sub = Msg_ReadByte(payload);
  if (sub == 3) {
    const std::int32_t money = static_cast<std::int32_t>(Rcv_TakeLong(payload));
    if (g_Role) g_Role->Money = money;
    const std::vector<TItemRec5> records = TakeRecords(payload);
    // The grid's own deposit is confirmed by the grid, also when the answer comes after OK has
    // hidden the window: its items left the bag when they were put into it.
    const bool storing = g_BankForm && (g_BankForm->Mode != 0 || g_BankForm->AwaitsStoreAnswers());
    for (const TItemRec5& r : records) {
      if (storing) g_BankForm->StoreConfirmed(&r);
      else Storage_TakeMatching(r);  // stored away from the window: the bag learns it here
    }
    // The automatic work counts every stack confirmed, however many one answer holds. Decided: a
    // deposit the player makes through the bank window is the window's, not the porter's, so it
    // is not counted among the porter's stores.
    if (!storing)
      if (TJ_AutoWork* work = Role_AutoWork()) work->ConfirmStores(static_cast<int>(records.size()));
    return;
  }
  if (sub == 5) Rcv_Prompt(storage_text::kBankFull);
  // The test looks at the last two digits of the map number: 312 and 1212 both give 12. Without a
  // role the general text is shown.
  if (sub == 6) Rcv_Prompt(g_Role && g_Role->MapNo % 100 == 12 ? storage_text::kNoBankKind : storage_text::kCannotStore);
  if (sub == 14) Rcv_Prompt(storage_text::kStoreAtLimit);
  if (g_BankForm) g_BankForm->Refill();
  AutoWorkEvent(8);
}

// Only the first record counts; further ones are ignored. An answer without a whole record throws
// before anything is shown or added.
void RcvBank_TakeItem(std::string& payload) {
  Msg_ReadByte(payload);
  const std::vector<TItemRec5> records = TakeRecords(payload);
  if (records.empty()) throw ReadError("a taken bank item is cut short");
  const TItemRec5& r = records.front();
  Rcv_Prompt(std::string(bank_text::kTaken) + ObjData_GetName(r.ItemId));
  if (g_Role) g_Role->AddItems(r.ItemId, r.Hi, r.Lo, r.Flags, 1);
  if (g_BankForm) g_BankForm->TakeConfirmed(r);
}

void RcvBank_Transfer(std::string& payload) {
  switch (Msg_ReadByte(payload)) {
    case 7: {
      const std::int32_t money = static_cast<std::int32_t>(Rcv_TakeLong(payload));
      // Only the own money changes here; this sub-code shows no text.
      if (g_Role) g_Role->Money = money;
      return;
    }
    case 8: return Rcv_Notice(bank_text::kNoSuchPerson, 2000);
    case 13: {
      const std::uint32_t sender = Rcv_TakeLong(payload);
      const std::uint32_t amount = Rcv_TakeLong(payload);
      // The sender is looked up by id among the known players. When no player is found, both
      // numbers have been read but no notice appears.
      const Tcs_Player* p = g_PlayerManager ? g_PlayerManager->GetPlayer(g_PlayerManager->FindPlayerById(sender)) : nullptr;
      if (p) Rcv_Notice(p->Name + bank_text::kSentYou + std::to_string(amount), 4000);
      return;
    }
    case 15: return Rcv_Notice(bank_text::kPartnerFull, 2000);
    default: return;
  }
}

void RcvBank_AskAmount(std::string& payload) {
  Msg_ReadByte(payload);
  const auto balance = static_cast<std::int32_t>(Rcv_TakeLong(payload));
  // The value arrives as an unsigned number, so FFFFFFFF becomes -1 after the cast. It is rejected
  // before the window can take it as a balance.
  if (balance < 0) throw RangeError("negative balance " + std::to_string(balance));
  if (g_BankMainForm) g_BankMainForm->BalanceArrived(balance);
}

// The counterpart of RcvBank_Deposit: the message gives the new own money, and the sum withdrawn
// is new minus old, for example 1000 - 400 = 600. The subtraction is done in 64 bits, and the
// prompt is built before Money is overwritten.
void RcvBank_Withdraw(std::string& payload) {
  if (Msg_ReadByte(payload) == 11) return Rcv_Prompt(bank_text::kBalanceShort);
  const std::int32_t money = static_cast<std::int32_t>(Rcv_TakeLong(payload));
  const std::int32_t old = g_Role ? g_Role->Money : 0;
  Rcv_Prompt(bank_text::kWithdrawn + std::to_string(static_cast<std::int64_t>(money) - old) + bank_text::kMoneyUnit);
  if (g_Role) g_Role->Money = money;
  if (g_BankMainForm) g_BankMainForm->MoneyValue->SetCaption(std::to_string(money));
}

void RcvBank_List(std::string& payload) {
  Msg_ReadByte(payload);
  // The value is not used, but it must be read so that RecordBytes starts at the first record.
  Rcv_TakeLong(payload);  // the bank's four capacity flags
  if (g_BankForm) g_BankForm->LoadContent(RecordBytes(payload));
}

// Looks at the sub-code without consuming it, because several sub-codes share a handler that reads
// the byte again to tell them apart.
void RcvBank(std::string& payload) {
  // Done before the test for an empty payload, so every answer frees the window, even one without
  // content.
  if (g_BankForm) g_BankForm->SetBusy(false);
  if (payload.empty()) return;
  // While the bank and material store window is up only the bank's list is taken, by that window.
  if (g_okBankForm && g_okBankForm->Visible) {
    // The view skips the sub-code without copying. It points into the payload and is valid only as
    // long as that string is unchanged.
    if (static_cast<std::uint8_t>(payload[0]) == 16) g_okBankForm->LoadStoreContent(std::string_view(payload).substr(1));
    return;
  }
  // The cast keeps bytes from 128 up positive where char is signed.
  switch (static_cast<std::uint8_t>(payload[0])) {
    case 1: return RcvBank_NoMoney(payload);
    case 2:
    case 12: return RcvBank_Deposit(payload);
    case 3:
    case 5:
    case 6:
    case 14: return RcvBank_PutItem(payload);
    case 4: return RcvBank_TakeItem(payload);
    case 7:
    case 8:
    case 13:
    case 15: return RcvBank_Transfer(payload);
    case 9: return RcvBank_AskAmount(payload);
    case 10:
    case 11: return RcvBank_Withdraw(payload);
    case 16: return RcvBank_List(payload);
    case 17: return Rcv_Prompt(bank_text::kBankEmpty);
    case 18: return Rcv_Prompt(bank_text::kTooMany);
    default: return;
  }
}

// ---- Code 17: the post station ----

void RcvExpress_Result(std::string& payload) {
  Ti_ExpressForm* post = g_ExpressForm;
  switch (Msg_ReadByte(payload)) {
    case 1: Rcv_Prompt(storage_text::kCannotSend); break;
    case 2: {
      const std::int32_t money = static_cast<std::int32_t>(Rcv_TakeLong(payload));
      if (g_Role) g_Role->Money = money;
      if (post) post->DeliveryDone(RecordBytes(payload));
      break;
    }
    case 4: Rcv_Prompt(storage_text::kNoReceiver); break;
    case 5: Rcv_Prompt(storage_text::kReceiverFull); break;
    default: return;
  }
  if (post) post->AddPendingItems();
}

void RcvExpress_List(std::string& payload) {
  Msg_ReadByte(payload);
  Ti_ExpressForm* post = g_ExpressForm;
  if (!post) return;
  // The deliveries are loaded before the window is shown and focused, so it does not appear with
  // the previous list.
  post->LoadDeliveries(RecordBytes(payload));
  post->SetVisible(true);
  if (g_MenuHandler) g_MenuHandler->SetFocus(post, true);
}

void RcvExpress_ListEnd(std::string& payload) {
  Msg_ReadByte(payload);
  Rcv_Prompt(storage_text::kNoDeliveries);
  // The empty argument clears the list, so that deliveries shown earlier do not remain.
  if (g_ExpressForm) g_ExpressForm->LoadDeliveries({});
}

// As in RcvBank, the sub-code is only peeked at here; each branch that reads on must consume it
// first.
void RcvExpress(std::string& payload) {
  if (payload.empty()) return;
  switch (static_cast<std::uint8_t>(payload[0])) {
    case 1:
    case 2:
    case 4:
    case 5: return RcvExpress_Result(payload);
    case 3: {
      Msg_ReadByte(payload);
      const std::uint32_t sender = Rcv_TakeLong(payload);
      const Tcs_Player* p = g_PlayerManager ? g_PlayerManager->GetPlayer(g_PlayerManager->FindPlayerById(sender)) : nullptr;
      if (p) Rcv_Prompt(p->Name + storage_text::kSentToYou);
      return;
    }
    case 6: return RcvExpress_List(payload);
    case 7: return RcvExpress_ListEnd(payload);
    case 8:
      Msg_ReadByte(payload);
      if (g_ExpressForm) g_ExpressForm->CollectDone(RecordBytes(payload));
      return;
    case 9: return RcvExpress_NoMoney(payload);
    default: return;
  }
}

// ---- Code 78: the collection cabinet ----

void RcvCabinet_TakeItem(std::string& payload) {
  const std::vector<TItemRec5> records = TakeRecords(payload);
  if (records.empty()) return;
  const TItemRec5& r = records.front();
  Rcv_Prompt(std::string(bank_text::kTaken) + ObjData_GetName(r.ItemId));
  if (g_Role) g_Role->AddItems(r.ItemId, r.Hi, r.Lo, r.Flags, 1);
  if (g_okBankFormbak) g_okBankFormbak->TakeConfirmed(r);
}

// What a successful opening does depends on the role's CabinetState: 1 loads the content sent, 2
// shows the window in mode 1 without loading content. In another state, or without a role, nothing
// opens.
void RcvCabinetOpen(int result, std::string& payload) {
  ok_BankFormbak* cabinet = g_okBankFormbak;
  const int mode = g_Role ? g_Role->CabinetState : 0;
  if (result != 1) {
    // Nothing opens: the password typed for it is not kept.
    if (cabinet) cabinet->ForgetPassword();
    if (result == 2 && mode != 0) Rcv_Notice(storage_text::kNoCabinet, 0);
    if (result == 3) Rcv_Notice(storage_text::kWrongPassword, 0);
    if (result == 4) Rcv_Notice(storage_text::kWrongOwner, 0);
    return;
  }
  // Two bytes stand before the records and are skipped. A shorter payload is refused, even when
  // there is no cabinet window.
  if (payload.size() < 2) throw ReadError("the cabinet's content is cut short");
  payload.erase(0, 2);
  if (!cabinet) return;
  if (mode == 1) {
    // Less than one whole record means an empty cabinet: a notice is shown and LoadContent is not
    // called.
    if (payload.size() < kItemRecord) return Rcv_Notice(storage_text::kNothingStored, 0);
    return cabinet->LoadContent(RecordBytes(payload));
  }
  if (mode == 2) {
    BagListPending = 1;
    // Null stands for no particular record; the confirmations in RcvTreasureCabinet pass a pointer
    // to each record.
    cabinet->StoreConfirmed(nullptr);
    cabinet->SetMode(1);
    cabinet->SetVisible(true);
    if (g_MenuHandler) g_MenuHandler->SetFocus(cabinet, true);
    cabinet->ShowModeControls();
  }
}

// Sub-code and result are both read up front for every sub-code, so the helpers start behind these
// two bytes.
void RcvTreasureCabinet(std::string& payload) {
  const int sub = Msg_ReadByte(payload);
  const int result = Msg_ReadByte(payload);
  ok_BankFormbak* cabinet = g_okBankFormbak;
  switch (sub) {
    case 1: {
      static constexpr const char* kResults[] = {storage_text::kApplyDone, storage_text::kApplyNoMoney,
                                                 storage_text::kApplySoldOut, storage_text::kApplyHave};
      std::string text = storage_text::kApplyCabinet;
      // Results count from 1 and the table from 0, so result 3 takes the third text. Outside 1 to
      // 4 only the leading text is shown.
      if (result >= 1 && result <= 4) text += kResults[result - 1];
      return Rcv_Notice(text, 0);
    }
    case 3: return RcvCabinetOpen(result, payload);
    case 4: {
      if (result == 1) {
        for (const TItemRec5& r : TakeRecords(payload))
          if (cabinet) cabinet->StoreConfirmed(&r);
        return;
      }
      if (result != 2) return;
      static constexpr const char* kReasons[] = {storage_text::kWrongPassword, storage_text::kItemsFull,
                                                 storage_text::kNoSuchItem,    storage_text::kNoCabinet,
                                                 storage_text::kWrongOwner,    storage_text::kStoreTooMany,
                                                 storage_text::kOverLimit};
      const int reason = Msg_ReadByte(payload);
      // The refill does not depend on the reason, so an unknown reason still restores the grid,
      // only without a notice.
      if (cabinet) cabinet->Refill();
      if (reason >= 1 && reason <= 7) Rcv_Notice(kReasons[reason - 1], 0);
      return;
    }
    case 5: {
      if (result == 1) {
        RcvCabinet_TakeItem(payload);
      } else if (result == 2) {
        // The reasons match those for storing up to the fifth; 6 and 7 have texts of their own for
        // taking.
        static constexpr const char* kReasons[] = {storage_text::kWrongPassword, storage_text::kItemsFull,
                                                   storage_text::kNoSuchItem,    storage_text::kNoCabinet,
                                                   storage_text::kWrongOwner,    storage_text::kTakeTooMany,
                                                   storage_text::kBagItemsFull};
        const int reason = Msg_ReadByte(payload);
        if (reason >= 1 && reason <= 7) Rcv_Notice(kReasons[reason - 1], 0);
      }
      // Runs for every result, after a taken item has been confirmed, so a refused or unknown
      // answer does not leave the window waiting.
      if (cabinet) cabinet->SetBusy(false);
      return;
    }
    default: return;
  }
}

// ---- Codes 28 and 75 (group 8): the pet and war-steed trades ----

void RcvPetTrade(std::string& payload) {
  Pet_LoadTables();
  TPetTradeHandle& h = PetTrade_ForMessage(false);
  // The payload is passed by reference, so the function sees it after the sub-code has been read,
  // whatever the order of the arguments.
  Rcv_AnimalTrade(h, Msg_ReadByte(payload), payload);
}

// ---- Code 12: the militia stores' answers to the transfer windows ----

void TransferPrompt(const char* text) { PromptLine_Show(text, 1); }

// ---- Code 48: entry to an area or service for a fee ----

constexpr std::int32_t kPaidAreaEvent = 690001;
constexpr int kPaidAreaEntry = 52;

// Sub-codes 1 and 2 are refusals; only 3 carries a kind and a fee and goes on.
void RcvPaidArea(std::string& payload) {
  switch (Msg_ReadByte(payload)) {
    case 1: return Rcv_Prompt(shop_text::kNoMoney);
    case 2: return Rcv_Prompt(transfer_text::kAreaFull);
    case 3: break;
    default: return;
  }
  int kind = Msg_ReadByte(payload);
  // Read as unsigned and then widened, so FFFFFFFF is a fee of 4294967295 and not -1, which would
  // pass the test below.
  const std::int64_t fee = static_cast<std::uint32_t>(Msg_ReadLong(payload));
  // Too little money turns any kind into 0, the refusal: 500 against a fee of 600 gives -100. An
  // exact amount passes; without a role only a fee of 0 does.
  if ((g_Role ? g_Role->Money : 0) - fee < 0) kind = 0;
  switch (kind) {
    case 0: return Rcv_Prompt(shop_text::kNoMoney);
    case 1:
    case 3:
      if (g_MsgSender) g_MsgSender->SendPaidService(kind, 0);
      return;
    case 2: {
      // The fixed event is only run when its table entry names a loaded row of that id.
      Tok_eventManager* events = g_EventManager;
      const TWellKnownEvent* known = events ? events->WellKnown(kPaidAreaEntry) : nullptr;
      const TEventRow* row = known ? events->Row(known->eventNo) : nullptr;
      if (row && row->id == kPaidAreaEvent) events->RunEvent(known->eventNo, 0, 5);
      return;
    }
    default: return;
  }
}

}  // namespace

// Carries out one step of a pet or steed trade on the handle it is given. IsSteed is read once at
// the start and selects the texts and the small differences in layout.
void Rcv_AnimalTrade(TPetTradeHandle& h, int sub, std::string& payload) {
  const bool steed = h.IsSteed();
  switch (sub) {
    case 1: {
      const int reason = Msg_ReadByte(payload);
      static constexpr int kPetTexts[] = {0, 1, 2};
      // Pairs of reason and prompt number: reason 5 shows prompt 14. Reasons without a pair, such
      // as 4 and 6, show nothing.
      static constexpr std::pair<int, int> kSteedTexts[] = {{1, 0}, {2, 1}, {3, 2}, {5, 14}, {7, 15}, {8, 16}};
      if (!steed && reason >= 1 && reason <= 3) return h.ShowPrompt(kPetTexts[reason - 1]);
      if (steed)
        for (const auto& [r, text] : kSteedTexts)
          if (r == reason) return h.ShowPrompt(text);
      return;
    }
    case 2: return h.Invited(static_cast<std::uint32_t>(Msg_ReadLong(payload)));
    case 3: {
      // Role 1: the own character buys (the partner sells and his free weight and slots follow);
      // 2: it sells. The trade's own rules read the byte so, and so do the steps taken by role.
      const int role = Msg_ReadByte(payload);
      const std::uint32_t partner = static_cast<std::uint32_t>(Msg_ReadLong(payload));
      std::uint16_t weight = 0;
      std::uint8_t slots = 0;
      // Only role 1 has these three bytes. For another role both values stay 0, and what follows
      // the partner's number goes to Opened unread.
      if (role == 1) {
        weight = Msg_ReadWord(payload);
        slots = Msg_ReadByte(payload);
      }
      return h.Opened(role, partner, weight, slots, payload);
    }
    case 4: {
      const std::int32_t money = Msg_ReadLong(payload);
      // Checked before OfferMoney is set, so a bad amount leaves the earlier offer in place.
      if (money < 0) throw RangeError("a negative offer of money");
      // The count is not used, as the loop runs to the end of the payload, but leaving it unread
      // would shift every entry by one byte.
      if (steed) Msg_ReadByte(payload);  // the entry count
      h.OfferMoney = money;
      for (int n = 0; !payload.empty(); ++n) {
        // Tested before the entry is read, so n stays a valid position. The entries before it have
        // already been put into the trade when this throws.
        if (n >= TPetTradeHandle::kEntries) throw RangeError("a trade offer of more than 8 entries");
        const std::uint16_t id = Msg_ReadWord(payload);
        const int mode = ObjData_GetStackMode(id);
        if (mode == 1) {
          const std::uint8_t b2 = Msg_ReadByte(payload), b3 = Msg_ReadByte(payload), b4 = Msg_ReadByte(payload);
          h.PartnerPutPiece(n, id, b2, b3, b4);
        } else if (mode == 2) {
          const std::uint8_t high = Msg_ReadByte(payload), low = Msg_ReadByte(payload);
          // Fills the stack entry up to the five bytes of a piece entry. Without this read the
          // next id would start one byte too early; the stack in RcvTrade has no such byte.
          Msg_ReadByte(payload);
          h.PartnerPutStack(n, id, static_cast<std::uint16_t>(high * 256 + low));
        }
      }
      // The totals are shown once, after the last entry, so they cover the whole offer.
      return h.ShowTotals();
    }
    case 5: {
      const int reason = Msg_ReadByte(payload);
      if (reason == 1) h.ShowPrompt(3);
      if (reason == 2) steed ? Rcv_Prompt(pet_trade_text::kServerCancelSteed) : h.ShowPrompt(4);
      if (reason == 3 && steed) Rcv_Prompt(pet_trade_text::kNoLoadCancel);
      // Reached for every reason, also for one without a text: the trade ends in any case.
      return h.EndTrade();
    }
    case 6: {
      const int result = Msg_ReadByte(payload);
      return h.Finished(result, payload);
    }
    case 7: {
      const std::uint32_t partner = static_cast<std::uint32_t>(Msg_ReadLong(payload));
      if (Tcs_Man* man = Rcv_FindMan(partner)) h.ShowPrompt(11, man->Name);
      else Rcv_Prompt(pet_trade_text::kUnset);
      // The handle is released last, because the prompt above still needs it; nothing here uses h
      // afterwards.
      return PetTrade_Free(steed);
    }
    case 8: return Rcv_Notice(pet_trade_text::kPartnerConfirmed, 3000);
    default: return;
  }
}

// Returns true when a transfer window took the message, and then the payload is empty. With false
// the payload is untouched, so the caller can still process it, although a refusal may already
// have been shown.
bool Rcv_MilitiaStores(int sub, std::string& payload) {
  TStoreTransferForm* visible = StoreTransfer_Visible();
  const bool itemStoreShown = g_okBankForm2 && g_okBankForm2->Visible;
  if (sub == 33) {
    if (!itemStoreShown) return false;
    g_okBankForm2->LoadStoreContent(payload);
    payload.clear();
    return true;
  }
  if (sub != 86 || payload.empty()) return false;
  const int kind = static_cast<std::uint8_t>(payload[0]);
  switch (kind) {
    case 1:
      if (!visible) return false;
      // Skips the kind byte, which was only peeked at. The payload is cleared after the call
      // because the view points into it.
      visible->LoadMaterialContent(std::string_view(payload).substr(1));
      payload.clear();
      return true;
    case 4: {
      static constexpr const char* kRefusals[] = {transfer_text::kMaterialFull,  transfer_text::kUnreasonable,
                                                  transfer_text::kBagFullNoTake, transfer_text::kNoRight,
                                                  transfer_text::kBankFullNoTake, transfer_text::kMaterialLevel,
                                                  transfer_text::kItemStoreFull};
      // A refusal without a reason byte counts as reason 0 and shows no text.
      const int reason = payload.size() > 1 ? static_cast<std::uint8_t>(payload[1]) : 0;
      if (reason >= 1 && reason <= 7) PromptLine_Show(kRefusals[reason - 1], 0);
      // The shown transfer windows ask for their contents again; without the bank window the
      // storage window then gives the refused deposit back and stops waiting.
      if (itemStoreShown) g_okBankForm2->RequestContents();
      // Without the bank window the result is false, even if the item store window has just asked
      // for its contents.
      if (!g_okBankForm || !g_okBankForm->Visible) return false;
      g_okBankForm->RequestContents();
      payload.clear();
      return true;
    }
    case 5:
    case 7: {
      // The cast gives both branches of the conditional one type, since the two windows are
      // separate classes. Kind 5 only needs the bank window to exist, while kind 7 needs the item
      // store window to be shown.
      TStoreTransferForm* form = kind == 5 ? static_cast<TStoreTransferForm*>(g_okBankForm) : (itemStoreShown ? g_okBankForm2 : nullptr);
      if (!form) return false;
      TransferPrompt(kind == 5 ? transfer_text::kBankToMaterial : transfer_text::kItemStoreToMaterial);
      // Goods have moved into the material side, so that side is sorted again by its present key.
      // The store side they came from stops waiting.
      form->SortMaterial(form->Material.SortKey);
      form->SetStoreBusy(false);
      payload.clear();
      return true;
    }
    case 6:
    case 8: {
      // The reverse direction of kinds 5 and 7: here the store side is sorted again and the
      // material side is freed.
      TStoreTransferForm* form = kind == 6 ? static_cast<TStoreTransferForm*>(g_okBankForm) : (itemStoreShown ? g_okBankForm2 : nullptr);
      if (!form) return false;
      TransferPrompt(kind == 6 ? transfer_text::kMaterialToBank : transfer_text::kMaterialToItemStore);
      form->SortStore(form->Store.SortKey);
      form->SetMaterialBusy(false);
      payload.clear();
      return true;
    }
    default: return false;
  }
}

// The handlers bound here have internal linkage, so the control reaches them only through this
// table. Call it before messages with these codes are dispatched.
void InstallTradeHandlers(Tcs_MsgRcvCtrl& ctrl) {
  ctrl.SetHandler(10, RcvTrade);
  ctrl.SetHandler(15, RcvShop);
  ctrl.SetHandler(16, RcvBank);
  ctrl.SetHandler(17, RcvExpress);
  ctrl.SetHandler(28, RcvPetTrade);
  ctrl.SetHandler(48, RcvPaidArea);
  ctrl.SetHandler(78, RcvTreasureCabinet);
}

}  // namespace qel
