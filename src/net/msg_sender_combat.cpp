// Senders of fights and actions on the map: attacks, NPC actions and contact, targets and
// missiles, spells, skills and treasure boxes.
#include "common/checked.h"
#include "net/msg_sender.h"
#include "net/net_message.h"

namespace qel {

namespace {

// A count byte, then that many entries of the list; RangeError when the count exceeds the list.
template <typename T>
void AppendCounted(TNetMessage& msg, std::span<const T> list, int count, bool asLong) {
  // Tested before anything is appended. A count of 3 for a list of 2 throws, and since the callers
  // send after their last list, no partial message goes out.
  if (count < 0 || static_cast<std::size_t>(count) > list.size()) throw RangeError("count beyond its list");
  msg.Byte(count);
  // The count may be smaller than the list, in which case the entries beyond it are left out. A
  // count of 0 writes just the count byte.
  for (int i = 0; i < count; ++i) {
    // Player numbers are written as signed longs and NPC keys as words. The flag has to match what
    // the message expects, as nothing in the message itself records the entry width.
    if (asLong) {
      msg.SignedLong(static_cast<std::int32_t>(list[static_cast<std::size_t>(i)]));
    } else {
      msg.Word(list[static_cast<std::size_t>(i)]);
    }
  }
}

// A walk step reporting the own position, sent before a spell or skill while the character walks.
void ReportWalkingPosition(Tcs_MsgSender& sender, const TOwnStep& own) {
  // Passing false for check makes the step go out even from a blocked cell, so the result needs no
  // test. A position off the walk grid still throws, and then the caller's spell or skill isn't
  // sent either.
  if (own.Walking) sender.SendWalkStep(own.X, own.Y, false);
}

}  // namespace

void Tcs_MsgSender::SendAttackPlayer(std::int64_t target) { TNetMessage(6, 1).Long(target).Check(1).Send(); }

void Tcs_MsgSender::SendAttackNpc(std::int64_t npcKey, int direction) {
  // The check field sits between the key and the direction, not at the end; the order of the calls
  // is the order of the fields.
  TNetMessage(6, 2).Word(npcKey).Check(2).Byte(direction).Send();
}

void Tcs_MsgSender::SendNpcStrike(std::int64_t npcKey) { TNetMessage(6, 3).Word(npcKey).Send(); }

void Tcs_MsgSender::SendAttackFollower(std::int64_t follower, std::int64_t x, std::int64_t y) {
  TNetMessage(6, 5).Word(follower).Word(x).Word(y).Send();
}

void Tcs_MsgSender::SendFollowerAct(std::int64_t follower, std::int64_t x, std::int64_t y) {
  TNetMessage(6, 6).Word(follower).Word(x).Word(y).Send();
}

void Tcs_MsgSender::SendFollowerAttackNpc(std::int64_t follower, std::int64_t x, std::int64_t y,
                                          std::int64_t npcKey) {
  TNetMessage(6, 7).Word(follower).Word(x).Word(y).Word(npcKey).Send();
}

void Tcs_MsgSender::SendNpcStrikeFollower(std::int64_t npcKey, std::int64_t follower, std::int64_t x,
                                          std::int64_t y) {
  TNetMessage(6, 8).Word(npcKey).Word(follower).Word(x).Word(y).Send();
}

void Tcs_MsgSender::SendFollowerRecall(std::int64_t follower) { TNetMessage(6, 9).Word(follower).Send(); }

void Tcs_MsgSender::SendNpcAction(int sub, std::int64_t npcKey, std::int64_t x, std::int64_t y) {
  // The caller picks the sub-code, which must fit one byte. All sub-codes sent through here share
  // the same layout of key, x and y.
  TNetMessage(50, checked_cast<std::uint8_t>(sub)).Word(npcKey).Word(x).Word(y).Send();
}

// Writes three words for each NPC, back to back and without a count, so two NPCs give six words.
// An empty span still sends the message, with nothing after its sub-code.
void Tcs_MsgSender::SendNpcAreaAction(int sub, std::span<const TNpcPlace> npcs) {
  TNetMessage msg(50, checked_cast<std::uint8_t>(sub));
  for (const TNpcPlace& npc : npcs) msg.Word(npc.Key).Word(npc.X).Word(npc.Y);
  msg.Send();
}

void Tcs_MsgSender::SendNpcContact(std::int64_t npcKey) { TNetMessage(51, 2).Word(npcKey).Send(); }

void Tcs_MsgSender::SendNpcPoint(std::int64_t npcKey, std::int64_t x, std::int64_t y) {
  TNetMessage(51, 4).Word(npcKey).Word(x).Word(y).Send();
}

void Tcs_MsgSender::SendFollowerNpcAct(std::int64_t follower, std::int64_t x, std::int64_t y,
                                       std::int64_t npcKey) {
  TNetMessage(51, 10).Word(follower).Word(x).Word(y).Word(npcKey).Send();
}

void Tcs_MsgSender::SendTargetPlayer(std::int64_t target, std::int64_t x, std::int64_t y) {
  // Players are addressed by a long, whereas NPC keys and followers go out as words. The same
  // split holds in the missile and spell messages below, so the field types can't be swapped
  // between these senders.
  TNetMessage(52, 1).Long(target).Word(x).Word(y).Send();
}

void Tcs_MsgSender::SendTargetNpc(std::int64_t npcKey, std::int64_t x, std::int64_t y) {
  TNetMessage(52, 2).Word(npcKey).Word(x).Word(y).Send();
}

void Tcs_MsgSender::SendMissileAtPlayer(std::int64_t target, std::int64_t x, std::int64_t y) {
  TNetMessage(52, 5).Long(target).Word(x).Word(y).Send();
}

void Tcs_MsgSender::SendMissileAtNpc(std::int64_t npcKey, std::int64_t x, std::int64_t y) {
  TNetMessage(52, 6).Word(npcKey).Word(x).Word(y).Send();
}

void Tcs_MsgSender::SendTargetFollower(std::int64_t follower, std::int64_t x, std::int64_t y) {
  TNetMessage(52, 9).Word(follower).Word(x).Word(y).Send();
}

void Tcs_MsgSender::SendMissileAtFollower(std::int64_t follower, std::int64_t x, std::int64_t y) {
  TNetMessage(52, 10).Word(follower).Word(x).Word(y).Send();
}

void Tcs_MsgSender::SendSpellOnPlayer(std::int64_t target, std::int64_t x, std::int64_t y, std::int64_t spell) {
  TNetMessage(53, 1).Long(target).Word(x).Word(y).Word(spell).Send();
}

void Tcs_MsgSender::SendSpellOnNpc(std::int64_t npcKey, std::int64_t x, std::int64_t y, std::int64_t spell) {
  TNetMessage(53, 2).Word(npcKey).Word(x).Word(y).Word(spell).Send();
}

// Sends the spell and its point, then two lists with separate counts: p belongs to players and q
// to npcKeys. With p = 2 and q = 1 the tail is a byte 2, two longs, a byte 1 and one word.
void Tcs_MsgSender::SendAreaSpell(std::int64_t spell, std::int64_t x, std::int64_t y,
                                  std::span<const std::int32_t> players, int p,
                                  std::span<const std::uint16_t> npcKeys, int q) {
  TNetMessage msg(53, 5);
  msg.Word(spell).Word(x).Word(y);
  AppendCounted(msg, players, p, true);
  AppendCounted(msg, npcKeys, q, false);
  msg.Send();
}

void Tcs_MsgSender::SendSpellStart(std::uint16_t spell, const TOwnStep& own) {
  // Must precede the spell message, so that the position report goes out before the spell starts.
  ReportWalkingPosition(*this, own);
  TNetMessage(53, 8).Word(spell).Send();
}

void Tcs_MsgSender::SendFollowerSkillOnPlayer(std::int64_t follower, std::int64_t x, std::int64_t y,
                                              std::int64_t skill) {
  // The message carries the follower, the point and the skill, but no player number.
  // SendFollowerSkillOnNpc differs by adding the NPC key before the skill.
  TNetMessage(53, 9).Word(follower).Word(x).Word(y).Word(skill).Send();
}

void Tcs_MsgSender::SendFollowerSkillOnNpc(std::int64_t follower, std::int64_t x, std::int64_t y,
                                           std::int64_t npcKey, std::int64_t skill) {
  TNetMessage(53, 10).Word(follower).Word(x).Word(y).Word(npcKey).Word(skill).Send();
}

void Tcs_MsgSender::SendTargetSkill(std::int64_t follower, std::int64_t x, std::int64_t y, std::int64_t skill) {
  // This layout is the same as that of sub-codes 9 and 12, and of SendTargetSkillB under category
  // 54. The header alone tells these messages apart, so a wrong number there would still produce a
  // well-formed message.
  TNetMessage(53, 11).Word(follower).Word(x).Word(y).Word(skill).Send();
}

void Tcs_MsgSender::SendSpellOnFollower(std::int64_t follower, std::int64_t x, std::int64_t y,
                                        std::int64_t spell) {
  TNetMessage(53, 12).Word(follower).Word(x).Word(y).Word(spell).Send();
}

// Built like SendAreaSpell but without a point: the skill is followed directly by the counted
// players and then the counted NPC keys.
void Tcs_MsgSender::SendAreaSkill(std::int64_t skill, std::span<const std::int32_t> players, int p,
                                  std::span<const std::uint16_t> npcKeys, int q) {
  TNetMessage msg(54, 1);
  msg.Word(skill);
  AppendCounted(msg, players, p, true);
  AppendCounted(msg, npcKeys, q, false);
  msg.Send();
}

void Tcs_MsgSender::SendSkill(std::int64_t skill, const TOwnStep& own) {
  TNetMessage msg(54, 3);
  // Reduces the skill number to its remainder below 600: 1250 is sent as 50, 600 as 0, and numbers
  // from 0 to 599 stay as they are.
  msg.Word(skill % 600);
  // The skill message is already built here but not yet sent, so the walk step still goes out
  // first, as in SendSpellStart.
  ReportWalkingPosition(*this, own);
  msg.Send();
}

void Tcs_MsgSender::SendTargetSkillB(std::int64_t follower, std::int64_t x, std::int64_t y, std::int64_t skill) {
  TNetMessage(54, 5).Word(follower).Word(x).Word(y).Word(skill).Send();
}

void Tcs_MsgSender::SendFollowerAreaSkill(std::int64_t follower, std::int64_t x, std::int64_t y,
                                          std::int64_t skill, std::span<const std::uint16_t> npcKeys, int n) {
  TNetMessage msg(54, 6);
  msg.Word(follower).Word(x).Word(y).Word(skill);
  // The list comes last, after the four fixed words, and is checked before Send; a count beyond
  // the list throws and nothing is sent.
  AppendCounted(msg, npcKeys, n, false);
  msg.Send();
}

void Tcs_MsgSender::SendSkillAt(std::int64_t ownMap, std::int64_t skill, std::int64_t targetKey, std::int64_t x,
                                std::int64_t y) {
  // Returns without an error on any map other than 4646 or for a negative key, so the caller gets
  // no sign that nothing was sent. A key of 0 passes.
  if (ownMap != 4646 || targetKey < 0) return;
  TNetMessage(54, 7).Word(skill).Word(targetKey).Word(x).Word(y).Send();
}

void Tcs_MsgSender::SendOpenTreasureBox(std::int64_t ownMap, std::int64_t boxX, std::int64_t boxY) {
  TNetMessage(55, 1).Word(ownMap).Word(boxX).Word(boxY).Send();
}

}  // namespace qel
