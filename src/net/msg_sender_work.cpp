// Senders of teams, riding, emotes, job skills, work and crafting, contributions, city inquiries,
// interior work, paid services and the festival work spots.
#include "common/checked.h"
#include "net/msg_sender.h"
#include "net/net_message.h"
#include "net/sender_hooks.h"

namespace qel {

namespace {

// The check value that ends a work message of a job type or work sub-code (1, 2, 3, 6).
void AppendWorkCheck(TNetMessage& msg, int code) {
  // SendWorkStart passes its job type and SendWorkCommand its sub-code, so both share this choice
  // of formula. Other codes get no check value. Call it after all other fields, as the check value
  // must end the message.
  switch (code) {
    case 1: msg.Check(8); break;
    case 2: msg.Check(9); break;
    case 3: msg.Check(10); break;
    case 6: msg.Check(1); break;
    default: break;
  }
}

}  // namespace

void Tcs_MsgSender::SendTeamCreate() { TNetMessage(17, 1).Send(); }
void Tcs_MsgSender::SendTeamDissolve() { TNetMessage(17, 2).Send(); }
void Tcs_MsgSender::SendTeamInvite(std::int64_t player) { TNetMessage(17, 3).Long(player).Send(); }
void Tcs_MsgSender::SendTeamExpel(std::int64_t member) { TNetMessage(17, 4).Long(member).Send(); }
void Tcs_MsgSender::SendTeamLeave() { TNetMessage(17, 5).Send(); }
void Tcs_MsgSender::SendTeamJoin(std::int64_t inviter) { TNetMessage(17, 6).Long(inviter).Send(); }
void Tcs_MsgSender::SendTeamRefuse(std::int64_t inviter) { TNetMessage(17, 7).Long(inviter).Send(); }

void Tcs_MsgSender::SendMount(std::int64_t pet) { TNetMessage(23, 1).Word(pet).Send(); }

void Tcs_MsgSender::SendDismount() { TNetMessage(23, 2).Send(); }

void Tcs_MsgSender::SendRideShare(int mode, std::int64_t player, int answer) {
  TNetMessage msg(23, 3);
  // The mode is already appended when an unknown one is found, but returning before Send drops the
  // whole message.
  msg.Byte(mode);
  switch (mode) {
    case 1: msg.Long(player); break;
    case 2: msg.Long(player).Byte(answer); break;
    case 3: break;
    default: return;
  }
  msg.Send();
}

void Tcs_MsgSender::SendEmote(int emote, int targetKind, std::int64_t target,
                              std::span<const std::int32_t> nearbyMen) {
  TNetMessage msg(12, checked_cast<std::uint8_t>(emote));
  msg.Byte(targetKind).Long(target);
  // No count is sent; the numbers run to the end of the message. They are signed 32-bit values,
  // hence SignedLong in place of Long.
  for (std::int32_t number : nearbyMen) msg.SignedLong(number);
  msg.Send();
}

void Tcs_MsgSender::SendJobSkillTarget(int kind, std::int64_t target) {
  // The kind is a third code under 28,5, whereas in SendSkillOnPlayer and SendJobSkill the caller
  // picks the second code.
  TNetMessage(28, 5, checked_cast<std::uint8_t>(kind)).Long(target).Send();
}

void Tcs_MsgSender::SendSkillOnPlayer(int sub, std::int64_t player) {
  TNetMessage(28, checked_cast<std::uint8_t>(sub)).Long(player).Send();
}

void Tcs_MsgSender::SendJobSkill(int sub) { TNetMessage(28, checked_cast<std::uint8_t>(sub)).Send(); }

void Tcs_MsgSender::SendSpecialSkill(int value) { TNetMessage(28, 6).Byte(value).Send(); }

void Tcs_MsgSender::SendSpecialSkillData(int sub, std::string_view data) {
  TNetMessage(28, checked_cast<std::uint8_t>(sub)).Raw(data).Send();
}

void Tcs_MsgSender::SendWorkStart(int jobType, int workKind, const TItemRec5& tool, int slot) {
  // The slot has to fit one byte. A slot outside 0 to 255, such as -1, cancels the request without
  // an error.
  if (slot < 0 || slot > 255) return;
  TNetMessage msg(8, checked_cast<std::uint8_t>(jobType));
  msg.Byte(workKind).Raw(tool.Wire()).Byte(slot);
  AppendWorkCheck(msg, jobType);
  msg.Send();
}

void Tcs_MsgSender::SendWorkCommand(int sub, int value) {
  // The game is asked first and may suppress the command, in which case nothing is built.
  if (SenderHooks().WorkCommandDropped(sub)) return;
  TNetMessage msg(8, checked_cast<std::uint8_t>(sub));
  // A zero value is left out, not sent as a 0 byte. Sub-code 3 with value 0 is therefore just the
  // codes and the check value, and with value 7 a byte 7 stands between them. A caller cannot send
  // an explicit zero this way.
  if (value != 0) msg.Byte(value);
  AppendWorkCheck(msg, sub);
  msg.Send();
}

void Tcs_MsgSender::SendAdvancedCraft(bool storageFirstMode, int recipe, const TItemRec5& material, int slot,
                                      std::int64_t value) {
  // Slot and value must fit the byte and the word they are written to; otherwise nothing is sent.
  if (slot < 0 || slot > 255 || value < 0 || value > 0xFFFF) return;
  // Both sub-codes end with check value 1. It is appended directly because AppendWorkCheck knows 6
  // but would add nothing for 15.
  TNetMessage(8, storageFirstMode ? 6 : 15).Byte(recipe).Raw(material.Wire()).Byte(slot).Word(value).Check(1).Send();
}

void Tcs_MsgSender::SendSupplyOrder(int kind, std::int64_t value, std::int64_t amount) {
  TNetMessage(8, 4).Byte(kind).Word(value).Word(amount).Send();
}

void Tcs_MsgSender::SendFurtherWork(int step) { TNetMessage(8, 5).Byte(step).Send(); }

void Tcs_MsgSender::SendWorkshopCmd(int sub, std::string_view data) {
  TNetMessage(8, checked_cast<std::uint8_t>(sub)).Raw(data).Send();
}

void Tcs_MsgSender::SendContribution(int sub, int kind, std::span<const TMaterialAmount> materials, int count) {
  // Checked first because taking more elements than a span holds is undefined behaviour. This
  // raises an error, unlike the silent returns of the senders above.
  if (count < 0 || static_cast<std::size_t>(count) > materials.size()) throw RangeError("count beyond its list");
  TNetMessage msg(30, checked_cast<std::uint8_t>(sub), checked_cast<std::uint8_t>(kind));
  for (const TMaterialAmount& m : materials.first(static_cast<std::size_t>(count))) {
    // Materials with no quantity are skipped, so the message may hold fewer pairs than count:
    // quantities 5, 0, 2 with count 3 give two pairs. The number of pairs is not written into the
    // message.
    if (m.Quantity != 0) msg.Word(m.ItemId).Word(m.Quantity);
  }
  msg.Send();
}

void Tcs_MsgSender::SendMoneyContribution(int kind, std::int64_t amount) {
  // Both limits are allowed: 3000 and 50000 are sent, 2999 and 50001 are dropped without an error.
  if (amount < 3000 || amount > 50000) return;
  TNetMessage(30, 1, checked_cast<std::uint8_t>(kind)).Long(amount).Send();
}

void Tcs_MsgSender::SendCityWork(int value, const TItemRec5& tool) {
  TNetMessage(38, 2, checked_cast<std::uint8_t>(value)).Raw(tool.Wire()).Send();
}

void Tcs_MsgSender::SendCityInquiry(int sub, std::span<const std::uint8_t> cities) {
  if (sub == 5 || sub == 6 || sub == 7) {
    // Inquiry 7 exists on the caller's side alone and travels as sub-code 6. The cities follow one
    // byte each without a count; for other sub-codes the list is ignored.
    TNetMessage msg(38, static_cast<std::uint8_t>(sub == 7 ? 6 : sub));
    for (std::uint8_t city : cities) msg.Byte(city);
    msg.Send();
  } else {
    TNetMessage(38, checked_cast<std::uint8_t>(sub)).Send();
  }
}

void Tcs_MsgSender::SendFriendListCmd(int sub, std::string_view data) {
  TNetMessage(46, checked_cast<std::uint8_t>(sub)).Raw(data).Send();
}

void Tcs_MsgSender::SendInteriorWork(int sub, std::string_view data) {
  TNetMessage msg(24, checked_cast<std::uint8_t>(sub));
  // Sub-codes 2, 5, 6 and 7 are sent bare even when the caller passes data.
  if (sub != 2 && sub != 5 && sub != 6 && sub != 7) msg.Raw(data);
  msg.Send();
}

void Tcs_MsgSender::SendPaidService(int kind, int value) {
  TNetMessage msg(43, checked_cast<std::uint8_t>(kind));
  // Kinds 2 and 4 take the value; for the rest it is ignored and the message ends after its codes.
  if (kind == 2 || kind == 4) msg.Byte(value);
  msg.Send();
}

void Tcs_MsgSender::SendWorkObjSelect(int object) { TNetMessage(103, 1, 1).Byte(object).Send(); }

// Shares the codes 103,1,2 with SendWorkObjItem. The byte after them tells the two layouts apart:
// 1 is followed by the step, 2 by a word and then the step.
void Tcs_MsgSender::SendWorkObjStep(int step) { TNetMessage(103, 1, 2).Byte(1).Byte(step).Send(); }

void Tcs_MsgSender::SendWorkObjItem(std::int64_t value, int step) {
  TNetMessage(103, 1, 2).Byte(2).Word(value).Byte(step).Send();
}

void Tcs_MsgSender::SendWorkObjResult3(std::int64_t value) { TNetMessage(103, 1, 3).Word(value).Send(); }
void Tcs_MsgSender::SendWorkObjResult4(std::int64_t value) { TNetMessage(103, 1, 4).Word(value).Send(); }
void Tcs_MsgSender::SendWorkObjResult5(std::int64_t value) { TNetMessage(103, 1, 5).Word(value).Send(); }

}  // namespace qel
