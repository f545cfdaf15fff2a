// Senders of player trade, the auction, pets and horses with their stables and breeding, and the
// pet and war-steed trades. The staff (as the game tells) send none of the trade, auction, pet or
// steed-trade requests.
#include "common/checked.h"
#include "net/msg_sender.h"
#include "net/net_message.h"
#include "net/sender_hooks.h"

namespace qel {

namespace {

// A stack on the wire: u16 item id, the count high byte first, then 0.
void AppendStack(TNetMessage& msg, std::int64_t itemId, std::int64_t count) {
  // The count is split by hand to put the high byte first: 300 goes out as 1, 44, 0. With the item
  // id this makes five bytes, the same size as a single item in AppendOffer.
  const std::uint16_t n = checked_cast<std::uint16_t>(count);
  msg.Word(itemId).Byte(n >> 8).Byte(n & 0xFF).Byte(0);
}

// The offer walk: entries in order up to the first whose kind is neither single nor stack.
// Returns the number of entries appended.
int AppendOffer(TNetMessage& msg, std::span<const TTradeOfferItem, 8> offer) {
  int appended = 0;
  for (const TTradeOfferItem& e : offer) {
    if (e.Kind == TTradeOfferItem::kSingle) {
      msg.Word(e.ItemId).Byte(e.ItemBytes[0]).Byte(e.ItemBytes[1]).Byte(e.ItemBytes[2]);
    } else if (e.Kind == TTradeOfferItem::kStack) {
      AppendStack(msg, e.ItemId, e.Count);
    } else {
      // A gap ends the offer: for single, stack, empty, single the result is 2 and the last entry
      // is not sent. Callers must therefore fill the offer from the front.
      break;
    }
    ++appended;
  }
  return appended;
}

// The trade commands shared by the pet trade (27) and the war-steed trade (73,8).
void AppendTradeStep(TNetMessage& msg, int kind, std::int64_t player) {
  // Kinds 4 and 5 pass through here without a player number.
  if (kind == 1 || kind == 2 || kind == 6) msg.Long(player);
}

// Kind 3 is missing on purpose: it is the offer itself, which has its own senders with money and
// entries.
bool IsTradeStep(int kind) { return kind == 1 || kind == 2 || kind == 4 || kind == 5 || kind == 6; }

}  // namespace

void Tcs_MsgSender::SendTradeRequest(std::int64_t player) {
  if (SenderHooks().OwnCharacterIsStaff()) return;
  TNetMessage(9, 1).Long(player).Send();
}

void Tcs_MsgSender::SendTradeItem(const TItemRec5& item) { TNetMessage(9, 2).Raw(item.Wire()).Send(); }

// Shares the codes 9,2 with SendTradeItem; AppendStack lays the stack out in place of the item
// record.
void Tcs_MsgSender::SendTradeStack(std::int64_t itemId, std::int64_t count) {
  TNetMessage msg(9, 2);
  AppendStack(msg, itemId, count);
  msg.Send();
}

void Tcs_MsgSender::SendTradeMoney(std::int64_t total) { TNetMessage(9, 4).Long(total).Send(); }

// The kind is the caller's numbering, not the wire's: 0 and 1 become sub-codes 8 and 9 and name
// the inviter, while 2, 3 and 4 become 5, 6 and 7 and carry nothing.
void Tcs_MsgSender::SendTradeCmd(int kind, std::int64_t inviter) {
  if (SenderHooks().OwnCharacterIsStaff()) return;
  switch (kind) {
    case 0: TNetMessage(9, 8).Long(inviter).Send(); break;
    case 1: TNetMessage(9, 9).Long(inviter).Send(); break;
    case 2: TNetMessage(9, 5).Send(); break;
    case 3: TNetMessage(9, 6).Send(); break;
    case 4: TNetMessage(9, 7).Send(); break;
    default: break;
  }
}

void Tcs_MsgSender::SendAuctionChannel(int kind) {
  if (SenderHooks().OwnCharacterIsStaff()) return;
  // Kind 0 sends sub-code 1 and kind 1 sends sub-code 4; any other kind sends nothing.
  if (kind == 0) {
    TNetMessage(10, 1).Send();
  } else if (kind == 1) {
    TNetMessage(10, 4).Send();
  }
}

void Tcs_MsgSender::SendAuctionItem(int slot, const TItemRec5& item, std::int64_t price) {
  if (SenderHooks().OwnCharacterIsStaff()) return;
  TNetMessage(10, 2).Byte(slot).Raw(item.Wire()).Long(price).Send();
}

void Tcs_MsgSender::SendAuctionStack(int slot, std::int64_t itemId, std::int64_t count, std::int64_t price) {
  if (SenderHooks().OwnCharacterIsStaff()) return;
  TNetMessage msg(10, 2);
  msg.Byte(slot);
  // The stack stands between slot and price, where SendAuctionItem puts the item record under the
  // same codes.
  AppendStack(msg, itemId, count);
  msg.Long(price).Send();
}

void Tcs_MsgSender::SendAuctionPrice(int lot, std::int64_t bid, std::int64_t itemId) {
  if (SenderHooks().OwnCharacterIsStaff()) return;
  // The item id goes along with the lot number and the bid.
  TNetMessage(10, 3).Byte(lot).Long(bid).Word(itemId).Send();
}

void Tcs_MsgSender::SendPetCmd(int sub) {
  if (SenderHooks().OwnCharacterIsStaff()) return;
  // Just the sub-codes without arguments are accepted here, and 5 and 10 must end with a check
  // value. Those with arguments, such as 2, 3, 11 and 15, have their own senders, so passing them
  // here sends nothing.
  switch (sub) {
    case 5:
    case 10: TNetMessage(33, static_cast<std::uint8_t>(sub)).Check(5).Send(); break;
    case 1:
    case 6:
    case 9:
    case 12:
    case 13:
    case 14: TNetMessage(33, static_cast<std::uint8_t>(sub)).Send(); break;
    default: break;
  }
}

void Tcs_MsgSender::SendPetTakeOut(std::int64_t pet) { TNetMessage(33, 2).Word(pet).Send(); }
void Tcs_MsgSender::SendPetRename(std::string_view name) { TNetMessage(33, 3).Str8(name).Send(); }

void Tcs_MsgSender::SendPetDeposit(int stable, std::int64_t pet) {
  // The check value comes last, after the stable and the pet, and uses the same formula number as
  // in SendPetCmd.
  TNetMessage(33, 11).Byte(stable).Word(pet).Check(5).Send();
}

void Tcs_MsgSender::SendPetPoints(std::span<const std::int64_t, 5> points) {
  TNetMessage msg(33, 15);
  // Pet points travel as one byte each, unlike the horse values in SendHorsePoints, which take a
  // word each.
  for (std::int64_t p : points) msg.Byte(checked_cast<std::uint8_t>(p));
  msg.Send();
}

void Tcs_MsgSender::SendHorsePoints(std::span<const std::int64_t, 5> values) {
  TNetMessage msg(33, 21);
  for (std::int64_t v : values) msg.Word(v);
  msg.Send();
}

void Tcs_MsgSender::SendHorseBreed(int sub, std::span<const std::int64_t, 5> points) {
  if (SenderHooks().OwnCharacterIsStaff() || sub < 16 || sub > 20) return;
  TNetMessage msg(33, static_cast<std::uint8_t>(sub));
  // The points matter for sub-code 19 alone; 16, 17, 18 and 20 ignore them and go out bare.
  if (sub == 19) {
    for (std::int64_t p : points) msg.Byte(p);
  }
  msg.Send();
}

void Tcs_MsgSender::SendPetTradeCmd(int kind, std::int64_t player) {
  if (SenderHooks().OwnCharacterIsStaff() || !IsTradeStep(kind)) return;
  TNetMessage msg(27, static_cast<std::uint8_t>(kind));
  AppendTradeStep(msg, kind, player);
  msg.Send();
}

void Tcs_MsgSender::SendPetTradeOffer(std::int64_t money, std::span<const TTradeOfferItem, 8> offer) {
  TNetMessage msg(27, 3);
  msg.Long(money);
  // The returned number is not used, because this message has no count field: the entries simply
  // run to its end. SendSteedTradeOffer differs here.
  AppendOffer(msg, offer);
  msg.Send();
}

void Tcs_MsgSender::SendWarMountTradeCmd(int kind, std::int64_t player) {
  if (SenderHooks().OwnCharacterIsStaff() || !IsTradeStep(kind)) return;
  TNetMessage msg(73, 8, static_cast<std::uint8_t>(kind));
  AppendTradeStep(msg, kind, player);
  msg.Send();
}

void Tcs_MsgSender::SendSteedTradeOffer(std::int64_t money, std::span<const TTradeOfferItem, 8> offer) {
  TNetMessage entries(73);  // a scratch message: the entries are counted before they are sent
  const int count = AppendOffer(entries, offer);
  TNetMessage msg(73, 8, 3);
  // The count has to stand before the entries, which is why they were built apart. substr(1) drops
  // the scratch message's category byte: with two entries it holds 11 bytes, of which the last 10
  // are copied.
  msg.Long(money).Byte(count).Raw(std::string_view(entries.Bytes()).substr(1));
  msg.Send();
}

}  // namespace qel
