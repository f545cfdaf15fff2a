// Senders of the generals' book, NPC shops, repairs, gem fusion, the bank, deliveries, letters,
// event answers, the prize system and gifts, game-master commands and the forming of a militia.
#include "common/checked.h"
#include "net/msg_sender.h"
#include "net/net_message.h"

namespace qel {

namespace {

// Delivery lists are sent only when they hold more than their 4-byte head.
constexpr std::size_t kDeliveryListHead = 4;

}  // namespace

void Tcs_MsgSender::SendGeneralBookItem(int sub, std::int64_t itemIndex, int countOrSlot) {
  // Subs 13 and 14 share this layout; any other sub would reach a different 19 message with the
  // wrong fields, so it is dropped.
  if (sub != 13 && sub != 14) return;
  TNetMessage(19, static_cast<std::uint8_t>(sub)).Word(itemIndex).Byte(countOrSlot).Send();
}

void Tcs_MsgSender::SendShopCmd(int sub, std::string_view data) {
  TNetMessage msg(14, checked_cast<std::uint8_t>(sub));
  msg.Raw(data);
  // Sub 1 alone ends with a check, and it has to come after the data; the other shop commands end
  // with the data itself.
  if (sub == 1) msg.Check(1);
  msg.Send();
}

void Tcs_MsgSender::SendRepairCmd(int sub, std::string_view data) {
  TNetMessage(20, checked_cast<std::uint8_t>(sub)).Raw(data).Send();
}

// General form of the 25 group: the caller picks the sub-code and lays out the data. SendGemCount
// builds 25,6 from separate values and checks the entry number, which is not done here.
void Tcs_MsgSender::SendGemFusion(int sub, std::string_view data) {
  TNetMessage(25, checked_cast<std::uint8_t>(sub)).Raw(data).Send();
}

void Tcs_MsgSender::SendBankMoneyIn(std::int64_t amount) { TNetMessage(15, 1).Long(amount).Send(); }
// The query and SendBankOpen carry a check and no other field; the bank messages that move money
// or items carry their fields without one.
void Tcs_MsgSender::SendBankQuery() { TNetMessage(15, 2).Check(2).Send(); }
void Tcs_MsgSender::SendBankMoneyOut(std::int64_t amount) { TNetMessage(15, 3).Long(amount).Send(); }
void Tcs_MsgSender::SendBankDeposit(std::string_view data) { TNetMessage(15, 4).Raw(data).Send(); }
void Tcs_MsgSender::SendBankTake(std::string_view data) { TNetMessage(15, 5).Raw(data).Send(); }
void Tcs_MsgSender::SendBankOpen() { TNetMessage(15, 7).Check(2).Send(); }

void Tcs_MsgSender::SendDeliverySend(std::string_view receiver, std::string_view list) {
  // A list of 4 bytes is just the head, with no entry behind it, so the shortest list sent has 5
  // bytes. The receiver's name is not tested here.
  if (list.size() <= kDeliveryListHead) return;
  TNetMessage(16, 1).Str8(receiver).Raw(list).Send();
}

void Tcs_MsgSender::SendDeliveryQuery() { TNetMessage(16, 2).Send(); }

void Tcs_MsgSender::SendDeliveryTake(std::string_view list) {
  // The same rule as in SendDeliverySend: taking nothing sends nothing.
  if (list.size() <= kDeliveryListHead) return;
  TNetMessage(16, 3).Raw(list).Send();
}

void Tcs_MsgSender::SendSheetLetter(std::string_view letter) { TNetMessage(18, 1).Raw(letter).Send(); }

void Tcs_MsgSender::SendOfficialNpc() { TNetMessage(21, 2).Send(); }

// The check closes the message after the three fields, so a new field belongs in front of it.
void Tcs_MsgSender::SendEventAnswer(std::int64_t eventValue, int eventByte, int kind) {
  TNetMessage(26, 1).Word(eventValue).Byte(eventByte).Byte(kind).Check(4).Send();
}

void Tcs_MsgSender::SendPrizeSystemQuery() { TNetMessage(37, 14).Send(); }
void Tcs_MsgSender::SendGiftChoice(int gift, int choice) { TNetMessage(37, 22).Byte(gift).Byte(choice).Send(); }

void Tcs_MsgSender::SendGiftList(int gift, std::string_view entries) {
  TNetMessage(37, 25).Byte(gift).Raw(entries).Send();
}

void Tcs_MsgSender::SendLotteryChoice(int choice) { TNetMessage(37, 26).Byte(choice).Send(); }

void Tcs_MsgSender::SendGmQuery(int sub) { TNetMessage(41, checked_cast<std::uint8_t>(sub)).Send(); }

// Sub 4 adds the own place after the player; for other subs ownPlace is ignored, and the message
// is the same as the one from SendGmNumber.
void Tcs_MsgSender::SendGmCommand(int sub, std::int64_t player, std::optional<TMapPlace> ownPlace) {
  TNetMessage msg(41, checked_cast<std::uint8_t>(sub));
  msg.Long(player);
  if (sub == 4) {
    // Without a known place, sub 4 is given up as a whole, although the player is already in the
    // message; the server never gets the command with its place missing.
    if (!ownPlace) return;
    // The map goes as a word but both coordinates as longs, unlike the steed senders, which send x
    // and y as words.
    msg.Word(ownPlace->Map).Long(ownPlace->X).Long(ownPlace->Y);
  }
  msg.Send();
}

void Tcs_MsgSender::SendGmCommandPair(int sub, std::int64_t first, std::int64_t second) {
  TNetMessage(41, checked_cast<std::uint8_t>(sub)).Long(first).Long(second).Send();
}

void Tcs_MsgSender::SendGmText(int sub, std::string_view text) {
  TNetMessage(41, checked_cast<std::uint8_t>(sub)).Str8(text).Send();
}

void Tcs_MsgSender::SendGmNumberText(int sub, std::int64_t number, std::string_view text) {
  TNetMessage(41, checked_cast<std::uint8_t>(sub)).Long(number).Str8(text).Send();
}

// The kind is a byte field here, while SendGmLogCmd passes its kind as the third code.
void Tcs_MsgSender::SendGmCommand16(int kind, std::int64_t number) {
  TNetMessage(41, 16).Byte(kind).Long(number).Send();
}

void Tcs_MsgSender::SendGmNumber(int sub, std::int64_t number) {
  TNetMessage(41, checked_cast<std::uint8_t>(sub)).Long(number).Send();
}

// Third code 1 is fixed, for this command and for 23 below, so the caller gives just the number.
void Tcs_MsgSender::SendGmCommand22(std::int64_t number) { TNetMessage(41, 22, 1).Long(number).Send(); }
void Tcs_MsgSender::SendGmCommand23(std::int64_t number) { TNetMessage(41, 23, 1).Long(number).Send(); }
void Tcs_MsgSender::SendGmLogCmd(int kind) { TNetMessage(41, 21, checked_cast<std::uint8_t>(kind)).Send(); }

// Sub-codes 1 to 3 of group 11 cover the forming: start, a supporter by name and cancel.
// SendMilitiaFound goes on from there with 4 or 67.
void Tcs_MsgSender::SendMilitiaFormStart() { TNetMessage(11, 1).Send(); }
void Tcs_MsgSender::SendSupportHero(std::string_view heroName) { TNetMessage(11, 2).Str8(heroName).Send(); }
void Tcs_MsgSender::SendMilitiaFormCancel() { TNetMessage(11, 3).Send(); }

}  // namespace qel
