// Senders of city and faction administration, generals, alliances and war supplies.
#include "senders_fixture.h"
#include "world/sender_rules.h"

namespace qel::test {
namespace {

using NationSendersTest = SendersTest;

// Many of these senders choose the sub-command, the width of the value or silence from a kind
// argument, so rows for one sender cover several kinds. A row with an empty list marks a
// combination that must send nothing and must not throw either.
TEST_F(NationSendersTest, EveryMessageOfTheTable) {
  static const std::uint16_t kNoRelief[43] = {};
  // Filled at run time, so it cannot be const. Just the first and the last of the 43 slots are
  // set, which checks both ends of the loop over them. Slots holding 0 are skipped without a
  // placeholder: the message carries 2, 1, 7, 0 after its sub-command. With no slot set, kind 1
  // sends nothing.
  static std::uint16_t kRelief[43] = {};
  kRelief[0] = 0x0102;
  kRelief[42] = 7;
  // Each switch goes out as its number, counted from 1, and a state: 1 for a nonzero value, 2 for
  // zero. The final 9 therefore appears as 11, 1, not as 11, 9.
  static const std::uint8_t kSwitches[11] = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9};
  // Each field is sent as a single byte, and 255 is the largest that fits.
  static const std::int64_t kFields[4] = {1, 2, 3, 255};
  // Entries with amount 0 are left out, so just 0x0202 with amount 3 is sent, as 2, 2, 3, 0. A
  // list in which nothing remains, like kEmpty, suppresses the whole message.
  static const TMaterialAmount kMaterials[] = {{0x0101, 0}, {0x0202, 3}};
  static const TMaterialAmount kEmpty[] = {{0x0101, 0}};
  // SendPropertyQuery drops the sub-page for page 5 but needs a valid one for page 12, where 2 is
  // sent and 0 and 4 are refused. SendWantedPost takes a bounty of 10000 (0x10, 0x27, 0, 0) but
  // not 9999, and refuses a one-byte name. SendTeleport writes its value as two bytes for kind 13,
  // as one for 20 and 30, and not at all for 6. SendFacilityCmd uses message 31 for kinds 1 to 3
  // and message 11 for 4 and 5.
  const SenderCase table[] = {
      {"domestic work", [](auto& s) { s.SendDomesticWork(16); }, {{32, 1, 16}}},
      {"rating query", [](auto& s) { s.SendRatingQuery(); }, {{32, 2}}},
      {"rating merits", [](auto& s) { s.SendRatingMerits("\x01\x01M"); }, {{32, 3, 1, 1, 'M'}}},
      {"rating orders", [](auto& s) { s.SendRatingOrders("\x02\x01M"); }, {{32, 4, 2, 1, 'M'}}},
      {"property page 5 ignores the sub-page", [](auto& s) { s.SendPropertyQuery(5, 3); }, {{34, 5}}},
      {"property page 12, sub-page 2", [](auto& s) { s.SendPropertyQuery(12, 2); }, {{34, 12, 2}}},
      {"property page 12, sub-page 4", [](auto& s) { s.SendPropertyQuery(12, 4); }, {}},
      {"property page 12, sub-page 0", [](auto& s) { s.SendPropertyQuery(12, 0); }, {}},
      {"list board page 4 alone", [](auto& s) { s.SendListBoardQuery(4, 0); }, {{36, 4}}},
      {"list board page 13, sub-page 6", [](auto& s) { s.SendListBoardQuery(13, 6); }, {{36, 13, 6}}},
      {"take supplies", [](auto& s) { s.SendMilitiaSupplyCmd(1, 5); }, {{11, 42}}},
      {"hand in an item", [](auto& s) { s.SendMilitiaSupplyCmd(2, 0x0102); }, {{11, 43, 2, 1}}},
      {"hand in item 0", [](auto& s) { s.SendMilitiaSupplyCmd(2, 0); }, {}},
      {"query 45", [](auto& s) { s.SendMilitiaQuery45(); }, {{11, 45}}},
      {"market plans query", [](auto& s) { s.SendMilitiaMarketCmd(0, 2); }, {{11, 46}}},
      {"market plan", [](auto& s) { s.SendMilitiaMarketCmd(3, 2); }, {{11, 44, 3, 2}}},
      {"militia cmd 1", [](auto& s) { s.SendMilitiaCmd(1, 0); }, {{11, 47}}},
      {"militia cmd 11", [](auto& s) { s.SendMilitiaCmd(11, 0); }, {{11, 48}}},
      {"militia cmd 12", [](auto& s) { s.SendMilitiaCmd(12, 0); }, {{11, 49}}},
      {"militia cmd 13", [](auto& s) { s.SendMilitiaCmd(13, 2); }, {{11, 50, 2}}},
      {"militia cmd 20", [](auto& s) { s.SendMilitiaCmd(20, 0); }, {{11, 55}}},
      {"militia cmd, other kind", [](auto& s) { s.SendMilitiaCmd(2, 0); }, {}},
      {"tax block", [](auto& s) { s.SendTaxCmd(1, 0, "\x01\x05\x01\x02\x03"); }, {{11, 51, 1, 5, 1, 2, 3}}},
      {"tax query", [](auto& s) { s.SendTaxCmd(2, 9, ""); }, {{11, 52}}},
      {"tax info", [](auto& s) { s.SendTaxCmd(3, 9, ""); }, {{11, 53, 9}}},
      {"tax menu", [](auto& s) { s.SendTaxCmd(4, 9, ""); }, {{11, 61, 9}}},
      {"relief query", [](auto& s) { s.SendReliefAreaCmd(0, kNoRelief); }, {{11, 54}}},
      {"relief slots", [](auto& s) { s.SendReliefAreaCmd(1, kRelief); }, {{11, 60, 2, 1, 7, 0}}},
      {"relief, no slot", [](auto& s) { s.SendReliefAreaCmd(1, kNoRelief); }, {}},
      {"lure", [](auto& s) { s.SendMilitiaLure(1, 5, 0); }, {{11, 56, 5, 0, 0, 0}}},
      {"lure answer", [](auto& s) { s.SendMilitiaLure(2, 5, 2); }, {{11, 57, 5, 0, 0, 0, 2}}},
      {"query 59", [](auto& s) { s.SendMilitiaQuery59(2); }, {{11, 59, 2}}},
      {"amount 58", [](auto& s) { s.SendMilitiaAmount58(70000); }, {{11, 58, 0x70, 0x11, 1, 0}}},
      {"text 62", [](auto& s) { s.SendMilitiaText62("ab"); }, {{11, 62, 2, 'a', 'b'}}},
      {"castle query", [](auto& s) { s.SendCastleActivity(0, kSwitches); }, {{11, 64}}},
      {"castle switches", [](auto& s) { s.SendCastleActivity(1, kSwitches); },
       {{11, 63, 1, 1, 2, 2, 3, 2, 4, 2, 5, 2, 6, 2, 7, 2, 8, 2, 9, 2, 10, 2, 11, 1}}},
      {"cmd 70 kind 1", [](auto& s) { s.SendMilitiaCmd70(1, 4); }, {{11, 70, 1}}},
      {"cmd 70 kind 2", [](auto& s) { s.SendMilitiaCmd70(2, 4); }, {{11, 70, 2, 4}}},
      {"cmd 73 kind 2", [](auto& s) { s.SendMilitiaCmd73(2, 1); }, {{11, 73, 2}}},
      {"cmd 73 kind 3", [](auto& s) { s.SendMilitiaCmd73(3, 1); }, {{11, 73, 3, 1}}},
      {"wanted, bounty 10000", [](auto& s) { s.SendWantedPost(1, "AB", 10000); }, {{11, 69, 1, 2, 'A', 'B', 0x10, 0x27, 0, 0}}},
      {"wanted, bounty 9999", [](auto& s) { s.SendWantedPost(1, "AB", 9999); }, {}},
      {"wanted, one-byte name", [](auto& s) { s.SendWantedPost(1, "A", 10000); }, {}},
      {"wanted list", [](auto& s) { s.SendWantedPost(2, "", 0); }, {{11, 69, 2}}},
      {"facility upgrade", [](auto& s) { s.SendFacilityCmd(1, 3); }, {{31, 1, 3}}},
      {"facility choice", [](auto& s) { s.SendFacilityCmd(2, 3); }, {{31, 2, 3}}},
      {"facility state", [](auto& s) { s.SendFacilityCmd(3, 3); }, {{31, 3}}},
      {"facility list 4", [](auto& s) { s.SendFacilityCmd(4, 3); }, {{11, 65}}},
      {"facility list 5", [](auto& s) { s.SendFacilityCmd(5, 3); }, {{11, 66}}},
      {"function form", [](auto& s) { s.SendFunctionFormCmd(2); }, {{75, 2}}},
      {"general investigate", [](auto& s) { s.SendGeneralCmd(1); }, {{72, 1}}},
      {"general answer", [](auto& s) { s.SendGeneralAnswer(2); }, {{72, 4, 2}}},
      {"general answer 3", [](auto& s) { s.SendGeneralAnswer(3); }, {}},
      {"keep answer with data", [](auto& s) { s.SendGeneralKeepAnswer(10, 1); }, {{72, 10, 1}}},
      {"keep answer without data", [](auto& s) { s.SendGeneralKeepAnswer(7, 2); }, {{72, 7, 2}}},
      {"keep answer, other sub", [](auto& s) { s.SendGeneralKeepAnswer(8, 2); }, {}},
      {"general value 8", [](auto& s) { s.SendGeneralValue(8, 5); }, {{72, 8}}},
      {"general value 9", [](auto& s) { s.SendGeneralValue(9, 5); }, {{72, 9, 5, 0}}},
      {"general gem", [](auto& s) { s.SendGeneralGem(2, kItem); }, {{72, 11, 1, 2, QEL_ITEM_BYTES}}},
      {"teleport 6", [](auto& s) { s.SendTeleport(6, 0); }, {{72, 6, 6}}},
      {"teleport 13", [](auto& s) { s.SendTeleport(13, 1201); }, {{72, 6, 13, 0xB1, 4}}},
      {"teleport 20", [](auto& s) { s.SendTeleport(20, 12); }, {{72, 6, 20, 12}}},
      {"teleport 30", [](auto& s) { s.SendTeleport(30, 3); }, {{72, 6, 30, 3}}},
      {"teleport 8", [](auto& s) { s.SendTeleport(8, 3); }, {}},
      {"transport to name", [](auto& s) { s.SendTransportToName(9, "ann"); }, {{72, 6, 27, 9, 0, 0, 0, 3, 'a', 'n', 'n'}}},
      {"merge", [](auto& s) { s.SendMergeCmd(1, 2); }, {{104, 1, 2}}},
      {"alliance query 4", [](auto& s) { s.SendAllianceQuery4(); }, {{104, 1, 4}}},
      {"war supply", [](auto& s) { s.SendWarSupplyCmd(12); }, {{45, 12}}},
      {"war supply make", [](auto& s) { s.SendWarSupplyMake(0x0102, 3, kFields, 3000); },
       {{45, 1, 2, 1, 3, 0, 1, 2, 3, 255, 0xB8, 0x0B, 0, 0}}},
      {"materiel set", [](auto& s) { s.SendWarMaterialSet(2, 7, 4, kMaterials); }, {{45, 3, 2, 7, 0, 4, 2, 2, 3, 0}}},
      {"materiel set, empty", [](auto& s) { s.SendWarMaterialSet(2, 7, 4, kEmpty); }, {}},
      {"war supply make 5", [](auto& s) { s.SendWarSupplyMake5(3, 9, 1, kFields); },
       {{45, 5, 3, 9, 0, 1, 0, 0, 0, 1, 2, 3, 255}}},
      {"war supply order", [](auto& s) { s.SendWarSupplyOrder(4, 2, 500); }, {{45, 4, 2, 0xF4, 1}}},
      {"war supply event", [](auto& s) { s.SendWarSupplyEvent(10, 73); }, {{45, 10, 73, 0}}},
      {"war supply merge", [](auto& s) { s.SendWarSupplyMerge(1, 2, 3); }, {{45, 13, 1, 2, 3, 0}}},
  };
  RunTable(table);
}

// Runs each command twice, on a camp map and on another, because some are sent just from a camp.
// The scene is given to the sender as an argument, worked out from the own map at the moment of
// the call.
TEST_F(NationSendersTest, AllianceCommandsByKindValueAndScene) {
  // Sub-scene 35 of city 12 is a camp scene; 40 is not.
  auto in = [this](TMapNumber map, std::function<void(Tcs_MsgSender&)> send) {
    // Has to come before send, whose lambda calls OwnMapIsAlliedScene() and so depends on this map
    // number.
    role.MapNo = map;
    send(sender);
    return One();
  };
  // inCamp and outside hold the complete message for each scene; an empty string means nothing is
  // sent there.
  struct Case {
    int kind, value;
    std::int64_t number;
    const char* text;
    std::string inCamp, outside;
  };
  // Kind 2, value 2 needs the camp just for number 1 with a text. With an empty text it goes out
  // anywhere, and 0x0105 is cut to its low byte 5 and loses its text. Kind 7, value 3 is confined
  // to the camp, and number 1 there also needs a text. Kinds 4, 5 and 6 leave the value out of the
  // message. Kind 7, value 4 and kind 8 send nothing in either scene.
  const Case cases[] = {
      {2, 1, 0x0102, "", Bytes({104, 2, 1, 2, 1}), Bytes({104, 2, 1, 2, 1})},
      {2, 2, 1, "SC", Bytes({104, 2, 2, 1, 'S', 'C'}), ""},
      {2, 2, 1, "", Bytes({104, 2, 2, 1}), Bytes({104, 2, 2, 1})},
      {2, 2, 0x0105, "SC", Bytes({104, 2, 2, 5}), Bytes({104, 2, 2, 5})},
      {3, 1, 6, "", Bytes({104, 3, 1, 6}), Bytes({104, 3, 1, 6})},
      {3, 2, 6, "T", Bytes({104, 3, 2, 6, 'T'}), Bytes({104, 3, 2, 6, 'T'})},
      {4, 9, 6, "", Bytes({104, 4, 6}), Bytes({104, 4, 6})},
      {5, 9, 6, "T", Bytes({104, 5, 'T'}), Bytes({104, 5, 'T'})},
      {6, 9, 0x0304, "T", Bytes({104, 6, 4, 3, 'T'}), Bytes({104, 6, 4, 3, 'T'})},
      {7, 1, 0, "", Bytes({104, 7, 1}), Bytes({104, 7, 1})},
      {7, 2, 0x0304, "", Bytes({104, 7, 2, 4, 3}), Bytes({104, 7, 2, 4, 3})},
      {7, 3, 2, "", Bytes({104, 7, 3, 2}), ""},
      {7, 3, 1, "SC", Bytes({104, 7, 3, 1, 'S', 'C'}), ""},
      {7, 3, 1, "", "", ""},
      {10, 1, 0x0304, "", Bytes({104, 10, 1, 4, 3}), Bytes({104, 10, 1, 4, 3})},
      {10, 2, 0x0304, "T", Bytes({104, 10, 2, 4, 3, 'T'}), Bytes({104, 10, 2, 4, 3, 'T'})},
      {7, 4, 1, "T", "", ""},
      {8, 1, 1, "T", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + "," + std::to_string(c.value) + "," + std::to_string(c.number));
    auto send = [&c](Tcs_MsgSender& s) { s.SendAllianceCmd(c.kind, c.value, c.number, c.text, sender::OwnMapIsAlliedScene()); };
    // 1235 is city 12, sub-scene 35; 1240 below is the same city with sub-scene 40, so just the
    // scene changes between the two calls.
    EXPECT_EQ(in(1235, send), c.inCamp);
    EXPECT_EQ(in(1240, send), c.outside);
  }
  EXPECT_EQ(in(4566, [](auto& s) { s.SendAllianceCmd(7, 3, 2, "", sender::OwnMapIsAlliedScene()); }), "");  // city 45 has no camp
  // The sub-scene is 66 as in the call before, so here the city decides: 44 has a camp there and
  // 45 does not.
  EXPECT_EQ(in(4466, [](auto& s) { s.SendAllianceCmd(7, 3, 2, "", sender::OwnMapIsAlliedScene()); }), Bytes({104, 7, 3, 2}));
}

// Tests both edges of the silent range: 81 and 500 send nothing, while their neighbours 80 and 501
// do.
TEST_F(NationSendersTest, StaffSendNoFacilityCommands) {
  for (auto [number, sent] : {std::pair{80, true}, {81, false}, {500, false}, {501, true}}) {
    SCOPED_TRACE(number);
    // role is the object behind g_Role, so this changes the character the sender sees.
    role.CharNo = number;
    sender.SendFacilityCmd(3, 0);
    EXPECT_EQ(One(), sent ? Bytes({31, 3}) : "");
  }
}

// A field that does not fit its byte is refused with an exception. 256 is the smallest such value;
// cut to a byte it would have gone out as 0.
TEST_F(NationSendersTest, MaterielFieldsMustFitTheirBytes) {
  const std::int64_t fields[4] = {1, 2, 256, 4};
  EXPECT_THROW(sender.SendWarSupplyMake(1, 2, fields, 3000), RangeError);
  // These fields all fit, which leaves the -1 as the one reason for the second throw.
  const std::int64_t ok[4] = {1, 2, 3, 4};
  EXPECT_THROW(sender.SendWarSupplyMake(1, 2, ok, -1), RangeError);
  // Covers both calls: neither left a message on the link before throwing.
  EXPECT_EQ(One(), "");
}

}  // namespace
}  // namespace qel::test
