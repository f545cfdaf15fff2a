// Team, riding, emote, job-skill, work, contribution, city-inquiry and work-spot senders.
#include "maps/big_map.h"
#include "maps/map_inquiry.h"
#include "panels/running_form.h"
#include "senders_fixture.h"
#include "shell/request_rules.h"
#include "shell/weather_ctrl.h"
#include "world/sender_rules.h"

namespace qel::test {
namespace {

using WorkSendersTest = SendersTest;

// Each row names a case, calls one sender method and lists the messages that must come out, byte
// by byte. An empty list means that nothing may be sent, as for ride share mode 4, a work slot of
// 256, or a money contribution of 2999 or 50001.
TEST_F(WorkSendersTest, EveryMessageOfTheTable) {
  // The arrays are static because the table's lambdas capture nothing and can use a local array
  // only if it has static storage. The contribution row passes a count of 3, so 0x0404 stays out,
  // and 0x0202 is skipped for its amount of 0. What remains is 1, 1, 2, 0 and 3, 3, 4, 0: number
  // and amount, two bytes each, low byte first.
  static const TMaterialAmount kMaterials[] = {{0x0101, 2}, {0x0202, 0}, {0x0303, 4}, {0x0404, 5}};
  // With nothing but zero amounts the contribution still goes out, as its three leading bytes 30,
  // 5, 1.
  static const TMaterialAmount kNone[] = {{0x0101, 0}};
  static const std::uint8_t kOwnCity[] = {12};
  // Wider numbers go low byte first: 3000 is 0x0BB8 and becomes 0xB8, 0x0B, 0, 0. The layout can
  // depend on the mode. Ride share mode 1 sends its second argument, mode 2 adds the third, and
  // mode 3 sends neither. Work start ends with a Chk value for jobs 1, 2, 3 and 6 but not for job
  // 4, so a change for one job must leave the other rows as they are.
  const SenderCase table[] = {
      {"team create", [](auto& s) { s.SendTeamCreate(); }, {{17, 1}}},
      {"team dissolve", [](auto& s) { s.SendTeamDissolve(); }, {{17, 2}}},
      {"team invite", [](auto& s) { s.SendTeamInvite(0x0102); }, {{17, 3, 2, 1, 0, 0}}},
      {"team expel", [](auto& s) { s.SendTeamExpel(3); }, {{17, 4, 3, 0, 0, 0}}},
      {"team leave", [](auto& s) { s.SendTeamLeave(); }, {{17, 5}}},
      {"team join", [](auto& s) { s.SendTeamJoin(3); }, {{17, 6, 3, 0, 0, 0}}},
      {"team refuse", [](auto& s) { s.SendTeamRefuse(3); }, {{17, 7, 3, 0, 0, 0}}},
      {"mount", [](auto& s) { s.SendMount(0x1234); }, {{23, 1, 0x34, 0x12}}},
      {"dismount", [](auto& s) { s.SendDismount(); }, {{23, 2}}},
      {"ride share invite", [](auto& s) { s.SendRideShare(1, 9, 0); }, {{23, 3, 1, 9, 0, 0, 0}}},
      {"ride share answer", [](auto& s) { s.SendRideShare(2, 9, 2); }, {{23, 3, 2, 9, 0, 0, 0, 2}}},
      {"ride share off", [](auto& s) { s.SendRideShare(3, 9, 2); }, {{23, 3, 3}}},
      {"ride share, other mode", [](auto& s) { s.SendRideShare(4, 9, 2); }, {}},
      {"job skill target", [](auto& s) { s.SendJobSkillTarget(2, 0x0304); }, {{28, 5, 2, 4, 3, 0, 0}}},
      {"skill on player", [](auto& s) { s.SendSkillOnPlayer(4, 1); }, {{28, 4, 1, 0, 0, 0}}},
      {"job skill", [](auto& s) { s.SendJobSkill(3); }, {{28, 3}}},
      {"special skill", [](auto& s) { s.SendSpecialSkill(2); }, {{28, 6, 2}}},
      {"special skill data", [](auto& s) { s.SendSpecialSkillData(9, "\x02xy"); }, {{28, 9, 2, 'x', 'y'}}},
      {"work start, job 1", [](auto& s) { s.SendWorkStart(1, 5, kItem, 12); },
       {{8, 1, 5, QEL_ITEM_BYTES, 12, Chk(8)}}},
      {"work start, job 2", [](auto& s) { s.SendWorkStart(2, 5, kItem, 12); },
       {{8, 2, 5, QEL_ITEM_BYTES, 12, Chk(9)}}},
      {"work start, job 3", [](auto& s) { s.SendWorkStart(3, 9, kItem, 1); },
       {{8, 3, 9, QEL_ITEM_BYTES, 1, Chk(10)}}},
      {"work start, job 6", [](auto& s) { s.SendWorkStart(6, 1, kItem, 1); },
       {{8, 6, 1, QEL_ITEM_BYTES, 1, Chk(1)}}},
      {"work start, job 4", [](auto& s) { s.SendWorkStart(4, 1, kItem, 1); }, {{8, 4, 1, QEL_ITEM_BYTES, 1}}},
      {"work start, slot above 255", [](auto& s) { s.SendWorkStart(1, 1, kItem, 256); }, {}},
      {"work command 2 with a value", [](auto& s) { s.SendWorkCommand(2, 3); }, {{8, 2, 3, Chk(9)}}},
      {"work command 7", [](auto& s) { s.SendWorkCommand(7, 0); }, {{8, 7}}},
      {"work command 8 without a value", [](auto& s) { s.SendWorkCommand(8, 0); }, {{8, 8}}},
      {"work command 8 with days", [](auto& s) { s.SendWorkCommand(8, 30); }, {{8, 8, 30}}},
      {"work command 1", [](auto& s) { s.SendWorkCommand(1, 0); }, {{8, 1, Chk(8)}}},
      {"advanced craft, first mode", [](auto& s) { s.SendAdvancedCraft(true, 4, kItem, 9, 200); },
       {{8, 6, 4, QEL_ITEM_BYTES, 9, 200, 0, Chk(1)}}},
      {"advanced craft, other mode", [](auto& s) { s.SendAdvancedCraft(false, 4, kItem, 9, 1); },
       {{8, 15, 4, QEL_ITEM_BYTES, 9, 1, 0, Chk(1)}}},
      {"supply order", [](auto& s) { s.SendSupplyOrder(1, 0x0203, 5); }, {{8, 4, 1, 3, 2, 5, 0}}},
      {"further work", [](auto& s) { s.SendFurtherWork(11); }, {{8, 5, 11}}},
      {"workshop", [](auto& s) { s.SendWorkshopCmd(20, "ab"); }, {{8, 20, 'a', 'b'}}},
      {"contribution, zero quantities skipped", [](auto& s) { s.SendContribution(4, 2, kMaterials, 3); },
       {{30, 4, 2, 1, 1, 2, 0, 3, 3, 4, 0}}},
      {"contribution, all zero", [](auto& s) { s.SendContribution(5, 1, kNone, 1); }, {{30, 5, 1}}},
      {"money contribution", [](auto& s) { s.SendMoneyContribution(2, 3000); }, {{30, 1, 2, 0xB8, 0x0B, 0, 0}}},
      {"money contribution, below 3000", [](auto& s) { s.SendMoneyContribution(2, 2999); }, {}},
      {"money contribution, above 50000", [](auto& s) { s.SendMoneyContribution(2, 50001); }, {}},
      {"city work", [](auto& s) { s.SendCityWork(3, kItem); }, {{38, 2, 3, QEL_ITEM_BYTES}}},
      {"city inquiry 1", [](auto& s) { s.SendCityInquiry(1); }, {{38, 1}}},
      {"city inquiry 4", [](auto& s) { s.SendCityInquiry(4); }, {{38, 4}}},
      {"city inquiry 7 becomes 38,6 with the own city", [](auto& s) { s.SendCityInquiry(7, kOwnCity); }, {{38, 6, 12}}},
      {"friend list", [](auto& s) { s.SendFriendListCmd(2, "n"); }, {{46, 2, 'n'}}},
      {"interior work with data", [](auto& s) { s.SendInteriorWork(3, "d"); }, {{24, 3, 'd'}}},
      {"interior work 5 has no data", [](auto& s) { s.SendInteriorWork(5, "d"); }, {{24, 5}}},
      {"paid service 2", [](auto& s) { s.SendPaidService(2, 7); }, {{43, 2, 7}}},
      {"paid service 3", [](auto& s) { s.SendPaidService(3, 7); }, {{43, 3}}},
      {"work object select", [](auto& s) { s.SendWorkObjSelect(2); }, {{103, 1, 1, 2}}},
      {"work object step", [](auto& s) { s.SendWorkObjStep(4); }, {{103, 1, 2, 1, 4}}},
      {"work object item", [](auto& s) { s.SendWorkObjItem(0x0102, 4); }, {{103, 1, 2, 2, 2, 1, 4}}},
      {"work object result 3", [](auto& s) { s.SendWorkObjResult3(5); }, {{103, 1, 3, 5, 0}}},
      {"work object result 4", [](auto& s) { s.SendWorkObjResult4(5); }, {{103, 1, 4, 5, 0}}},
      {"work object result 5", [](auto& s) { s.SendWorkObjResult5(5); }, {{103, 1, 5, 5, 0}}},
  };
  RunTable(table);
}

// The caller asks RefusesShortOfMoney before it sends. The amount of 5000 is within the limits of
// the table above, so it is the one coin missing from 4999 that must hold the message back.
TEST_F(WorkSendersTest, MoneyContributionNeedsTheMoneyOnHand) {
  Tk_RunningForm prompt;
  // Declared after the form, so the guard is destroyed first, while the form it points to still
  // exists.
  ScopedGlobal<Tk_RunningForm> promptScope{g_RunningForm, &prompt};
  role.Money = 4999;
  if (!sender::RefusesShortOfMoney(5000)) sender.SendMoneyContribution(1, 5000);
  EXPECT_TRUE(link.Take().empty());
  // The refusal must leave exactly one line. The assertion also stops the test before an empty
  // list is indexed.
  ASSERT_EQ(prompt.Lines.size(), 1u);
  EXPECT_EQ(prompt.Lines[0].Text, "\xa8\xad\xa4\x57\xaa\xf7\xbf\xfa\xa4\xa3\xa8\xac");
}

// The scope picks the cities and the argument of SendInquiry becomes the second byte, followed by
// one byte for each city. One() gives the message sent, or an empty string if there was none.
TEST_F(WorkSendersTest, CityInquiryAsksTheCitiesOfTheInquirysScope) {
  TB_BigMap map;
  ScopedGlobal<TB_BigMap> mapScope{g_BigMap, &map};
  // SendInquiry is given no sender, so the global one has to be the fixture's for its messages to
  // arrive at the link.
  ScopedGlobal<Tcs_MsgSender> senderScope{g_MsgSender, &sender};
  role.MapNo = 1201;
  // Every place: the 39 cities of the world map in place order.
  map.InquiryScope = 3;
  map.SendInquiry(5);
  const std::string all = One();
  // Two leading bytes and 39 cities make 41 bytes.
  ASSERT_EQ(all.size(), 2u + kBigMapPlaces);
  EXPECT_EQ(all.substr(0, 4), Bytes({38, 5, 26, 29}));
  // The own city and its neighbours, which also become the inquiry's cities.
  map.InquiryScope = 2;
  map.SendInquiry(6);
  const std::string near = One();
  // At least one city must follow the two leading bytes. This also keeps the unsigned size() - 2
  // below from wrapping around on an empty message.
  ASSERT_GE(near.size(), 3u);
  EXPECT_EQ(near.substr(0, 3), Bytes({38, 6, 12}));
  EXPECT_EQ(InquiryCities.size(), near.size() - 2);
  // The own city alone. An inquiry of the world map clears the own city's pending weather
  // question of a map change, whoever asks it (item use, the politics menu, the inquiry menu).
  map.InquiryScope = 1;
  // Set by hand so that the clearing can be seen after the inquiry.
  InquiryOwnCityPending = true;
  map.SendInquiry(6);
  EXPECT_EQ(One(), Bytes({38, 6, 12}));
  EXPECT_FALSE(InquiryOwnCityPending);
  // Neighbours asked away from a city's own maps: nothing goes out.
  map.InquiryScope = 2;
  // 1255 begins with the same 12 as 1201, yet it has no neighbours to ask.
  role.MapNo = 1255;
  map.SendInquiry(5);
  EXPECT_EQ(One(), "");
}

}  // namespace
}  // namespace qel::test
