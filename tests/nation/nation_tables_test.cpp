#include "nation/nation_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/errors.h"
#include "gamebase/npc_tables.h"
#include "nation/country_form.h"
#include "world/npc.h"
#include "world/npc_manager.h"
#include "nation/scene_rules.h"
#include "support/nation_scope.h"
#include "support/scoped_global.h"
#include "ui/message_form.h"
#include "ui/short_msg_form.h"
#include "world/world_fixture.h"

namespace qel {
namespace nation_tables_test {

using test::Msg;
using test::NationScope;

std::string Word(int v) {
  return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}
std::string Long(std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  return {static_cast<char>(u), static_cast<char>(u >> 8), static_cast<char>(u >> 16),
          static_cast<char>(u >> 24)};
}

class RecordingNotice : public TShortMsgForm {
 public:
  void ShowMessage(const std::string& text, int, bool) override { shown.push_back(text); }
  std::vector<std::string> shown;
};

class NationTablesTest : public ::testing::Test {
 protected:
  NationScope nation;
  test::WorldScope w;
};

TEST_F(NationTablesTest, CityTableAndOwnerNamesFromTheirMessages) {
  // 43 owners; cities 40..43 have no place on the world map and stay empty.
  std::string owners;
  for (int city = 1; city <= 43; ++city) owners += Word(city == 26 ? 7 : city == 29 ? 7 : city >= 40 ? 9 : 0);
  Nation_LoadCityTable(owners);
  EXPECT_EQ(CityTableReceived, 1);
  EXPECT_EQ(CityTable[26].OwnerMilitia, 7);
  EXPECT_EQ(CityTable[26].City, 26);
  for (int city = 40; city <= 43; ++city)
    EXPECT_EQ(CityTable[static_cast<std::size_t>(city)].OwnerMilitia, 0) << city;
  // A shorter table leaves the cities it does not reach without an owner.
  Nation_LoadCityTable(Word(3));
  EXPECT_EQ(CityTable[1].OwnerMilitia, 3);
  EXPECT_EQ(CityTable[26].OwnerMilitia, 0);
  EXPECT_EQ(OwnerNamesRequested, 0);
  Nation_LoadCityTable(owners);
  // An id that holds two cities names both; one that holds none changes nothing; names are cut
  // to 16 bytes.
  Nation_LoadOwnerNames(Word(7) +
                        "\x04"
                        "Blue" +
                        Word(8) +
                        "\x03"
                        "Red" +
                        Word(9) + "\x14" + std::string(20, 'x'));
  EXPECT_EQ(CityOwnerNames[26], "Blue");
  EXPECT_EQ(CityOwnerNames[29], "Blue");
  EXPECT_EQ(CityOwnerNames[1], "");
  EXPECT_EQ(OwnerNamesReceived, 1);
}

TEST_F(NationTablesTest, LawSwitchesLawsAndFacilities) {
  std::string switches(50, '\x02');
  switches[1] = '\x01';  // switch 2
  Nation_SetActivityFlags(switches);
  EXPECT_EQ(CityActivityFlags[2], 1);
  EXPECT_EQ(CityActivityFlagsShown[11], 1);
  EXPECT_EQ(CityActivityFlagsShown[2], 2);
  // More than 50 switches: the first 50 are kept, then the message ends before the castle window's
  // copy is made.
  EXPECT_THROW(Nation_SetActivityFlags(std::string(51, '\x03')), RangeError);
  EXPECT_EQ(CityActivityFlags[50], 3);
  EXPECT_EQ(CityActivityFlagsShown[11], 1);
  EXPECT_EQ(CityActivityFlagsShown[2], 2);
  EXPECT_EQ(CityActivityFlagsShown[50], 2);

  RecordingNotice notice;
  test::ScopedGlobal<TShortMsgForm> noticeScope{g_ShortMsgForm, &notice};
  // Kind 1: pairs of city and flag; a city above 45 is skipped, city 0 ends the message.
  EXPECT_THROW(Nation_SetCityLaws(Msg({1, 0, 19, 1, 46, 1, 0, 1, 20, 1})), RangeError);
  EXPECT_EQ(Nation_CityLaw(19), 1);
  EXPECT_EQ(Nation_CityLaw(20), 0);
  Nation_SetCityLaws(Msg({2, 1, 3}));
  ASSERT_EQ(notice.shown.size(), 1u);
  EXPECT_EQ(notice.shown[0].substr(0, 4), "\xC1\xAA\xAB\xB0");  // 薊城 ...

  Nation_SetFacilityLevels(Msg({3, 1, 2, 0, 4, 7}));
  EXPECT_EQ(FacilityTable_Level(1), 3);
  EXPECT_EQ(FacilityTable[1].Upgrading, 1);
  EXPECT_EQ(FacilityTable[3].Upgrading, 0);  // any state but 0 and 1 reads as not upgrading
  Nation_SetFacilityProgress(1, 40, 60, 5);
  EXPECT_EQ(FacilityTable[1].Completion, 40);
  EXPECT_EQ(FacilityTable[1].LastGain, 5);
  Nation_SetFacilityProgress(1, 255, 0, 0);  // finished: one level up, the progress cleared
  EXPECT_EQ(FacilityTable_Level(1), 4);
  EXPECT_EQ(FacilityTable[1].Completion, 0);
  EXPECT_EQ(FacilityTable[1].Upgrading, 0);
  EXPECT_THROW(Nation_SetFacilityUpgrading(41), RangeError);
  EXPECT_THROW(Nation_SetFacilityProgress(0, 1, 1, 1), RangeError);
}

// The city's activity NPCs leave the main scene while their law switch is off; the walk ends at
// the first kind-3 NPC.
TEST_F(NationTablesTest, ClosedActivitiesTakeTheirNpcsOffTheMap) {
  NpcTable& table = NpcTable_Main();
  const NpcTable kept = table;
  const std::int32_t codes[] = {462506, 462511, 462512, 462513, 100, 462512};
  table.count = 6;
  for (std::size_t i = 0; i < std::size(codes); ++i)
    for (std::size_t b = 0; b < 4; ++b)
      table.records[i + 1].bytes[b] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(codes[i]) >> (8 * b));
  w.role.MapNo = 2500;
  for (std::uint16_t n = 1; n <= 5; ++n) w.npcs.AddTableNpc(n, n, 100 * n, 100, w.role.MapNo);
  w.npcs.AddRandomNpc(7, 1, 700, 100);
  w.npcs.AddTableNpc(8, 6, 800, 100, w.role.MapNo);  // after the kind-3 NPC: stays
  std::string switches(50, '\x02');
  switches[2] = '\x01';  // switch 3: the NPCs of activities 6 and 11 stay
  Nation_SetActivityFlags(switches);
  std::vector<std::uint32_t> left;
  for (int slot = 0; slot < w.npcs.HighWater; ++slot)
    if (const Tcs_Npc* npc = w.npcs.GetNpc(slot)) left.push_back(npc->Key);
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::uint32_t>{1, 2, 5, 7, 8}));
  // Away from the main scene and the outskirts nothing is walked.
  w.role.MapNo = 2533;
  Nation_SetActivityFlags(std::string(50, '\x02'));
  table = kept;
}

