// Senders of the war steed, special actions and marriage.
#include "senders_fixture.h"
#include "shell/scene_ctrl.h"
#include "world/man_manager.h"
#include "world/sender_rules.h"

namespace qel::test {
namespace {

using SteedSendersTest = SendersTest;

// The kind passed to a steed sender often picks both the sub-command and the fields that follow,
// so the rows try the accepted kinds and then one outside them, which must send nothing. Arguments
// that a kind does not use are still given values here, to prove they stay out of the message:
// item kind 1 gets two items yet sends only 73, 7, 1.
TEST_F(SteedSendersTest, EveryMessageOfTheTable) {
  // Static, because the lambdas below have no captures and could not use a local array otherwise.
  // The second record shows the item layout: 0x0102 as 2, 1, then its three single bytes.
  static const TItemRec5 kTwo[] = {kItem, {0x0102, 1, 2, 3}};
  // SendWarMountSkillOn reorders its arguments. For skill 64 with 1, 2, 2, 3 the message holds the
  // second argument as two bytes (1, 0), the last as two bytes (3, 0), the fourth as one byte (2)
  // and the third as four (2, 0, 0, 0). Skills 12 and 59 leave that whole target out. The last
  // number of an attack is two bytes wide for an NPC and four for a player. The invitation sheet
  // is built with an explicit length of 7, since a plain literal would end at its first zero byte.
  const SenderCase table[] = {
      {"steed out", [](auto& s) { s.SendWarMountTake(1); }, {{73, 1, 1}}},
      {"steed in", [](auto& s) { s.SendWarMountTake(2); }, {{73, 3, 1}}},
      {"steed take, other kind", [](auto& s) { s.SendWarMountTake(3); }, {}},
      {"steed release", [](auto& s) { s.SendWarMountRelease(0x0102); }, {{73, 3, 2, 2, 1}}},
      {"steed mount", [](auto& s) { s.SendWarMountMount(); }, {{73, 2, 1}}},
      {"steed dismount", [](auto& s) { s.SendWarMountDismount(); }, {{73, 2, 2}}},
      {"steed points", [](auto& s) { s.SendWarMountPoints(3, 1, 9); }, {{73, 5, 3, 1, 9}}},
      {"steed item list", [](auto& s) { s.SendWarMountItem(1, kTwo); }, {{73, 7, 1}}},
      {"steed items in", [](auto& s) { s.SendWarMountItem(2, kTwo); }, {{73, 7, 2, 2, QEL_ITEM_BYTES, 2, 1, 1, 2, 3}}},
      {"steed items out", [](auto& s) { s.SendWarMountItem(3, {}); }, {{73, 7, 3, 0}}},
      {"steed items, other kind", [](auto& s) { s.SendWarMountItem(4, kTwo); }, {}},
      {"steed rename", [](auto& s) { s.SendWarMountRename("N"); }, {{73, 4, 5, 'N'}}},
      {"steed skill 1", [](auto& s) { s.SendWarMountSkill(1, 4, "x"); }, {{73, 4, 1, 4}}},
      {"steed skill 3", [](auto& s) { s.SendWarMountSkill(3, 9, ""); }, {{73, 4, 3, 9}}},
      {"steed skill 2 without a text", [](auto& s) { s.SendWarMountSkill(2, 2, "x"); }, {{73, 4, 2, 2}}},
      {"steed skill 2, skill 7 with a text", [](auto& s) { s.SendWarMountSkill(2, 7, "ab"); }, {{73, 4, 2, 7, 'a', 'b'}}},
      {"steed skill 2, skill 7 without one", [](auto& s) { s.SendWarMountSkill(2, 7, ""); }, {}},
      {"steed skill 6", [](auto& s) { s.SendWarMountSkill(6, 1, "x"); }, {{73, 4, 6}}},
      {"steed skill, other kind", [](auto& s) { s.SendWarMountSkill(4, 1, "x"); }, {}},
      {"skill 12 needs no target", [](auto& s) { s.SendWarMountSkillOn(12, 1, 2, 1, 3); }, {{73, 4, 4, 6}}},
      {"skill 13 carries its target", [](auto& s) { s.SendWarMountSkillOn(13, 1, 2, 1, 3); },
       {{73, 4, 4, 1, 1, 0, 3, 0, 1, 2, 0, 0, 0}}},
      {"skill 59 needs no target", [](auto& s) { s.SendWarMountSkillOn(59, 1, 2, 1, 3); }, {{73, 4, 4, 5}}},
      {"skill 64 always carries one", [](auto& s) { s.SendWarMountSkillOn(64, 1, 2, 2, 3); },
       {{73, 4, 4, 4, 1, 0, 3, 0, 2, 2, 0, 0, 0}}},
      {"steed attack npc", [](auto& s) { s.SendWarMountAttack(1, 1, 2, 3); }, {{73, 6, 1, 1, 0, 2, 0, 3, 0}}},
      {"steed attack player", [](auto& s) { s.SendWarMountAttack(2, 1, 2, 3); }, {{73, 6, 2, 1, 0, 2, 0, 3, 0, 0, 0}}},
      {"steed attack cancel", [](auto& s) { s.SendWarMountAttack(3, 1, 2, 3); }, {{73, 6, 3}}},
      {"steed attack, other kind", [](auto& s) { s.SendWarMountAttack(4, 1, 2, 3); }, {}},
      {"npc skill 12", [](auto& s) { s.SendNpcSkill12(1, 2, 3); }, {{51, 12, 1, 0, 2, 0, 2, 3, 0, 0, 0}}},
      {"npc skill 13", [](auto& s) { s.SendNpcSkill13(); }, {{51, 13}}},
      {"object point", [](auto& s) { s.SendObjectPoint(7, 1000, 1, 2); }, {{6, 10, 7, 0, 0xE8, 3, 0, 0, 1, 0, 2, 0}}},
      {"special action", [](auto& s) { s.SendSpecialAction(3); }, {{56, 1, 3}}},
      {"special cast", [](auto& s) { s.SendSpecialCast(4); }, {{56, 2, 4}}},
      {"special 5 end", [](auto& s) { s.SendRoleSpecial5(1, 2, 3); }, {{56, 2, 5, 1}}},
      {"special 5 on a target", [](auto& s) { s.SendRoleSpecial5(2, 2, 3); }, {{56, 2, 5, 2, 2, 3, 0, 0, 0}}},
      {"special 5, other kind", [](auto& s) { s.SendRoleSpecial5(3, 2, 3); }, {}},
      {"ride skill", [](auto& s) { s.SendRideSkill(2, "\x01\x02"); }, {{56, 3, 2, 1, 2}}},
      {"ride cmd", [](auto& s) { s.SendRideCmd(4, "\x02\x01"); }, {{56, 4, 4, 2, 1}}},
      {"ride state with a block", [](auto& s) { s.SendRideState(7, "b"); }, {{56, 4, 7, 'b'}}},
      {"ride state 3 alone", [](auto& s) { s.SendRideState(3, "b"); }, {{56, 4, 3}}},
      {"ride state 10", [](auto& s) { s.SendRideState(10, "b"); }, {}},
      {"ride value", [](auto& s) { s.SendRideValue(8, 2, 0x0102); }, {{56, 4, 8, 2, 2, 1, 0, 0}}},
      {"tab page", [](auto& s) { s.SendTabPageCmd(2); }, {{74, 1, 2}}},
      {"wedding query", [](auto& s) { s.SendWeddingQuery(); }, {{74, 2, 1}}},
      {"wedding invitation", [](auto& s) { s.SendWeddingInvitation("A", "hi"); }, {{74, 2, 2, 1, 'A', 'h', 'i'}}},
      {"wedding invitation sheet", [](auto& s) { s.SendWeddingInvitation(std::string_view("\x01h\x01\x05\0\0\0", 7)); },
       {{74, 2, 2, 1, 'h', 1, 5, 0, 0, 0}}},
      {"proposal", [](auto& s) { s.SendProposal(9); }, {{74, 3, 1, 9, 0, 0, 0}}},
      {"proposal answer", [](auto& s) { s.SendProposalAnswer(2); }, {{74, 3, 2, 2}}},
      {"sweet words", [](auto& s) { s.SendSweetWords("xo"); }, {{74, 4, 'x', 'o'}}},
  };
  RunTable(table);
}

// Mode 2 (the own steed's arrival point) needs only a map where steeds walk and something may be
// fought; the other modes need the steed itself, which the war-steed message tests give it.
TEST_F(SteedSendersTest, SteedArrivalsGoOutOnlyWhereSteedsMayFight) {
  Tcs_SceneCtrl scene;
  // Declared after the object it points to, so it is destroyed first, while that object still
  // exists.
  ScopedGlobal<Tcs_SceneCtrl> sceneScope{g_SceneCtrl, &scene};
  Tcs_ManManager men;
  ScopedGlobal<Tcs_ManManager> menScope{g_ManManager, &men};
  // Puts the own character into the manager by its number but gives it no steed, which the mode 1
  // check at the end relies on.
  men.AddMan(role.CharNo);
  // The arrival point 1, 2 goes out as two-byte numbers: 1, 0 and 2, 0.
  const std::string move = Bytes({73, 4, 7, 1, 0, 2, 0});
  // Asks SteedMayMove first and sends only if it agrees, so an empty result below speaks for the
  // rule and the sender together.
  auto moveSteed = [&](int mode) {
    if (sender::SteedMayMove(mode)) sender.SendWarMountMove(1, 2);
  };
  // The map number is kept in the role and the scene is set from it separately; both are changed
  // together so that they agree whichever one the rule reads.
  auto onMap = [&](int m) {
    role.MapNo = static_cast<std::uint16_t>(m);
    scene.SetSceneFromMap(m);
  };
  // The first two maps meet one condition each and the third meets both, so neither condition
  // alone can let a move through.
  onMap(5100);  // steeds allowed, no fights
  moveSteed(2);
  EXPECT_EQ(One(), "");
  onMap(1215);  // NPC fights, no steeds
  moveSteed(2);
  EXPECT_EQ(One(), "");
  onMap(1214);  // NPC fights and steeds
  moveSteed(2);
  EXPECT_EQ(One(), move);
  // Stays on map 1214, where mode 2 has just passed, so the map cannot be the cause of this
  // refusal.
  moveSteed(1);  // no steed at the side
  EXPECT_EQ(One(), "");
}

// Two kinds of refusal: a staff number makes the sender stay silent, while a text that is too long
// raises an error. In both cases nothing may reach the link.
TEST_F(SteedSendersTest, StaffMayNotTakeOutASteedAndSweetWordsStayWithin255Bytes) {
  // 81 is the lowest number the staff rule stops; the trade tests check both ends of the range.
  role.CharNo = 81;
  sender.SendWarMountTake(1);
  EXPECT_EQ(One(), "");
  // 256 is one byte over the limit. The role still has number 81, so the throw also shows that the
  // length is judged for a staff number.
  EXPECT_THROW(sender.SendSweetWords(std::string(256, 'x')), RangeError);
  EXPECT_EQ(One(), "");
}

}  // namespace
}  // namespace qel::test
