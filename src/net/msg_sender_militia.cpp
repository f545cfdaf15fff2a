// Senders of a militia's organisation: founding and renaming, members, offices and heir, rules
// and pages, ranks and salaries, the equipment deposit and the three stores.
#include <string>

#include "common/checked.h"
#include "net/event_camp_wait.h"
#include "net/msg_sender.h"
#include "net/net_message.h"

namespace qel {

namespace {

// 11 and a sub-code with no fields.
void SendMilitiaCode(std::uint8_t sub) { TNetMessage(11, sub).Send(); }

// A deposit-window message: the 1-based row number as decimal digits, then the row's first
// `take` bytes (all of them when take is 0).
void SendDeposRow(std::uint8_t sub, int row, std::string_view rowBytes, std::size_t take) {
  // A row that is too short throws before a message is built, so no partial record goes out. With
  // take at 5, a row of 4 bytes throws and one of 9 is cut to its first 5; with take at 0 the
  // check is skipped and even an empty row passes.
  if (take != 0 && rowBytes.size() < take) throw RangeError("deposit row shorter than an item record");
  // The row number travels as text, not as a number field: row 12 becomes the two characters 1 and
  // 2, followed by the row's bytes.
  TNetMessage(11, sub).Raw(std::to_string(row)).Raw(take != 0 ? rowBytes.substr(0, take) : rowBytes).Send();
}

}  // namespace

// Kind 1 founds under sub-code 67 and every other kind under 4; the fields are the same for both.
void Tcs_MsgSender::SendMilitiaFound(int kind, std::string_view name, std::string_view secretCode) {
  // The secret word leaves no copy in the message once it is handed to the link.
  TNetMessage(11, kind == 1 ? 67 : 4).Str8(name).Str8(secretCode).SendSecret();
}

void Tcs_MsgSender::SendMilitiaLeave() { SendMilitiaCode(5); }

// Sends the same 11,6 as SendMemberTitle, but from a block the caller has already laid out, where
// SendMemberTitle writes the title and then the member itself.
void Tcs_MsgSender::SendMilitiaTitle(std::string_view block) { TNetMessage(11, 6).Raw(block).Send(); }
void Tcs_MsgSender::SendMemberTitle(std::string_view title, std::string_view member) {
  TNetMessage(11, 6).Str8(title).Str8(member).Send();
}

void Tcs_MsgSender::SendMilitiaRecruit(std::int64_t player) { TNetMessage(11, 7).Long(player).Send(); }

void Tcs_MsgSender::SendMilitiaAnswer(std::int64_t requestNumber, int answer) {
  TNetMessage(11, 8).Long(requestNumber).Byte(answer).Send();
}

void Tcs_MsgSender::SendMilitiaMemberQuery() { SendMilitiaCode(9); }
void Tcs_MsgSender::SendMilitiaInfoQuery(int page) { TNetMessage(11, 10).Byte(page).Send(); }

// Kind 1 sends its number alone and ignores permissions; kind 2 adds them after the number. Other
// kinds send nothing.
void Tcs_MsgSender::SendMilitiaCmd11(int kind, std::string_view permissions) {
  if (kind == 1) {
    TNetMessage(11, 11).Byte(1).Send();
  } else if (kind == 2) {
    TNetMessage(11, 11).Byte(2).Raw(permissions).Send();
  }
}

void Tcs_MsgSender::SendOfficeAppointments(std::string_view offices) { TNetMessage(11, 12).Raw(offices).Send(); }

void Tcs_MsgSender::SendMilitiaRules(int page, std::span<const std::string> lines) {
  // The page is added to 13 below, so pages 0, 1 and 2 give sub-codes 13, 14 and 15. Without this
  // check page -1 would become 12, the office appointments, and page 3 would become 16, the
  // expelling of a member.
  if (page < 0 || page > 2) return;
  TNetMessage msg(11, static_cast<std::uint8_t>(13 + page));
  // Nothing is put between the lines here, so any separator has to be part of the lines already.
  // An empty span sends just the two codes.
  for (const std::string& line : lines) msg.Raw(line);
  msg.Send();
}

void Tcs_MsgSender::SendMemberExpel(std::string_view member) { TNetMessage(11, 16).Str8(member).Send(); }

// Nine salaries go out in the order of the span, zeros included, so a salary's position is what
// ties it to its rank.
void Tcs_MsgSender::SendMilitiaSalaries(std::span<const std::int64_t, 9> salaries) {
  TNetMessage msg(11, 17);
  for (std::int64_t salary : salaries) msg.Long(salary);
  msg.Send();
}

void Tcs_MsgSender::SendMilitiaRankingQuery() { SendMilitiaCode(18); }
void Tcs_MsgSender::SendMilitiaQuery19() { SendMilitiaCode(19); }
void Tcs_MsgSender::SendSupportWithdraw() { SendMilitiaCode(20); }
void Tcs_MsgSender::SendMilitiaQuery21() { SendMilitiaCode(21); }
void Tcs_MsgSender::SendMilitiaQuery22() { SendMilitiaCode(22); }
void Tcs_MsgSender::SendHeirChoice(std::string_view member) { TNetMessage(11, 23).Str8(member).Send(); }
void Tcs_MsgSender::SendMilitiaQuery24() { SendMilitiaCode(24); }
// Sent with SendSecret, as in SendMilitiaFound, because the field is a secret code; a plain Send
// would lose that handling.
void Tcs_MsgSender::SendSecretOrder(std::string_view secretCode) { TNetMessage(11, 25).Str8(secretCode).SendSecret(); }
void Tcs_MsgSender::SendMilitiaConfirm26(int answer) { TNetMessage(11, 26).Byte(answer).Send(); }
// This store has a sub-code for each step: 27 to ask, 28 to put and 29 to take. The material store
// and the treasury use one sub-code each, 71 and 72, and tell open, put and take apart by third
// codes 1, 2 and 3.
void Tcs_MsgSender::SendMilitiaStoreQuery() { SendMilitiaCode(27); }
void Tcs_MsgSender::SendMilitiaStorePut(std::string_view record) { TNetMessage(11, 28).Raw(record).Send(); }
void Tcs_MsgSender::SendMilitiaStoreTake(std::string_view record) { TNetMessage(11, 29).Raw(record).Send(); }
void Tcs_MsgSender::SendMilitiaMaterialStoreOpen() { TNetMessage(11, 71, 1).Send(); }
void Tcs_MsgSender::SendMilitiaMaterialStorePut(std::string_view record) { TNetMessage(11, 71, 2).Raw(record).Send(); }
void Tcs_MsgSender::SendMilitiaMaterialStoreTake(std::string_view record) { TNetMessage(11, 71, 3).Raw(record).Send(); }

void Tcs_MsgSender::SendMilitiaStoreTransfer(int kind, std::string_view records) {
  // The kind becomes the third code of 71, where 1 to 3 already mean open, put and take of the
  // material store. The lower bound keeps a transfer from going out as one of those.
  if (kind < 4 || kind > 7) return;
  TNetMessage(11, 71, static_cast<std::uint8_t>(kind)).Raw(records).Send();
}

void Tcs_MsgSender::SendMilitiaTreasuryOpen() { TNetMessage(11, 72, 1).Send(); }
void Tcs_MsgSender::SendMilitiaTreasuryPut(std::string_view record) { TNetMessage(11, 72, 2).Raw(record).Send(); }
void Tcs_MsgSender::SendMilitiaTreasuryTake(std::string_view record) { TNetMessage(11, 72, 3).Raw(record).Send(); }

// Lending and discarding send just the first 5 bytes of the row, its item record, and throw when
// the row is shorter.
void Tcs_MsgSender::SendDeposLend(int row, std::string_view rowBytes) { SendDeposRow(32, row, rowBytes, 5); }
// A take of 0 sends the row whole, since a return needs more of it than the item record.
void Tcs_MsgSender::SendDeposReturn(int row, std::string_view rowBytes) { SendDeposRow(33, row, rowBytes, 0); }
void Tcs_MsgSender::SendDeposDiscard(int row, std::string_view rowBytes) { SendDeposRow(34, row, rowBytes, 5); }

void Tcs_MsgSender::SendCampRequest(int kind, int place) {
  // The flag is raised before the message goes out, so it is already set by the time an answer can
  // arrive. It is not lowered here, so whoever handles the outcome has to do that.
  EventCampWait = 1;
  TNetMessage(11, 35).Byte(kind).Byte(place).Send();
}

void Tcs_MsgSender::SendMilitiaFoundRequest() { SendMilitiaCode(36); }
void Tcs_MsgSender::SendMilitiaQuery37() { SendMilitiaCode(37); }
void Tcs_MsgSender::SendMilitiaQuery38() { SendMilitiaCode(38); }
void Tcs_MsgSender::SendMilitiaQuery39() { SendMilitiaCode(39); }

// One sub-code serves both directions; the first byte tells them apart, and the amount itself
// carries no direction.
void Tcs_MsgSender::SendTreasuryMoney(int direction, std::int64_t amount) {
  TNetMessage(11, 40).Byte(direction).Long(amount).Send();
}

void Tcs_MsgSender::SendMilitiaQuery41() { SendMilitiaCode(41); }
void Tcs_MsgSender::SendMilitiaQuery74() { SendMilitiaCode(74); }
void Tcs_MsgSender::SendMilitiaQuery75() { SendMilitiaCode(75); }

}  // namespace qel
