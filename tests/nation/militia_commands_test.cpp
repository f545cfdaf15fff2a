// The militia command tables: names, costs and availability by rank, grade, rights and facilities;
// the facility upgrade texts; the notice board's NPC state; taking a matching item from the bag.
#include <gtest/gtest.h>

#include <string>

#include "nation/militia_commands.h"
#include "nation/nation_tables.h"
#include "support/nation_scope.h"
#include "world/world_fixture.h"

namespace qel {
namespace militia_commands_test {

class MilitiaCommandsTest : public ::testing::Test {
 protected:
  MilitiaCommandsTest() { MilitiaRights = {}; }
  ~MilitiaCommandsTest() override { MilitiaRights = {}; }
  test::NationScope nation;
  test::WorldScope w;
};

TEST_F(MilitiaCommandsTest, NamesAndCosts) {
  const struct {
    int kind, button, page;
    const char* name;
    int cost;
  } cases[] = {
      {2, 1, 3, "\xB0Q\xA8\xFA\xAD\xC4\xB8S", 0},                      // 討取俸祿
      {2, 3, 5, "\xA6X\xA8\xD6", 50},                                  // 合併
      {3, 3, 1, "\xAB\xB0\xA6\xC0\xB1\xA1\xB3\xF8", 0},                // 城池情報
      {4, 1, 1, "\xA4\xC9\xAF\xC5\xC0\xE7\xA6" "a", 100},              // 升級營地
      {4, 1, 11, "\xA4\xC9\xAF\xC5\xAD\xD7\xC3\xC0\xB3\xF5", 0},       // 升級修藝場
      {4, 6, 4, "\xBF\xFA\xB2\xF8\xA6s\xAA\xAB\xAB~", 0},              // 錢莊存物品
      {5, 2, 5, "\xA6\xAC\xBDs\xB8q\xADx", 30},                        // 收編義軍
      {6, 3, 10, "", 0},
      {9, 1, 1, "", 0},
      {2, 1, 13, "", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Militia_CommandName(c.kind, c.button, c.page), c.name) << c.kind << "." << c.button << "." << c.page;
    EXPECT_EQ(Militia_CommandCost(c.kind, c.button, c.page), c.cost) << c.kind << "." << c.button << "." << c.page;
  }
  EXPECT_EQ(Militia_CommandCost(1, 1, 12), 10);
}

TEST_F(MilitiaCommandsTest, AvailabilityByRankRightsAndFacilities) {
  w.role.MilitiaNo = 4;
  // A member may ask his salary but not give titles.
  w.role.MilitiaPost = 0;
  EXPECT_TRUE(Militia_CommandAllowed(2, 1, 3));
  EXPECT_FALSE(Militia_CommandAllowed(2, 1, 1));
  // A head with a grade counts as a member, and stays one.
  w.role.MilitiaPost = 1;
  w.role.OfficeRank = 5;
  EXPECT_FALSE(Militia_CommandAllowed(2, 1, 1));
  EXPECT_EQ(w.role.MilitiaPost, 0);

  // The recruiting page by its row (招募士兵, row 8) up to the own grade, or by the assigned work "徵兵".
  w.role.OfficeRank = 3;
  EXPECT_FALSE(Militia_CommandAllowed(5, 2, 1));
  MilitiaRights[8] = 3;
  EXPECT_TRUE(Militia_CommandAllowed(5, 2, 1));
  MilitiaRights[8] = 2;
  EXPECT_FALSE(Militia_CommandAllowed(5, 2, 1));
  w.role.AssignedWork = 18;
  EXPECT_TRUE(Militia_CommandAllowed(5, 2, 1));
  w.role.AssignedWork = 0;
  MilitiaRights = {};

  // Upgrading and supervising follow the facility's upgrading flag (no rank may use the training
  // ground's pages, whose masks are empty).
  w.role.MilitiaPost = 1;
  w.role.OfficeRank = 0;
  EXPECT_TRUE(Militia_CommandAllowed(4, 1, 1));
  EXPECT_FALSE(Militia_CommandAllowed(4, 2, 1));
  FacilityTable[kFacilityCamp].Upgrading = 1;
  EXPECT_FALSE(Militia_CommandAllowed(4, 1, 1));
  EXPECT_TRUE(Militia_CommandAllowed(4, 2, 1));
  EXPECT_FALSE(Militia_CommandAllowed(4, 2, 11));
  // The leisure pages need the barracks.
  EXPECT_FALSE(Militia_CommandAllowed(6, 1, 1));
  FacilityTable[kFacilityBarracks].Level = 3;
  EXPECT_TRUE(Militia_CommandAllowed(6, 1, 1));
  EXPECT_FALSE(Militia_CommandAllowed(6, 2, 1));
  // A head who leads no faction may not merge.
  EXPECT_FALSE(Militia_CommandAllowed(2, 3, 5));
  OwnFaction = 2;
  OwnFactionPosition = 1;
  EXPECT_TRUE(Militia_CommandAllowed(2, 3, 5));
}

// Each right opens its own command to a graded member, never the command of the row beside it:
// a graded member in the militia's own city, every facility built.
TEST_F(MilitiaCommandsTest, EachRightOpensItsOwnCommand) {
  w.role.MilitiaNo = 4;
  w.role.MilitiaPost = 0;
  w.role.OfficeRank = 2;
  w.role.MapNo = 2565;
  test::NationScope::Owner(25, 4);
  for (std::size_t f = 1; f < FacilityTable.size(); ++f) FacilityTable[f].Level = 20;
  const struct {
    int kind, button, page, row;
  } cases[] = {
      {4, 3, 1, 0},   // 物品存放
      {3, 3, 3, 5},   // 資源情報
      {3, 3, 5, 6},   // 商店情報
      {4, 4, 1, 7},   // 軍備情報
      {5, 2, 1, 8},   // 招募士兵
      {5, 2, 2, 9},   // 購買軍馬
      {3, 1, 5, 14},  // 編組
      {4, 7, 1, 16},  // 材料存放
      {4, 7, 5, 16},
      {4, 8, 1, 17},  // 寶庫存放
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << "." << c.button << "." << c.page);
    MilitiaRights = {};
    ASSERT_FALSE(Militia_CommandAllowed(c.kind, c.button, c.page));
    for (int other : {c.row - 1, c.row + 1}) {
      if (other < 0) continue;
      MilitiaRights = {};
      MilitiaRights[static_cast<std::size_t>(other)] = 10;
      EXPECT_FALSE(Militia_CommandAllowed(c.kind, c.button, c.page)) << "row " << other;
    }
    MilitiaRights = {};
    MilitiaRights[static_cast<std::size_t>(c.row)] = 2;
    EXPECT_TRUE(Militia_CommandAllowed(c.kind, c.button, c.page));
  }
}

TEST_F(MilitiaCommandsTest, UpgradeTexts) {
  // 寶庫升級完成，\r and no effect of its own.
  EXPECT_EQ(Facility_UpgradeText(10, false), "\xC4_\xAEw\xA4\xC9\xAF\xC5\xA7\xB9\xA6\xA8\xA1" "A\r");
  // The granary from level 0: both caps from nothing, in tens of thousands.
  EXPECT_EQ(Facility_UpgradeText(2, true),
            "\xA4\xC9\xAF\xC5\xAB\xE1\xBCW\xA5[\xC2\xB3\xAF\xB0\xA6s\xA9\xF1\xA4W\xAD\xAD"
            "0\xB8U\xA1\xF7" "1000\xB8U\r"
            "\xBCW\xA5[\xADx\xC2\xB3\xA6s\xA9\xF1\xA4W\xAD\xAD"
            "0\xB8U\xA1\xF7" "100\xB8U\r");
  // The treasury at level 1: its cap to level 2, and the money house that level 2 adds.
  FacilityTable[kFacilityTreasury].Level = 1;
  EXPECT_EQ(Facility_UpgradeText(5, true),
            "\xA4\xC9\xAF\xC5\xAB\xE1\xBCW\xA5[\xADx\xB8\xEA\xA6s\xA9\xF1\xA4W\xAD\xAD"
            "5000\xB8U\xA1\xF7" "6000\xB8U\r"
            "\xB7s\xBCW\xAA\xFE\xA5[\xA5\x5C\xAF\xE0:\r\xBF\xFA\xB2\xF8\xA6s\xBF\xFA\xBB\xE2\xBF\xFA");
  EXPECT_EQ(Facility_UpgradeText(11, true), "");
}

TEST_F(MilitiaCommandsTest, BoardNpcStateAndMatchingItems) {
  const struct {
    int place, kind, mode;
  } cases[] = {{4, 1, 1}, {4, 2, 3}, {5, 1, 2}, {5, 2, 0}};
  for (const auto& c : cases) {
    Bulletin_SetNpcState(c.place, c.kind);
    EXPECT_EQ(BoardNpcIndex, c.place);
    EXPECT_EQ(BoardNpcMode, c.mode) << c.place << " " << c.kind;
  }
  Bulletin_SetNpcState(30, 1);
  EXPECT_EQ(BoardNpcIndex, 30);
  EXPECT_EQ(BoardNpcMode, 0);

  test::ItemSpec stack, piece;
  stack.id = 500, stack.stackMode = 2, piece.id = 600;
  test::ItemTableScope items{stack, piece};
  w.role.Bag.assign(4, TBagSlotRec{});
  const auto put = [this](std::size_t slot, std::uint16_t id, std::uint8_t hi, std::uint8_t lo, std::uint8_t flags, int count) {
    TBagSlotRec& s = w.role.Bag[slot];
    s.ItemId = id, s.Hi = hi, s.Lo = lo, s.Flags = flags, s.Count = count;
    s.StackMode = ObjData_GetStackMode(id);
  };
  put(0, 600, 1, 2, 3, 1);
  put(1, 600, 7, 8, 9, 1);
  put(2, 500, 0, 5, 0, 5);
  Inv_TakeMatchingItem(600, 7, 8, 9);  // the second piece, not the first
  EXPECT_EQ(w.role.CountItem(600), 1);
  EXPECT_EQ(w.role.Bag[0].Hi, 1);
  Inv_TakeMatchingItem(500, 0, 9, 0);  // more than the stack holds: all of it
  EXPECT_EQ(w.role.CountItem(500), 0);
  Inv_TakeMatchingItem(700, 0, 1, 0);  // nothing matches: nothing happens
  EXPECT_EQ(w.role.CountItem(600), 1);
}

}  // namespace militia_commands_test
}  // namespace qel
