// Senders of the own character's system requests, the slot machines and their password, point
// and coin shops, prizes, assistants, contacts and sworn brothers, inn and team actions, letters,
// dice games, event actions, banners, arranged battles, work objects, the answer to a game
// master's question, alliance-war spectating and the treasure cabinet.
#include <openssl/crypto.h>

#include <string>

#include "common/big5_text.h"
#include "common/checked.h"
#include "common/secret.h"
#include "net/commute.h"
#include "net/msg_sender.h"
#include "net/net_message.h"
#include "net/sender_hooks.h"

namespace qel {

namespace {

// Appends the slot-machine password the game gives, if one is used; false (send nothing) when the
// player has not said whether one is used.
bool AppendLuckPassword(TNetMessage& msg) {
  // The callers test the result before sending, so on false their half-built message is simply
  // dropped and the server sees nothing of it.
  SecretText password;
  if (!SenderHooks().LuckPassword(password.text)) return false;
  msg.Raw(password.text);
  return true;
}

// An upper-cased copy of a password that wipes itself.
class UpperSecret {
 public:
  explicit UpperSecret(std::string_view text) : text_(Big5_UpperAscii(text)) {}
  // A plain memset on a string about to be destroyed may be optimised away as a dead store;
  // OPENSSL_cleanse is made not to be.
  ~UpperSecret() { OPENSSL_cleanse(text_.data(), text_.size()); }
  // Copying is barred because each copy would be one more buffer holding the password. For the
  // same reason str() hands out a reference, which is valid while this object lives.
  UpperSecret(const UpperSecret&) = delete;
  UpperSecret& operator=(const UpperSecret&) = delete;
  const std::string& str() const { return text_; }