TEST_F(NationTablesTest, FactionsAndLegionsFromTheirMessages) {
  w.role.MilitiaNo = 8;
  Nation_LoadFactionLists(Msg({2, 2}) + Word(7) + Word(5) + Msg({3, 3}) + Word(5) + Word(9) + Word(8));
  EXPECT_EQ(Nation_FactionSize(2), 2);
  // Militia 5 is in two lists: the later one wins both look-ups.
  EXPECT_EQ(Nation_FindFactionOfMilitia(5, false), 3);
  EXPECT_EQ(Nation_FindFactionOfMilitia(5, true), 1);
  EXPECT_TRUE(Nation_IsFactionHeadOrFree(5));
  EXPECT_FALSE(Nation_IsFactionHeadOrFree(9));
  EXPECT_TRUE(Nation_IsFactionHeadOrFree(99));
  EXPECT_THROW(Nation_LoadFactionLists(Msg({0, 0})), RangeError);
  EXPECT_EQ(Nation_FactionSize(2), 0);  // every list was emptied first
  Nation_LoadOwnFaction(Msg({3, 1}) + Word(5) + Word(9) + Word(8));
  EXPECT_EQ(OwnFaction, 3);
  EXPECT_EQ(OwnFactionPosition, 3);
  EXPECT_EQ(OwnFactionReceived, 1);
  EXPECT_THROW(Nation_LoadOwnFaction(Msg({0, 1})), RangeError);

  Nation_LoadLegionList(Msg({0, 2}) + Word(5) + Msg({19}) + Long(300) +
                        "\x03"
                        "Red" +
                        Word(9) + Msg({0}) + Long(0) +
                        "\x02"
                        "Go");
  ASSERT_EQ(LegionCount, 2);
  EXPECT_EQ(LegionList[1].Ordinal, 1);
  EXPECT_EQ(LegionList[1].City, 19);
  EXPECT_EQ(LegionList[1].Value, 300);
  EXPECT_EQ(LegionList[2].Name, "Go");
  EXPECT_THROW(Nation_LoadLegionList(Msg({0, 1}) + Word(5) + Msg({44}) + Long(0) + "\x00"), RangeError);

  w.players.SetPlayer("Ann", 4001);
  Nation_LoadLegionMembers(Msg({1}) + Word(1) +
                           "\x03"
                           "Ann" +
                           Long(4001));
  Nation_LoadLegionMembers(Msg({2}) + Word(1) +
                           "\x03"
                           "Bob" +
                           Long(4002));
  ASSERT_EQ(LegionMemberCount, 2);
  EXPECT_EQ(LegionMembers[1].Online, 1);
  EXPECT_EQ(LegionMembers[2].Name, "Bob");
  EXPECT_EQ(LegionMembers[2].Online, 0);
  EXPECT_EQ(LegionMembers[2].Batch, 2);
  Nation_LoadLegionMembers(Msg({1}) + Word(1) +
                           "\x03"
                           "Cid" +
                           Long(4003));  // batch 1 starts again
  EXPECT_EQ(LegionMemberCount, 1);
  EXPECT_EQ(LegionMembers[1].Name, "Cid");
}

