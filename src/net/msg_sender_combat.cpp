// Senders of fights and actions on the map: attacks, NPC actions and contact, targets and
// missiles, spells, skills and treasure boxes.
#include "common/checked.h"
#include "net/msg_sender.h"
#include "net/net_message.h"
#include "world/npc_manager.h"
#include "world/role.h"

namespace qel {

namespace {

// Key and position of each of the first n NPCs of the list, from the NPC manager.
void AppendNpcPositions(TNetMessage& msg, std::span<const std::uint16_t> npcKeys, int n) {
  for (int i = 0; i < n; ++i) {
    const std::uint16_t key = npcKeys[checked_index(i, npcKeys.size())];
    const Tcs_Npc* npc = g_NpcManager ? g_NpcManager->GetNpc(g_NpcManager->FindNpcByKey(key)) : nullptr;
    if (!npc) throw RangeError("no NPC with key " + std::to_string(key));
    msg.Word(key).Word(npc->X).Word(npc->Y);
  }
}

// A count byte, then that many entries of the list; RangeError when the count exceeds the list.
template <typename T>
void AppendCounted(TNetMessage& msg, std::span<const T> list, int count, bool asLong) {
  if (count < 0 || static_cast<std::size_t>(count) > list.size()) throw RangeError("count beyond its list");
  msg.Byte(count);
  for (int i = 0; i < count; ++i) {
    if (asLong) {
      msg.SignedLong(static_cast<std::int32_t>(list[static_cast<std::size_t>(i)]));
    } else {
      msg.Word(list[static_cast<std::size_t>(i)]);
    }
  }
}

// A walk step reporting the own position, sent before a spell or skill while the character walks.
void ReportWalkingPosition(Tcs_MsgSender& sender) {
  if (g_Role && g_Role->MoverAction == 1) sender.SendWalkStep(g_Role->PosX, g_Role->PosY, false);
}

}  // namespace

void Tcs_MsgSender::SendAttackPlayer(std::int64_t target) { TNetMessage(6, 1).Long(target).Check(1).Send(); }

void Tcs_MsgSender::SendAttackNpc(std::int64_t npcKey) {
  TNetMessage(6, 2).Word(npcKey).Check(2).Byte(g_Role ? g_Role->Direction : 0).Send();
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
  TNetMessage(50, checked_cast<std::uint8_t>(sub)).Word(npcKey).Word(x).Word(y).Send();
}

void Tcs_MsgSender::SendNpcAreaAction(int sub, std::span<const std::uint16_t> npcKeys, int n) {
  TNetMessage msg(50, checked_cast<std::uint8_t>(sub));
  AppendNpcPositions(msg, npcKeys, n);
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

void Tcs_MsgSender::SendAreaSpell(std::int64_t spell, std::int64_t x, std::int64_t y,
                                  std::span<const std::int32_t> players, int p,
                                  std::span<const std::uint16_t> npcKeys, int q) {
  TNetMessage msg(53, 5);
  msg.Word(spell).Word(x).Word(y);
  AppendCounted(msg, players, p, true);
  AppendCounted(msg, npcKeys, q, false);
  msg.Send();
}

void Tcs_MsgSender::SendSpellStart() {
  if (!g_Role) return;
  const std::uint16_t spell = g_Role->SpellNo;
  ReportWalkingPosition(*this);
  TNetMessage(53, 8).Word(spell).Send();
}

void Tcs_MsgSender::SendFollowerSkillOnPlayer(std::int64_t follower, std::int64_t x, std::int64_t y,
                                              std::int64_t skill) {
  TNetMessage(53, 9).Word(follower).Word(x).Word(y).Word(skill).Send();
}

void Tcs_MsgSender::SendFollowerSkillOnNpc(std::int64_t follower, std::int64_t x, std::int64_t y,
                                           std::int64_t npcKey, std::int64_t skill) {
  TNetMessage(53, 10).Word(follower).Word(x).Word(y).Word(npcKey).Word(skill).Send();
}

void Tcs_MsgSender::SendTargetSkill(std::int64_t follower, std::int64_t x, std::int64_t y, std::int64_t skill) {
  TNetMessage(53, 11).Word(follower).Word(x).Word(y).Word(skill).Send();
}

void Tcs_MsgSender::SendSpellOnFollower(std::int64_t follower, std::int64_t x, std::int64_t y,
                                        std::int64_t spell) {
  TNetMessage(53, 12).Word(follower).Word(x).Word(y).Word(spell).Send();
}

void Tcs_MsgSender::SendAreaSkill(std::int64_t skill, std::span<const std::int32_t> players, int p,
                                  std::span<const std::uint16_t> npcKeys, int q) {
  TNetMessage msg(54, 1);
  msg.Word(skill);
  AppendCounted(msg, players, p, true);
  AppendCounted(msg, npcKeys, q, false);
  msg.Send();
}

void Tcs_MsgSender::SendSkill(std::int64_t skill) {
  TNetMessage msg(54, 3);
  msg.Word(skill % 600);
  ReportWalkingPosition(*this);
  msg.Send();
}

void Tcs_MsgSender::SendTargetSkillB(std::int64_t follower, std::int64_t x, std::int64_t y, std::int64_t skill) {
  TNetMessage(54, 5).Word(follower).Word(x).Word(y).Word(skill).Send();
}

void Tcs_MsgSender::SendFollowerAreaSkill(std::int64_t follower, std::int64_t x, std::int64_t y,
                                          std::int64_t skill, std::span<const std::uint16_t> npcKeys, int n) {
  TNetMessage msg(54, 6);
  msg.Word(follower).Word(x).Word(y).Word(skill);
  AppendCounted(msg, npcKeys, n, false);
  msg.Send();
}

void Tcs_MsgSender::SendSkillAt(std::int64_t skill, std::int64_t targetKey, std::int64_t x, std::int64_t y) {
  if (!g_Role || g_Role->MapNo != 4646 || targetKey < 0) return;
  TNetMessage(54, 7).Word(skill).Word(targetKey).Word(x).Word(y).Send();
}

void Tcs_MsgSender::SendOpenTreasureBox(std::int64_t boxX, std::int64_t boxY) {
  if (!g_Role) return;
  TNetMessage(55, 1).Word(g_Role->MapNo).Word(boxX).Word(boxY).Send();
}

}  // namespace qel
