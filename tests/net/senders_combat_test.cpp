// Combat, target, NPC and follower senders.
#include <memory>

#include "net/commute.h"
#include "net/net_frame.h"
#include "senders_fixture.h"
#include "world/npc_manager.h"
#include "world/sender_rules.h"

namespace qel::test {
namespace {

// Puts three NPCs on the own map and makes npcs the manager behind g_NpcManager. The base
// constructor has already set role.MapNo when this body runs. npcs is declared before npcScope so
// that it outlives it: the old global is put back before npcs is destroyed.
class CombatSendersTest : public SendersTest {
 protected:
  CombatSendersTest() {
    // Some coordinates need two bytes, so a lost high byte would show: 300 goes out as 44, 1 and
    // 0x1234 as 0x34, 0x12.
    for (auto [key, x, y] : {std::tuple{0x101, 10, 20}, {0x202, 300, 400}, {0x303, 0x1234, 5}}) {
      npcs.AddOrUpdateNpc(0, static_cast<std::uint16_t>(key), role.MapNo, x, y, 0, 0);
    }
  }
  Tcs_NpcManager npcs;
  ScopedGlobal<Tcs_NpcManager> npcScope{g_NpcManager, &npcs};
};

// Each row pairs one call with the messages it must produce, and an empty list demands silence.
// Arguments with differing bytes show the wire order, low byte first: 0x01020304 leaves as 4, 3,
// 2, 1. Chk(n) fills two bytes, so the attack npc message is seven bytes long although its list
// has six entries.
TEST_F(CombatSendersTest, EveryMessageOfTheTable) {
  // Static storage lets the captureless lambdas in the table name both arrays.
  static const std::int32_t kPlayers[] = {0x0A0B0C0D, 7};
  static const std::uint16_t kKeys[] = {0x101, 0x303, 0x202};
  // In the area rows each list follows its own one-byte count, and a count of 0 is still written:
  // no players and two NPCs give 0, 2, 1, 1, 3, 3. SendSkill reduces its number modulo 600, so 605
  // becomes 5, 0. SendSkillAt goes by the map number it is passed, not by role.MapNo, which stays
  // 1201 here; it sends for 4646, leaves that number out of the message, and stays silent when the
  // third argument is -1.
  const SenderCase table[] = {
      {"attack player", [](auto& s) { s.SendAttackPlayer(0x01020304); }, {{6, 1, 4, 3, 2, 1, Chk(1)}}},
      {"attack npc", [](auto& s) { s.SendAttackNpc(0x0102, 5); }, {{6, 2, 2, 1, Chk(2), 5}}},
      {"npc strike", [](auto& s) { s.SendNpcStrike(9); }, {{6, 3, 9, 0}}},
      {"attack follower", [](auto& s) { s.SendAttackFollower(1, 2, 3); }, {{6, 5, 1, 0, 2, 0, 3, 0}}},
      {"follower act", [](auto& s) { s.SendFollowerAct(1, 2, 3); }, {{6, 6, 1, 0, 2, 0, 3, 0}}},
      {"follower attack npc", [](auto& s) { s.SendFollowerAttackNpc(1, 2, 3, 4); }, {{6, 7, 1, 0, 2, 0, 3, 0, 4, 0}}},
      {"npc strike follower", [](auto& s) { s.SendNpcStrikeFollower(4, 1, 2, 3); }, {{6, 8, 4, 0, 1, 0, 2, 0, 3, 0}}},
      {"follower recall", [](auto& s) { s.SendFollowerRecall(0x0201); }, {{6, 9, 1, 2}}},
      {"npc action", [](auto& s) { s.SendNpcAction(2, 5, 6, 7); }, {{50, 2, 5, 0, 6, 0, 7, 0}}},
      {"npc contact", [](auto& s) { s.SendNpcContact(5); }, {{51, 2, 5, 0}}},
      {"npc point", [](auto& s) { s.SendNpcPoint(5, 6, 7); }, {{51, 4, 5, 0, 6, 0, 7, 0}}},
      {"follower npc act", [](auto& s) { s.SendFollowerNpcAct(1, 2, 3, 4); }, {{51, 10, 1, 0, 2, 0, 3, 0, 4, 0}}},
      {"target player", [](auto& s) { s.SendTargetPlayer(7, 2, 3); }, {{52, 1, 7, 0, 0, 0, 2, 0, 3, 0}}},
      {"target npc", [](auto& s) { s.SendTargetNpc(7, 2, 3); }, {{52, 2, 7, 0, 2, 0, 3, 0}}},
      {"missile at player", [](auto& s) { s.SendMissileAtPlayer(7, 2, 3); }, {{52, 5, 7, 0, 0, 0, 2, 0, 3, 0}}},
      {"missile at npc", [](auto& s) { s.SendMissileAtNpc(7, 2, 3); }, {{52, 6, 7, 0, 2, 0, 3, 0}}},
      {"target follower", [](auto& s) { s.SendTargetFollower(7, 2, 3); }, {{52, 9, 7, 0, 2, 0, 3, 0}}},
      {"missile at follower", [](auto& s) { s.SendMissileAtFollower(7, 2, 3); }, {{52, 10, 7, 0, 2, 0, 3, 0}}},
      {"spell on player", [](auto& s) { s.SendSpellOnPlayer(7, 2, 3, 4); }, {{53, 1, 7, 0, 0, 0, 2, 0, 3, 0, 4, 0}}},
      {"spell on npc", [](auto& s) { s.SendSpellOnNpc(7, 2, 3, 4); }, {{53, 2, 7, 0, 2, 0, 3, 0, 4, 0}}},
      {"area spell, no players and two npcs", [](auto& s) { s.SendAreaSpell(9, 2, 3, kPlayers, 0, kKeys, 2); },
       {{53, 5, 9, 0, 2, 0, 3, 0, 0, 2, 1, 1, 3, 3}}},
      {"area spell, both lists", [](auto& s) { s.SendAreaSpell(9, 2, 3, kPlayers, 2, kKeys, 1); },
       {{53, 5, 9, 0, 2, 0, 3, 0, 2, 0x0D, 0x0C, 0x0B, 0x0A, 7, 0, 0, 0, 1, 1, 1}}},
      {"follower skill on player", [](auto& s) { s.SendFollowerSkillOnPlayer(1, 2, 3, 4); },
       {{53, 9, 1, 0, 2, 0, 3, 0, 4, 0}}},
      {"follower skill on npc", [](auto& s) { s.SendFollowerSkillOnNpc(1, 2, 3, 4, 5); },
       {{53, 10, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0}}},
      {"target skill", [](auto& s) { s.SendTargetSkill(1, 2, 3, 4); }, {{53, 11, 1, 0, 2, 0, 3, 0, 4, 0}}},
      {"spell on follower", [](auto& s) { s.SendSpellOnFollower(1, 2, 3, 4); }, {{53, 12, 1, 0, 2, 0, 3, 0, 4, 0}}},
      {"area skill", [](auto& s) { s.SendAreaSkill(9, kPlayers, 1, kKeys, 0); },
       {{54, 1, 9, 0, 1, 0x0D, 0x0C, 0x0B, 0x0A, 0}}},
      {"skill, modulo 600", [](auto& s) { s.SendSkill(605, {}); }, {{54, 3, 5, 0}}},
      {"target skill b", [](auto& s) { s.SendTargetSkillB(1, 2, 3, 4); }, {{54, 5, 1, 0, 2, 0, 3, 0, 4, 0}}},
      {"follower area skill", [](auto& s) { s.SendFollowerAreaSkill(1, 2, 3, 4, kKeys, 1); },
       {{54, 6, 1, 0, 2, 0, 3, 0, 4, 0, 1, 1, 1}}},
      {"skill at, not on map 4646", [](auto& s) { s.SendSkillAt(1201, 1, 2, 3, 4); }, {}},
      {"open treasure box", [](auto& s) { s.SendOpenTreasureBox(1201, 2, 3); }, {{55, 1, 0xB1, 4, 2, 0, 3, 0}}},
      {"skill at", [](auto& s) { s.SendSkillAt(4646, 1, 2, 3, 4); }, {{54, 7, 1, 0, 2, 0, 3, 0, 4, 0}}},
      {"skill at, no target found", [](auto& s) { s.SendSkillAt(4646, 1, -1, 3, 4); }, {}},
  };
  RunTable(table);
}

TEST_F(CombatSendersTest, AreaActionReadsEachNpcPositionAndSendsNoCount) {
  static const std::uint16_t kKeys[] = {0x202, 0x101, 0x303};
  sender.SendNpcAreaAction(1, sender::NpcPlaces(kKeys, 3));
  const std::string msg = One();
  // Two leading bytes plus six for each NPC (key, x and y at two bytes each) make 2 + 3 * 6 = 20.
  EXPECT_EQ(msg.size(), 20u);
  // The entries keep the order of kKeys, not the order in which the NPCs were added: 0x202 with
  // 300, 400 comes first.
  EXPECT_EQ(msg, Bytes({50, 1, 2, 2, 44, 1, 144, 1, 1, 1, 10, 0, 20, 0, 3, 3, 0x34, 0x12, 5, 0}));

  // A count beyond the list, or a key of no NPC on the map: nothing is sent.
  EXPECT_THROW(sender.SendNpcAreaAction(1, sender::NpcPlaces(kKeys, 4)), RangeError);
  static const std::uint16_t kGone[] = {0x999};
  EXPECT_THROW(sender.SendNpcAreaAction(1, sender::NpcPlaces(kGone, 1)), RangeError);
  static const std::int32_t kOne[] = {1};
  // The player list holds one entry but the count claims two. The next call does the same with
  // four NPC keys out of three.
  EXPECT_THROW(sender.SendAreaSpell(1, 0, 0, kOne, 2, kKeys, 0), RangeError);
  EXPECT_THROW(sender.SendFollowerAreaSkill(1, 0, 0, 1, kKeys, 4), RangeError);
  // The refusals come before anything reaches the link, so no partial message is left behind.
  EXPECT_TRUE(link.Take().empty());
}

TEST_F(CombatSendersTest, CheckValuesFollowTheConnectionsKeyBlock) {
  // Before any key block every key byte is 0.
  LinkCapture fresh;
  // The message is 6, 2, two key bytes, two check bytes and the last argument, which puts the
  // check value at offset 4. It is read back from fresh, not from the fixture's link.
  sender.SendAttackNpc(1, 0);
  const std::string before = fresh.TakeOne();
  EXPECT_EQ(before.substr(4, 2), Tcs_MsgSender::WordToStr(static_cast<std::uint16_t>(Link_CheckFormula(2, {}))));

  fresh.commute().ApplyKeyBlock(std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a", 10));
  // The arguments repeat those of the first call, so a difference between before and after can
  // only come from the key block.
  sender.SendAttackNpc(1, 0);
  const std::string after = fresh.TakeOne();
  EXPECT_EQ(after.substr(4, 2), Tcs_MsgSender::WordToStr(static_cast<std::uint16_t>(fresh.commute().CheckValue(2))));
  EXPECT_NE(before, after);
}

// The step argument decides whether a walk message goes out ahead of the spell or skill. With its
// flag false the position is ignored and One() sees a single message.
TEST_F(CombatSendersTest, SpellsAndSkillsReportTheWalkFirstWhileWalking) {
  sender.SendSpellStart(0x0203, {false, 100, 200});
  EXPECT_EQ(One(), Bytes({53, 8, 3, 2}));

  const TOwnStep walking{true, 100, 200};
  sender.SendSpellStart(0x0203, walking);
  auto sent = link.Take();
  ASSERT_EQ(sent.size(), 2u);
  // Just the first six bytes of the walk message are compared; the rest of it is not checked here.
  EXPECT_EQ(sent[0].substr(0, 6), Bytes({4, 2, 100, 0, 200, 0}));
  EXPECT_EQ(sent[1], Bytes({53, 8, 3, 2}));

  sender.SendSkill(1201, walking);
  sent = link.Take();
  ASSERT_EQ(sent.size(), 2u);
  // 1201 modulo 600 is 1. The size check above is what shows that the walk report came first here
  // too.
  EXPECT_EQ(sent[1], Bytes({54, 3, 1, 0}));
}

}  // namespace
}  // namespace qel::test
