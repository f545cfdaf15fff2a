// Senders of the login road and the account, walking, gateways and map entry, the keep-alive
// answer and chat.
#include <charconv>

#include "common/checked.h"
#include "common/game_clock.h"
#include "common/settings.h"
#include "net/last_reported_target.h"
#include "net/msg_sender.h"
#include "net/net_message.h"
#include "net/sender_hooks.h"

namespace qel {

namespace {

// True when the point's walk cell blocks; RangeError for a point off the walk grid.
bool CellBlocked(std::int64_t x, std::int64_t y) {
  // The range test comes before the casts, so the hook is asked solely about coordinates from 0 to
  // kWalkMapPixels - 1 and an oversized 64-bit value can't wrap into a valid cell.
  if (x < 0 || y < 0 || x >= kWalkMapPixels || y >= kWalkMapPixels) throw RangeError("walk target off the map");
  return SenderHooks().WalkCellBlocked(static_cast<int>(x), static_cast<int>(y));
}

}  // namespace

void Tcs_MsgSender::SendLogin(std::int64_t account, std::string_view password, std::string_view checksumReport) {
  // Sent as a message of its own, with kind 1, ahead of the login message; swapping the two lines
  // would change the order in which they go out.
  SendChecksumReport(1, checksumReport);
  TNetMessage(1).Long(account).Str8(password).Word(GetSettings().linkStartKey).SendSecret();
}

void Tcs_MsgSender::SendChecksumReport(int kind, std::string_view report) {
  // The report is appended without a length, so it has to stay the last field.
  TNetMessage(3, 5).Byte(kind).Raw(report).Send();
}

void Tcs_MsgSender::SendChangeCodes(std::string_view oldPassword, std::string_view oldCode,
                                    std::string_view newPassword, std::string_view newCode) {
  TNetMessage(3, 1).Str8(oldPassword).Str8(oldCode).Str8(newPassword).Str8(newCode).SendSecret();
}

void Tcs_MsgSender::SendDeleteRole(std::string_view password, std::string_view code) {
  TNetMessage(3, 3).Str8(password).Str8(code).SendSecret();
}

void Tcs_MsgSender::SendFirstLoginCodes(std::string_view password, std::string_view code) {
  TNetMessage(3, 4).Str8(password).Str8(code).SendSecret();
}

void Tcs_MsgSender::SendReturnToRespawn() { TNetMessage(3, 6).Send(); }

void Tcs_MsgSender::SendCreateRole(std::string_view firstName, int figureChoice, int birthMonth, int birthDay,
                                   std::string_view figureRecord, std::string_view secondName, int choiceByte,
                                   std::int64_t personality) {
  // Indexed by choices 0 to 5: choice 1 gives 13 and choice 3 gives 12. A number outside that
  // range is sent unchanged.
  static constexpr int kFigureCodes[] = {11, 13, 15, 12, 14, 16};
  // The record goes out raw between fixed fields, with no length of its own. Another size would
  // shift the length byte of the second name that follows it.
  if (figureRecord.size() != 8) throw RangeError("figure record of " + std::to_string(figureRecord.size()) + " bytes");
  const int figure = figureChoice >= 0 && figureChoice <= 5 ? kFigureCodes[figureChoice] : figureChoice;
  // No sub-code: the byte after the category is the length of the first name.
  TNetMessage msg(5);
  msg.Str8(firstName).Byte(figure).Byte(birthMonth).Byte(birthDay).Raw(figureRecord);
  msg.Str8(secondName).Byte(choiceByte).Word(personality);
  msg.Send();
}

void Tcs_MsgSender::SendMoveTo(std::int64_t x, std::int64_t y, int mode) {
  // A blocked target ends the call silently: nothing is sent and the last reported target keeps
  // its old value.
  if (CellBlocked(x, y)) return;
  TNetMessage(4, 1).Word(x).Word(y).Byte(mode).Byte(sender::CurrentSecond()).Send();
  // Stored after Send, so an exception while sending leaves the previous target in place.
  // CellBlocked has already bounded both values.
  LastReportedTargetX = static_cast<std::int32_t>(x);
  LastReportedTargetY = static_cast<std::int32_t>(y);
  SenderHooks().OwnPositionReported();
}

// Sends a step and returns true; false means it was refused and nothing went out. Unlike
// SendMoveTo, it leaves the last reported target alone.
bool Tcs_MsgSender::SendWalkStep(std::int64_t x, std::int64_t y, bool check) {
  // Evaluated even when check is false, so a point off the grid throws in both cases, while a
  // blocked cell stops the step just when check is true.
  const bool blocked = CellBlocked(x, y);
  if (check && blocked) return false;
  TNetMessage(4, 2).Word(x).Word(y).Byte(sender::CurrentSecond()).Send();
  SenderHooks().OwnPositionReported();
  return true;
}

void Tcs_MsgSender::SendGatewayEnter(int exit) { TNetMessage(7, 3).Byte(exit).Check(6).Send(); }

void Tcs_MsgSender::SendMapReady() { TNetMessage(7, 4).Send(); }

void Tcs_MsgSender::SendFirstMapEntry() { TNetMessage(37, 11).Send(); }

void Tcs_MsgSender::SendMapLoadFailure(std::string_view mapName) {
  std::int32_t number = 0;
  const auto [end, ec] = std::from_chars(mapName.data(), mapName.data() + mapName.size(), number);
  // The whole name must be one decimal number that fits 32 bits. "12" is sent as 12; an empty
  // name, "12a" (parsing stops at the a) and an overflowing number send nothing.
  if (mapName.empty() || ec != std::errc() || end != mapName.data() + mapName.size()) return;
  TNetMessage(37, 16, 1).SignedLong(number).Send();
}

void Tcs_MsgSender::SendSceneCell(int a, int b) {
  if (a > 10 || b > 10) return;
  TNetMessage(105, 1, 2).Byte(a).Byte(b).Send();
}

void Tcs_MsgSender::SendMazeCell(int a, int b, int c) {
  // Zero is refused for a but accepted for b and c: (10, 0, 0) is sent, (0, 3, 3) is dropped.
  if (a == 0 || a > 10 || b > 10 || c > 10) return;
  TNetMessage(105, 1, 3).Byte(a).Byte(b).Byte(c).Send();
}

void Tcs_MsgSender::SendKeepAliveReply() { TNetMessage(42, 1).Long(GameClock::Now()).Send(); }

void Tcs_MsgSender::SendPrivateChat(std::int64_t receiver, std::string_view text) {
  TNetMessage(2, 1).Long(receiver).Raw(text).Send();
}

void Tcs_MsgSender::SendChat(int channel, std::string_view text) {
  // The channel itself becomes the sub-code, so it must pass the conversion to one byte before
  // anything is built.
  TNetMessage msg(2, checked_cast<std::uint8_t>(channel));
  // Channels 2 and 14 append receivers after the text, so the text needs a length in front. On
  // other channels it simply runs to the end of the message.
  if (channel == 2) {
    msg.Str8(text);
    for (std::int32_t number : SenderHooks().SayReceivers()) msg.SignedLong(number);
  } else if (channel == 14) {
    msg.Str8(text);
    // No count precedes the receivers; they fill the rest of the message. An empty list leaves the
    // text alone in it.
    for (const std::string& name : SenderHooks().FriendChatReceivers()) msg.Str8(name);
  } else {
    msg.Raw(text);
  }
  msg.Send();
}

}  // namespace qel
