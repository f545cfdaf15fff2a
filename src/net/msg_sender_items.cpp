// Senders of what the player does with items: bag actions, uses on targets, places and named
// players, pick-ups, item choices and exchanges, equipment, synthesis, commissioned refining and
// the fusion of two identical gems.
#include "common/checked.h"
#include "net/msg_sender.h"
#include "net/net_message.h"
#include "net/sender_hooks.h"

namespace qel {

namespace {

// 19, sub (and a third code), the item record and its bag slot.
void SendItemWithSlot(TNetMessage msg, const TItemRec5& item, int slot) {
  // The message comes in by value, already carrying the caller's codes, so this helper adds the
  // two shared fields and sends it. SendItemUse23, SendItemUse47, SendItemUse49 and SendItemUse71
  // differ in nothing but those codes.
  msg.Raw(item.Wire()).Byte(slot).Send();
}

// The sub-code of an item choice by the special item's id; 0 for an item without one.
int ItemChoiceSub(std::int64_t itemId) {
  // The pairs need a table because the codes do not follow the ids evenly: 56602 gives 46 but
  // 56603 gives 48, and 65293 gives 50 while the lower 57016 gives 52. Codes 47 and 49 are missing
  // here because SendItemUse47 and SendItemUse49 use them with another layout.
  static constexpr std::pair<std::int64_t, int> kSubs[] = {
      {56410, 37}, {56411, 38}, {56418, 39}, {56419, 40}, {56420, 41}, {56421, 42},
      {56422, 43}, {56423, 44}, {56601, 45}, {56602, 46}, {56603, 48}, {57016, 52},
      {57017, 53}, {57018, 54}, {57019, 55}, {65293, 50}, {65294, 51},
  };
  for (const auto& [id, sub] : kSubs) {
    if (id == itemId) return sub;
  }
  // No pair in the table has the code 0, so SendItemChoice can take it as a sign to send nothing.
  return 0;
}

// The highest entry number SendGemCount accepts; entries count from 1, so 130 itself still goes
// out.
constexpr int kGemFusionEntries = 130;

}  // namespace

// The sub-code decides what follows the item record. Sub 5 sends the slot and ignores value; sub 1
// sends value and a check; sub 2 sends value, a check and then the slot; sub 3 sends value and a
// check; sub 10 sends value and the slot. Any other sub sends value alone.
void Tcs_MsgSender::SendItemAction(int sub, int value, int slot, const TItemRec5& item) {
  // The hook hears of a use request before the message is built, and for sub 1 alone.
  if (sub == 1) SenderHooks().ItemUseRequested(item.ItemId);
  TNetMessage msg(19, checked_cast<std::uint8_t>(sub));
  msg.Raw(item.Wire());
  if (sub == 5) {
    msg.Byte(slot);
  } else {
    msg.Byte(value);
    if (sub == 1 || sub == 2) msg.Check(3);
    if (sub == 3) msg.Check(4);
    // This must stay below the Check calls: for sub 2 the slot follows the check, and moving it up
    // would change the order of the fields.
    if (sub == 10 || sub == 2) msg.Byte(slot);
  }
  msg.Send();
}

void Tcs_MsgSender::SendItemUseOn(int sub, const TItemRec5& item, int value, std::int64_t target,
                                  std::string_view text, std::size_t length) {
  // The length travels beside the text; one that does not match the text would mislead the server.
  if (length != text.size()) return;
  TNetMessage msg(19, checked_cast<std::uint8_t>(sub));
  msg.Raw(item.Wire()).Byte(value).Long(target);
  // An empty text leaves the field out altogether instead of sending an empty string, so the
  // message then ends with the target.
  if (length != 0) msg.Str8(text);
  msg.Send();
}

void Tcs_MsgSender::SendItemWithMoney(const TItemRec5& item, int slot, std::int64_t firstAmount,
                                      std::int64_t secondAmount) {
  TNetMessage(19, 30).Raw(item.Wire()).Byte(checked_cast<std::uint8_t>(slot)).Long(firstAmount).Long(secondAmount).Send();
}

void Tcs_MsgSender::SendItemTravel(int sub, const TItemRec5& item, int value, std::int64_t targetMap) {
  TNetMessage(19, checked_cast<std::uint8_t>(sub)).Raw(item.Wire()).Byte(value).Word(targetMap).Send();
}

// Third code 1 under 19,17 carries the summons with a name; SendSummonAnswer uses third code 2
// under the same sub-code for the reply.
void Tcs_MsgSender::SendSummonItem(const TItemRec5& item, int slot, std::string_view name) {
  TNetMessage(19, 17, 1).Raw(item.Wire()).Byte(slot).Str8(name).Send();
}

// The two kinds answer under different third codes, 2 for kind 17 and 1 for kind 29, so the kind
// cannot simply be passed through as the sub-code. Any other kind sends nothing.
void Tcs_MsgSender::SendSummonAnswer(int kind, int answer) {
  if (kind == 17) {
    TNetMessage(19, 17, 2).Byte(answer).Send();
  } else if (kind == 29) {
    TNetMessage(19, 29, 1).Byte(answer).Send();
  }
}

void Tcs_MsgSender::SendItemUse23(const TItemRec5& item, int slot) { SendItemWithSlot(TNetMessage(19, 23, 1), item, slot); }

// Shares 19,23 with SendItemUse23, which holds third code 1. The page goes out for kind 2 and is
// ignored for kind 3.
void Tcs_MsgSender::SendGeneralNews(int kind, int page) {
  if (kind == 2) {
    TNetMessage(19, 23, 2).Byte(page).Send();
  } else if (kind == 3) {
    TNetMessage(19, 23, 3).Send();
  }
}

void Tcs_MsgSender::SendItemPoint(std::int64_t x, std::int64_t y) { TNetMessage(19, 27, 2).Word(x).Word(y).Send(); }

// Third code 1 of 19,27 aims at a target number, while SendItemPoint uses third code 2 for a
// place. A target of 0 counts as none, and the item is then not sent.
void Tcs_MsgSender::SendItemAttack(const TItemRec5& item, int slot, std::int64_t target) {
  if (target == 0) return;
  TNetMessage(19, 27, 1).Raw(item.Wire()).Byte(slot).Long(target).Send();
}

void Tcs_MsgSender::SendFaceoffItem(const TItemRec5& item, int value, std::int64_t first, std::int64_t second) {
  TNetMessage(19, 24).Raw(item.Wire()).Byte(value).Long(first).Long(second).Send();
}

void Tcs_MsgSender::SendPickupItem(const TItemRec5& item, std::int64_t firstValue, std::int64_t secondValue) {
  TNetMessage(19, 4).Raw(item.Wire()).Word(firstValue).Word(secondValue).Send();
}

void Tcs_MsgSender::SendItemListQuery(int sub) { TNetMessage(19, checked_cast<std::uint8_t>(sub)).Send(); }

// The mode byte goes ahead of the item record here, whereas the other item messages in these
// senders put the record first.
void Tcs_MsgSender::SendJumpToSavePoint(int mode, const TItemRec5& item, int firstValue, int secondValue) {
  TNetMessage(19, 28).Byte(mode).Raw(item.Wire()).Byte(firstValue).Byte(secondValue).Send();
}

void Tcs_MsgSender::SendRunAnimal(const TItemRec5& item, int value, int bet) {
  TNetMessage(19, 31).Raw(item.Wire()).Byte(value).Byte(bet).Send();
}

// Shares 19,31 with SendRunAnimal but sends three bytes after the record, the last two taken from
// the decimal digits of value. A value of 23 sends 23, then 23 / 10 + 1 = 3, then 23 % 10 + 10 =
// 13.
void Tcs_MsgSender::SendRunAnimal2(const TItemRec5& item, int value) {
  TNetMessage(19, 31).Raw(item.Wire()).Byte(value).Byte(value / 10 + 1).Byte(value % 10 + 10).Send();
}

// Same layout as SendRunAnimal2, but the caller gives the last two bytes itself: slot 23, kind 3
// and colour 13 build the same message as value 23 there.
void Tcs_MsgSender::SendRunAnimalPick(const TItemRec5& item, int slot, int kind, int colour) {
  TNetMessage(19, 31).Raw(item.Wire()).Byte(slot).Byte(kind).Byte(colour).Send();
}

void Tcs_MsgSender::SendCouponExchange(int entry) { TNetMessage(19, 33).Byte(entry).Send(); }
void Tcs_MsgSender::SendItemAdd(std::string_view block) { TNetMessage(19, 34).Raw(block).Send(); }

void Tcs_MsgSender::SendItemToBrother(const TItemRec5& item, int slot, std::string_view name) {
  TNetMessage(19, 35).Raw(item.Wire()).Byte(slot).Str8(name).Send();
}

void Tcs_MsgSender::SendGemChange(std::string_view block) { TNetMessage(19, 36).Raw(block).Send(); }
// Forwards to SendGemChange, so both names send the same 19,36 message and a change there reaches
// both.
void Tcs_MsgSender::SendGemChange2(std::string_view block) { SendGemChange(block); }

// Choices count from 0 in the caller and from 1 in the message: choice 0 for item 56603 goes out
// as 19,48 with the byte 1. An item id missing from the table sends nothing.
void Tcs_MsgSender::SendItemChoice(std::int64_t itemId, int choice) {
  const int sub = ItemChoiceSub(itemId);
  if (sub != 0) TNetMessage(19, static_cast<std::uint8_t>(sub)).Byte(choice + 1).Send();
}

void Tcs_MsgSender::SendItemUse47(const TItemRec5& item, int slot) { SendItemWithSlot(TNetMessage(19, 47), item, slot); }
void Tcs_MsgSender::SendItemUse49(const TItemRec5& item, int slot) { SendItemWithSlot(TNetMessage(19, 49), item, slot); }
void Tcs_MsgSender::SendItemUse71(const TItemRec5& item, int slot) { SendItemWithSlot(TNetMessage(19, 71), item, slot); }

void Tcs_MsgSender::SendRandomItemPick(int kind, std::int64_t value) {
  TNetMessage(19, 72).Byte(kind).Word(value).Send();
}

// Sub 2 has no use for bagPosition and leaves it out, so its equipSlot byte comes straight after
// the item id. Other subs send nothing.
void Tcs_MsgSender::SendEquip(int sub, std::int64_t itemId, int bagPosition, int equipSlot) {
  if (sub == 1) {
    TNetMessage(35, 1).Word(itemId).Byte(bagPosition).Byte(equipSlot).Send();
  } else if (sub == 2) {
    TNetMessage(35, 2).Word(itemId).Byte(equipSlot).Send();
  }
}

// The span has a fixed length of five, and the loop skips nothing, so five id fields go out even
// when some are zero.
void Tcs_MsgSender::SendSynthesize(int kind, int workKind, std::span<const std::uint16_t, 5> materialIds) {
  TNetMessage msg(8, 16);
  msg.Byte(kind).Byte(workKind);
  for (std::uint16_t id : materialIds) msg.Word(id);
  msg.Send();
}

// The kind becomes the third code and decides the body: kind 1 carries the player, kinds 2 to 4
// the block, and kind 5 nothing more. Arguments that a kind does not use are ignored.
void Tcs_MsgSender::SendRefineCmd(int kind, std::int64_t player, std::string_view block) {
  if (kind < 1 || kind > 5) return;
  TNetMessage msg(28, 13, static_cast<std::uint8_t>(kind));
  if (kind == 1) msg.Long(player);
  if (kind >= 2 && kind <= 4) msg.Raw(block);
  msg.Send();
}

// An entry outside 1 to 130 is dropped without an error. The two flags follow the three numbers as
// bytes of 1 or 0, protection first.
void Tcs_MsgSender::SendGemCount(int entry, std::int64_t gemId, std::int64_t entryValue, bool protection, bool boost) {
  if (entry < 1 || entry > kGemFusionEntries) return;
  TNetMessage(25, 6)
      .Word(entry)
      .Word(gemId)
      .Word(entryValue)
      .Byte(protection ? 1 : 0)
      .Byte(boost ? 1 : 0)
      .Send();
}

}  // namespace qel