TEST_F(NationTablesTest, StandingsPlacesAndRanks) {
  // 7 heads faction 1 with 5; 8 holds a city alone; 5 holds a city inside 7's faction.
  NationScope::Faction(1, {7, 5});
  NationScope::Owner(26, 7);
  NationScope::Owner(29, 5);
  NationScope::Owner(30, 8);
  const struct { int militia, standing; } standings[] = {{7, 1}, {5, 2}, {8, 3}, {9, 4}};
  for (const auto& c : standings) EXPECT_EQ(Nation_MilitiaStanding(c.militia), c.standing) << c.militia;
  NationScope::Owner(29, 0);
  EXPECT_EQ(Nation_MilitiaStanding(5), 5);
  EXPECT_TRUE(Nation_FactionHasCity(26, 1));
  EXPECT_FALSE(Nation_FactionHasCity(30, 1));
  EXPECT_FALSE(Nation_FactionHasCity(44, 1));

  Ti_CountryForm panel;
  test::ScopedGlobal<Ti_CountryForm> panelScope{g_CountryForm, &panel};
  panel.CampCity = 12;
  OwnFaction = 1;
  const struct {
    int militia, map, kind;
  } places[] = {{7, 2665, 2}, {5, 2665, 1}, {8, 3065, 2}, {5, 3065, 0}, {9, 1233, 3},
                {9, 1333, 0}, {7, 1233, 0}, {0, 2665, 0}, {7, 2601, 0}, {9, 4433, 0}};
  for (const auto& c : places) {
    w.role.MilitiaNo = static_cast<std::uint16_t>(c.militia);
    w.role.MapNo = static_cast<TMapNumber>(c.map);
    EXPECT_EQ(Nation_OwnPlaceKind(), c.kind) << c.militia << " at " << c.map;
  }
  w.role.MapNo = 4335;
  EXPECT_TRUE(Nation_InMilitiaScene());
  w.role.MapNo = 4435;
  EXPECT_FALSE(Nation_InMilitiaScene());

  const struct {
    int rank, title, bit, order;
  } ranks[] = {{0, 5, 7, 7},  {1, 0, 2, 0},  {3, 2, 4, 2},  {4, 3, 5, 3}, {7, 4, 6, 4},
               {12, 1, 3, 1}, {13, 6, 1, 5}, {16, 7, 0, 6}, {17, 1, 1, 1}};
  for (const auto& r : ranks) {
    EXPECT_EQ(Militia_RankTitleIndex(r.rank), r.title) << r.rank;
    EXPECT_EQ(Militia_RankPermissionBit(r.rank), r.bit) << r.rank;
    EXPECT_EQ(Militia_RankSortOrder(r.rank), r.order) << r.rank;
  }
  EXPECT_EQ(Nation_ChineseNumeral(3), "\xA4T");
  EXPECT_EQ(Nation_ChineseNumeral(12), "\xA4Q\xA4G");
  EXPECT_EQ(Nation_ChineseNumeral(20), "20");
  EXPECT_EQ(Nation_ChineseNumeral(0), "0");
  EXPECT_EQ(Facility_FromMenuCode(2), 5);
  EXPECT_EQ(Facility_FromMenuCode(11), 1);
}