 private:
  std::string text_;
};

// The exchange window's rows: 12 balls, 10 cards and the emperor card, whose count the server
// needs for the prizes paid in emperor cards. The sender table counts 22 and leaves that card
// out; the window's 23 rows are all sent.
constexpr std::size_t kPrizeCounts = 23;
constexpr std::size_t kBannerBytes = 432;
constexpr std::size_t kBannerQueryMax = 30;
constexpr std::size_t kSwornNameMax = 16;
constexpr std::size_t kLuckPasswordBytes = 8;

}  // namespace

// The type becomes the sub-code and also picks which argument is used; the others are ignored.
// Sending is left to the end, so a type without a case returns with nothing sent. Types 2, 8 and
// 18 carry nothing beyond their codes.
void Tcs_MsgSender::SendSystemCmd(int type, std::int64_t value, std::string_view text,
                                  std::span<const std::int64_t> counts) {
  TNetMessage msg(37, checked_cast<std::uint8_t>(type));
  switch (type) {
    case 1: msg.Str8(text); break;
    case 2:
    case 8:
    case 18: break;
    case 5:
    case 6: msg.Byte(value); break;
    case 7:
      // On the wire 1 means on and 2 means off, so switches of 1, 0, 5 are sent as 1, 2, 1.
      for (std::uint8_t on : SenderHooks().DisplaySwitches()) msg.Byte(on != 0 ? 1 : 2);
      break;
    case 9: msg.Word(value); break;
    case 19:
      // The counts are sent without a length of their own, so a list of another size would change
      // the layout. A valid request holds 24 words: the value, then the 23 counts.
      if (counts.size() != kPrizeCounts) throw RangeError("prize exchange needs 23 counts");
      msg.Word(value);
      for (std::int64_t c : counts) msg.Word(c);
      break;
    case 24: msg.Raw(text); break;
    default: return;
  }
  msg.Send();
}

void Tcs_MsgSender::SendSettleHome() { TNetMessage(37, 3).Send(); }
void Tcs_MsgSender::SendSystemQuery16() { TNetMessage(37, 16).Send(); }
void Tcs_MsgSender::SendDonation(std::int64_t amount) { TNetMessage(37, 17).Long(amount).Send(); }
void Tcs_MsgSender::SendVirtualItemBuy(int entry) {
  static constexpr std::uint16_t kItems[] = {65145, 32508, 32509, 25075, 25077, 25137, 25140, 65024};
  // Entries are numbered from 1: entry 1 sends 65145 and entry 8 sends 65024. Others are dropped
  // before they can index past the table, so this limit must follow the table's length.
  if (entry < 1 || entry > 8) return;
  TNetMessage(37, 28).Word(kItems[entry - 1]).Send();
}

void Tcs_MsgSender::SendLuckyBarPrize() {
  TNetMessage msg(37, 30);
  if (AppendLuckPassword(msg)) msg.SendSecret();
}

// The kind follows the codes as a byte. Kind 2 goes on with the slot-machine password and is not
// sent while that choice is open; kind 5 adds the option; 1, 3 and 4 end after the kind.
void Tcs_MsgSender::SendMaryWheel(int kind, int option) {
  if (kind < 1 || kind > 5) return;
  TNetMessage msg(37, 37);
  msg.Byte(kind);
  if (kind == 2) {
    if (AppendLuckPassword(msg)) msg.SendSecret();
    return;
  }
  if (kind == 5) msg.Byte(option);
  msg.Send();
}

void Tcs_MsgSender::SendPrizeChoice(std::int64_t firstValue, std::int64_t secondValue) {
  TNetMessage(37, 31).Word(firstValue).Word(secondValue).Send();
}

// Uses the same codes as SendPrizeChoice, but the body is the caller's ready-made unit followed by
// the password, so it goes out through SendSecret.
void Tcs_MsgSender::SendPrizeExchange(std::string_view unit) {
  TNetMessage msg(37, 31);
  msg.Raw(unit);
  if (AppendLuckPassword(msg)) msg.SendSecret();
}

// Kind 1 sends the caller's block unchanged. Kinds 2 and 3 send the length byte, the upper-cased
// current password, and then either the option (2) or the new password (3). Other kinds send
// nothing.
void Tcs_MsgSender::SendLuckPassword(int kind, std::string_view first, std::string_view second, int option) {
  if (kind == 1) {
    // The block carries the new password: wiped once sent.
    TNetMessage msg(37, 32, 1);
    msg.Raw(first);
    msg.SendSecret();
    return;
  }
  if (kind != 2 && kind != 3) return;
  // The length byte says eight: a password of another length is not sent.
  if (first.size() != kLuckPasswordBytes || (kind == 3 && second.size() != kLuckPasswordBytes)) return;
  const UpperSecret password(first);
  TNetMessage msg(37, 32, static_cast<std::uint8_t>(kind));
  msg.Byte(kLuckPasswordBytes).Raw(password.str());
  if (kind == 2) {
    msg.Byte(option);
  } else {
    // The new password has no length byte of its own; the size check above is what keeps this
    // field at a fixed length.
    const UpperSecret newPassword(second);
    msg.Raw(newPassword.str());
  }
  msg.SendSecret();
}

void Tcs_MsgSender::SendSystemQuery33() { TNetMessage(37, 33).Send(); }
void Tcs_MsgSender::SendOptionSwitch34(int kind, int value) { TNetMessage(37, 34).Byte(kind).Byte(value).Send(); }
void Tcs_MsgSender::SendRenameRole(std::string_view name) { TNetMessage(37, 35).Raw(name).Send(); }
void Tcs_MsgSender::SendCoinShopQuery() { TNetMessage(37, 36, 1).Send(); }
void Tcs_MsgSender::SendCoinShopBuy(std::string_view block) { TNetMessage(37, 36, 2).Raw(block).Send(); }
void Tcs_MsgSender::SendCoinQuizDone() { TNetMessage(37, 36, 3).Send(); }
void Tcs_MsgSender::SendAssistantCmd1() { TNetMessage(40, 1).Send(); }
void Tcs_MsgSender::SendAssistantCmd2() { TNetMessage(40, 2).Send(); }
void Tcs_MsgSender::SendShortcutCmd3() { TNetMessage(40, 3).Send(); }
void Tcs_MsgSender::SendShortcutName(std::string_view name) { TNetMessage(40, 4).Str8(name).Send(); }

// Sub-code 2 names the contact by text, while 1, 3 and 4 use the player's number. The argument
// that is not needed is ignored, and other sub-codes send nothing.
void Tcs_MsgSender::SendContactListCmd(int sub, std::int64_t player, std::string_view name) {
  if (sub == 1 || sub == 3 || sub == 4) {
    TNetMessage(13, static_cast<std::uint8_t>(sub)).Long(player).Send();
  } else if (sub == 2) {
    TNetMessage(13, 2).Str8(name).Send();
  }
}

void Tcs_MsgSender::SendSwornBrotherCmd(int list, std::string_view name) {
  if (name.size() > kSwornNameMax) return;
  // The list number counts from 0 and the sub-code from 1, so list 0 is sent as 22,1. A name above
  // the limit has already been dropped without an error.
  TNetMessage(22, checked_cast<std::uint8_t>(list + 1)).Str8(name).Send();
}

// Sub-codes 1 to 3 carry the value; 4, 6 and 7 end with a check value, each by its own formula
// number; 5 and 8 are bare.
void Tcs_MsgSender::SendOwnAction(int sub, int value) {
  if (sub < 1 || sub > 8) return;
  TNetMessage msg(29, static_cast<std::uint8_t>(sub));
  if (sub <= 3) msg.Byte(value);
  if (sub == 4) msg.Check(10);
  if (sub == 6) msg.Check(5);
  if (sub == 7) msg.Check(1);
  msg.Send();
}

void Tcs_MsgSender::SendChatChannel16(std::string_view text) { TNetMessage(2, 16).Str8(text).Send(); }

void Tcs_MsgSender::SendLetter(std::string_view receiver, std::string_view text) {
  TNetMessage(18, 2).Str8(receiver).Str8(text).Send();
}

// Kinds 1 to 3 carry the value and 5 to 9 are bare. Kind 4 is left out here because its message
// holds an item record, which SendBet2PItem builds.
void Tcs_MsgSender::SendBet2P(int kind, std::int64_t value) {
  if (kind >= 1 && kind <= 3) {
    TNetMessage(44, 1, static_cast<std::uint8_t>(kind)).Long(value).Send();
  } else if (kind >= 5 && kind <= 9) {
    TNetMessage(44, 1, static_cast<std::uint8_t>(kind)).Send();
  }
}

void Tcs_MsgSender::SendBet2PItem(const TItemRec5& item, int slot) {
  TNetMessage(44, 1, 4).Raw(item.Wire()).Byte(slot).Send();
}

void Tcs_MsgSender::SendBetTable(int action, int cell, int mode, std::span<const std::int64_t> stakes) {
  if (action == 1 || action == 3) {
    TNetMessage(44, 2, static_cast<std::uint8_t>(action)).Send();
  } else if (action == 2) {
    // Mode 1 takes three stakes and every other mode one. Extra stakes are ignored; too few raise
    // the error before a message is built, since first(n) must not reach past the span.
    const std::size_t n = mode == 1 ? 3 : 1;
    if (stakes.size() < n) throw RangeError("fewer stakes than the bet's mode needs");
    TNetMessage msg(44, 2, 2);
    // The cell is shifted by two on the wire: cell 0 is sent as 2 and cell 5 as 7.
    msg.Byte(cell + 2).Byte(mode);
    for (std::int64_t stake : stakes.first(n)) msg.Long(stake);
    msg.Send();
  }
}

void Tcs_MsgSender::SendEventCmd71(int value) { TNetMessage(71, checked_cast<std::uint8_t>(value)).Send(); }

void Tcs_MsgSender::SendBannerUpload(std::string_view picture) {
  // Staff leave before the size is checked, so for them a picture of the wrong size raises no
  // error either.
  if (SenderHooks().OwnCharacterIsStaff()) return;
  if (picture.size() != kBannerBytes) throw RangeError("banner picture of " + std::to_string(picture.size()) + " bytes");
  TNetMessage(39, 1).Raw(picture).Send();
}

void Tcs_MsgSender::SendBannerQuery(std::span<const std::uint16_t> factions) {
  TNetMessage msg(39, 2);
  // Factions after the thirtieth are left out without an error, so a caller with 45 of them must
  // ask in two calls. An empty list still sends the bare query.
  for (std::uint16_t f : factions.first(std::min(factions.size(), kBannerQueryMax))) msg.Word(f);
  msg.Send();
}

void Tcs_MsgSender::SendEventQuery2(int kind, int value) { TNetMessage(103, 2).Byte(kind).Byte(value).Send(); }
void Tcs_MsgSender::SendEventQuery8(int kind, int value) { TNetMessage(103, 8).Byte(kind).Byte(value).Send(); }
void Tcs_MsgSender::SendEventQuery5(int kind, int value) { TNetMessage(103, 5).Byte(kind).Byte(value).Send(); }
void Tcs_MsgSender::SendFunctionRequest() { TNetMessage(103, 4, 1).Send(); }
void Tcs_MsgSender::SendBattleQuery61() { TNetMessage(103, 6, 1).Send(); }
void Tcs_MsgSender::SendBattleInvite(std::int64_t player) { TNetMessage(103, 7, 1).Long(player).Send(); }
void Tcs_MsgSender::SendBattleInviteAnswer(int answer) { TNetMessage(103, 7, 2).Byte(answer).Send(); }
// The value takes the place where SendBattleInvite has 1 and SendBattleInviteAnswer has 2, so
// those two values would collide with their messages.
void Tcs_MsgSender::SendBattleEntry(int value) { TNetMessage(103, 7).Byte(value).Send(); }

void Tcs_MsgSender::SendWorkObjCmd9(int kind, int value) {
  if (kind == 2) {
    TNetMessage(103, 9, 2).Send();
  } else if (kind == 3) {
    TNetMessage(103, 9, 3).Byte(value).Send();
  }
}

void Tcs_MsgSender::SendGmAnswer(std::string_view text) { TNetMessage(105, 2, 1).Raw(text).Send(); }

// Sends two separate messages, sub-code 1 before 2.
void Tcs_MsgSender::SendAllianceWarOpen() {
  TNetMessage(106, 1, 1).Send();
  TNetMessage(106, 1, 2).Send();
}

void Tcs_MsgSender::SendAllianceWarCmd3() { TNetMessage(106, 1, 3).Send(); }

void Tcs_MsgSender::SendAllianceWarSchedule(std::int64_t entry) {
  // Splits the decimal entry into three bytes: a flag for 1000 and above, the two middle digits,
  // and the last digit. Entry 1123 gives 1, 12, 3 and entry 47 gives 0, 4, 7.
  TNetMessage(106, 1, 4).Byte(entry >= 1000 ? 1 : 0).Byte(entry / 10 % 100).Byte(entry % 10).Send();
}

void Tcs_MsgSender::SendAllianceWarCmd5() { TNetMessage(106, 1, 5).Send(); }
void Tcs_MsgSender::SendAllianceWarCmd31() { TNetMessage(106, 3, 1).Send(); }

void Tcs_MsgSender::SendRaw(std::string_view message) {
  // Built whole by the alliance-war windows; the link refuses a message shorter than two bytes.
  if (g_Commute) g_Commute->SendMsg(message);
}

void Tcs_MsgSender::SendCabinetCmd(int kind, std::string_view password, std::span<const TItemRec5> items) {
  if (kind != 1 && kind != 3 && kind != 4 && kind != 5) return;
  const UpperSecret secret(password);
  TNetMessage msg(76, static_cast<std::uint8_t>(kind));
  if (kind == 4 || kind == 5) {
    // Here the password needs a length in front, because the item count and the records follow it.
    // In kinds 1 and 3 it is the last field and goes out raw.
    msg.Str8(secret.str()).Byte(checked_cast<std::uint8_t>(items.size()));
    for (const TItemRec5& item : items) msg.Raw(item.Wire());
  } else {
    msg.Raw(secret.str());
  }
  msg.SendSecret();
}

}  // namespace qel