// The scene-entry rule: the red-name law of a city's main scene, the relief area's token, and
// the targets of a camp gate.
TEST_F(NationTablesTest, SceneEntryRule) {
  RecordingNotice notice;
  test::ScopedGlobal<TShortMsgForm> noticeScope{g_ShortMsgForm, &notice};
  Ti_CountryForm panel;
  test::ScopedGlobal<Ti_CountryForm> panelScope{g_CountryForm, &panel};
  CityLawFlags[19] = 1;
  NationScope::Faction(1, {7});
  NationScope::Faction(2, {5});
  NationScope::Owner(19, 5);
  const struct {
    int faction, moral;
    bool passes;
  } red[] = {{1, -1001, false}, {1, -1000, true}, {0, -5000, true}, {2, -5000, true}};
  w.role.MapNo = 2601;
  for (const auto& c : red) {
    OwnFaction = static_cast<std::uint16_t>(c.faction);
    w.role.MoralValue = static_cast<std::int16_t>(c.moral);
    EXPECT_EQ(Nation_CanEnterScene(1900, 0), c.passes) << c.faction << " " << c.moral;
  }
  ASSERT_EQ(notice.shown.size(), 1u);
  EXPECT_EQ(notice.shown[0],
            "\xA6\xB9\xAB\xB0\xA6\xC0\xAA\xBA\xAAk\xA5O\xAD\xAD\xA8\xEE\xAC\xF5\xA4H\xB6i\xA4J");
  OwnFaction = 1;
  w.role.MoralValue = -2000;
  EXPECT_FALSE(Nation_CanEnterScene(1900, 1));
  EXPECT_EQ(notice.shown.size(), 1u);  // silent

  // From any sub-scene but a camp gate every other scene may be entered.
  w.role.MapNo = 2601;
  EXPECT_TRUE(Nation_CanEnterScene(2638, 0));
  // From the camp gate: the relief area needs the token unless asked quietly.
  Twb_MessageForm boxForm;
  test::ScopedGlobal<Twb_MessageForm> boxScope{g_MessageForm, &boxForm};
  w.role.MapNo = 2648;
  EXPECT_TRUE(Nation_CanEnterScene(2638, 1));
  EXPECT_FALSE(Nation_CanEnterScene(2638, 2));
  EXPECT_TRUE(w.link.Take().empty());
  EXPECT_FALSE(Nation_CanEnterScene(2638, 0));
  EXPECT_EQ(boxForm.Caption,
            "\xA8S\xA6\xB3\xA5O\xB5P\xAA\xCC\xA4\xA3\xB1o\xB6i\xA4J\xB1\xCF\xA8"
            "a\xB0\xCF\xA1"
            "C");
  EXPECT_TRUE(Nation_CanEnterScene(2661, 0));
  EXPECT_FALSE(Nation_CanEnterScene(2607, 0));
  EXPECT_TRUE(Nation_CanEnterScene(4748, 0));
  // The camp gate of the own camp city asks for the nation state again and refuses.
  panel.CampCity = 26;
  EXPECT_FALSE(Nation_CanEnterScene(2648, 0));
  EXPECT_EQ(w.link.TakeOne(), std::string("\x0B\x36", 2));
  // A city reported taken: the first interactive ask refreshes the nation state once.
  w.role.MapNo = 2601;
  CityChangedFlags[26] = 1;
  EXPECT_TRUE(Nation_CanEnterScene(2602, 0));
  EXPECT_EQ(w.link.TakeOne(), std::string("\x0B\x36", 2));
  EXPECT_EQ(CityChangedFlags[26], 0);
}

}  // namespace nation_tables_test
}  // namespace qel
