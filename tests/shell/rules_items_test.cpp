/*
 * Feeds literal codes to the item and steed lookups and compares the answers with fixed texts,
 * categories, levels and counts. Most of these are plain lookups, but some read process-wide
 * state: the own character, the inventory window, the gift pack counter, the item table and the
 * NPC table. Tests that need a character or window put a local one behind its global for their own
 * scope. The counter and the two tables have no such guard, so those tests restore or clear them
 * by hand as their last steps, and new checks belong before that point.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "gamebase/item_rules.h"
#include "gamebase/item_texts.h"
#include "gamebase/npc_tables.h"
#include "gamebase/obj_data.h"
#include "support/scoped_global.h"
#include "support/shell_writers.h"
#include "world/man_own.h"
#include "world/role.h"

namespace qel {
namespace {

// Code 0 gives an empty name, while codes outside the table on either side, 26 and -1, give the
// marker "errkind".
TEST(RulesItemTexts, AttributeNamesAndUnits) {
  struct Case {
    int code;
    std::string name;
    std::string unit;
  } cases[] = {
      {0, "", ""},
      {1, "\xAAZ\xBE\xB9\xB1j\xAB\xD7", ""},  // 武器強度
      {2, "\xB3N\xAAk\xA7\xF0\xC0\xBB\xA4O", "%"},
      {5, "\xAA\xAB\xB2z\xA8\xBE\xBFm\xA4O", ""},
      {13, "\xB0j\xC1\xD7\xBF\xF0\xBDw\xB2v", "%"},
      {18, "\xBCW\xA5[\xB3\xCC\xA4j\xAD\x40\xA4[\xAB\xD7", ""},
      {25, "\xB3N\xAAk\xA8\xFC\xC0\xBB", "%"},
      {26, "errkind", ""},
      {-1, "errkind", ""},
  };
  for (const Case& c : cases) {
    const ItemAttrText t = Item_AttrText(c.code);
    EXPECT_EQ(t.name, c.name) << c.code;
    EXPECT_EQ(t.unit, c.unit) << c.code;
  }
}

// Mode 1 asks for the feature text and mode 2 for the detail text. Code 25208 shows the fallback:
// without a detail text, mode 2 answers with the feature text. The literal for 65234 is split
// before "100" because a hex escape would swallow the digits that follow it.
TEST(RulesItemTexts, FeatureTextsByMode) {
  const std::string kPlate = "\xA5i\xC1\xE1\xBF\xC4";  // 可鍍融
  const std::string kStrength = "[\xBF\xC4\xA6X]\xAAZ\xBE\xB9\xB1j\xAB\xD7+25";  // [融合]武器強度+25
  const std::string kAttack = "\xAAZ\xA4O\xA7\xF0\xC0\xBB+20%";  // 武力攻擊+20%
  struct Case {
    std::int32_t code;
    int mode;
    std::string text;
  } cases[] = {
      {25075, 1, kPlate}, {25075, 2, kStrength}, {25076, 1, ""}, {25076, 2, ""},
      {25206, 1, kPlate}, {25208, 2, kPlate},  // inside a range, no detail text
      {65132, 1, ""},     {65132, 2, kAttack},   // a detail text without a feature text
      {63018, 2, kAttack}, {0, 1, ""},         {-5, 2, ""},
      {65234, 1, "\xA5i\xA7I\xB4\xAB" "100\xAF\xC5\xAAZ\xB1N"},  // 可兌換100級武將
  };
  for (const Case& c : cases) EXPECT_EQ(Item_FeatureText(c.code, c.mode), c.text) << c.code << "/" << c.mode;
}

TEST(RulesItemTexts, PercentTextOfTheExperienceItems) {
  std::string text = "old";
  EXPECT_TRUE(Item_PercentText(30005, 35, text));
  EXPECT_EQ(text, "65%");
  EXPECT_TRUE(Item_PercentText(30008, 35, text));
  EXPECT_EQ(text, "100%");
  // Reset first, since the text still holds "100%" and a call that wrote the same value again
  // would go unnoticed.
  text = "old";
  EXPECT_FALSE(Item_PercentText(30003, 35, text));
  EXPECT_EQ(text, "old");  // another item leaves the text alone
}

TEST(RulesItemTexts, SteedSkillTexts) {
  EXPECT_EQ(Steed_SkillEffectText(1, 1), "\xB1j\xA4O\xAA\xAB\xB2z\xA7\xF0\xC0\xBB");  // 強力物理攻擊
  EXPECT_EQ(Steed_SkillEffectText(3, 1), "2~5\xA6\xB8\xAA\xAB\xB2z\xA7\xF0\xC0\xBB");  // 2~5次物理攻擊
  EXPECT_EQ(Steed_SkillEffectText(1, 4), "");   // a dash
  EXPECT_EQ(Steed_SkillEffectText(3, 3), "");
  // Skill 10 is the last one answered; 0 and 11 fall outside and give an empty text.
  EXPECT_FALSE(Steed_SkillEffectText(10, 3).empty());
  EXPECT_EQ(Steed_SkillEffectText(0, 1), "");
  EXPECT_EQ(Steed_SkillEffectText(11, 1), "");
  EXPECT_EQ(Steed_SkillEffectText(5, 5), "");
}

// Codes of one category need not be neighbours: 30001 and 65312 both give 3. The pairs 10501/10502
// and 65306/65307 pin range edges, and -1 means no category.
TEST(RulesItems, PointShopCategories) {
  struct Case {
    std::int32_t code;
    int category;
  } cases[] = {
      {25001, 6}, {10501, -1}, {10502, 1}, {24908, 2}, {30001, 3}, {65312, 3}, {65292, 4}, {65225, 5},
      {26012, 6}, {65184, 7},  {65136, 8}, {56665, 9}, {65306, 9}, {65307, -1}, {0, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(PointShop_ItemCategory(c.code), c.category) << c.code;
}

// The pinned levels fit ten per code above 65225: 65227 needs 20 and 65234 needs 90, so level 89
// fails and 90 passes.
TEST(RulesItems, GeneralExchangeLevels) {
  Tcs_Role role;
  test::ScopedGlobal<Tcs_Role> guard(g_Role, &role);
  role.Level = 89;
  EXPECT_TRUE(Item_LevelTooLow(65234));
  role.Level = 90;
  EXPECT_FALSE(Item_LevelTooLow(65234));
  role.Level = 19;
  EXPECT_TRUE(Item_LevelTooLow(65227));  // needs 20
  role.Level = 0;
  EXPECT_FALSE(Item_LevelTooLow(65225));
  // One past the last exchange code, so no level is demanded even at level 0.
  EXPECT_FALSE(Item_LevelTooLow(65235));
  EXPECT_TRUE(Item_LevelTooLow(65226));
}

TEST(RulesItems, GiftPacksCountTheNoticesToCome) {
  const std::int32_t before = GiftPackPending;
  GiftPackPending = 0;
  ItemUse_NoteGiftPack(56084);
  ItemUse_NoteGiftPack(56084);
  ItemUse_NoteGiftPack(56085);  // not a gift pack
  EXPECT_EQ(GiftPackPending, 2);
  GiftPackPending = std::numeric_limits<std::int32_t>::max();
  ItemUse_NoteGiftPack(65324);  // the counter stops at its maximum instead of overflowing
  EXPECT_EQ(GiftPackPending, std::numeric_limits<std::int32_t>::max());
  GiftPackPending = before;
}

TEST(RulesItems, CountInTheInventoryListAndBagRoom) {
  Tcs_Role role;
  Tk_ManOwn own;
  test::ScopedGlobal<Tcs_Role> roleGuard(g_Role, &role);
  test::ScopedGlobal<Tk_ManOwn> ownGuard(g_ManOwn, &own);
  role.Bag.resize(4);
  role.Bag[0].ItemId = 700;
  role.Bag[2].ItemId = 700;
  role.Bag[3].ItemId = 800;
  // The second number is the bag slot counted from 1 and the third the count. Item 700 lies in
  // slots 1 and 3, so its entries say 5 and then 7; the answer is 7, neither the first entry nor
  // the sum 12.
  own.InventoryList = {{0, 1, 5}, {0, 4, 9}, {0, 3, 7}, {0, 99, 1}};  // 99 names no bag slot
  std::int32_t count = -1;
  EXPECT_TRUE(ManOwn_ItemCount(700, count));
  EXPECT_EQ(count, 7);  // the last entry in list order
  EXPECT_FALSE(ManOwn_ItemCount(900, count));
  // A failed search overwrites the earlier 7 with 0.
  EXPECT_EQ(count, 0);

  role.BagCount = 28;
  role.BagCapacity = 30;
  role.Load = 90;
  role.MaxLoad = 100;
  // Both limits are inclusive: 28 + 2 fills the 30 places and 90 + 10 reaches the load of 100. The
  // next two calls exceed one limit each, with 31 places and a load of 101.
  EXPECT_TRUE(Role_HasBagRoom(2, 10));
  EXPECT_FALSE(Role_HasBagRoom(3, 10));
  EXPECT_FALSE(Role_HasBagRoom(2, 11));
  // In 16 bits 65535 + 1 would become 0 and seem to fit; asking for 0 places leaves the load as
  // the sole reason to refuse.
  role.Load = std::numeric_limits<std::uint16_t>::max();
  EXPECT_FALSE(Role_HasBagRoom(0, 1));  // no wrap-around of the sum
}

TEST(RulesItems, StackKindFollowsTheItemTable) {
  std::vector<test::ObjDataSpec> specs(6);
  specs[0].id = 1000;  // stack mode 1, plain
  specs[0].stackMode = 1;
  specs[1].id = 1001;  // class 101: never a count
  specs[1].classByte = 101;
  specs[1].stackMode = 1;
  specs[2].id = 1002;  // stack mode 2
  specs[2].stackMode = 2;
  specs[3].id = 1003;  // piece mark 250 (set below)
  specs[3].stackMode = 1;
  specs[4].id = 1004;  // equipment kind 15 (set below)
  specs[4].stackMode = 1;
  specs[5].id = 65004;  // always a count, even with equipment kind 16
  specs[5].stackMode = 1;
  ObjDataTable& table = ObjData_Table();
  // Parsing has to come before the field changes below, which index the records in the order of
  // specs; the assertion ends the test before they touch a table that failed to load.
  ASSERT_TRUE(table.Parse(test::ObjDataFile(specs)));
  table.records[3].pieceMark = 250;
  table.records[4].equipmentKind = 15;
  table.records[5].equipmentKind = 16;
  EXPECT_EQ(Item_StackKind(1000), 1);
  EXPECT_EQ(Item_StackKind(1001), 0);
  EXPECT_EQ(Item_StackKind(1002), 0);
  EXPECT_EQ(Item_StackKind(1003), 0);
  EXPECT_EQ(Item_StackKind(1004), 2);
  EXPECT_EQ(Item_StackKind(65004), 1);
  EXPECT_EQ(Item_StackKind(1005), 0);  // no record of its own (the table leads it to record 1000)
  table.Clear();
  EXPECT_EQ(Item_StackKind(1000), 0);
}

}  // namespace
}  // namespace qel

namespace qel {
namespace {

TEST(RulesItems, NpcRecordItemCodeByIndex) {
  NpcTable& table = NpcTable_Main();
  // A full copy, because parsing replaces the contents of the shared table.
  const NpcTable saved = table;
  Bytes file = test::NpcRecord(1, "a", 43021);
  const Bytes second = test::NpcRecord(2, "b", 500);
  file.insert(file.end(), second.begin(), second.end());
  NpcTable_Parse(table, file, 1);
  struct Case {
    int index;
    std::int32_t code;
  } cases[] = {{1, 123003}, {2, 500}, {0, 0}, {3, 0}, {-1, 0}, {100000, 0}};
  // Indices count from 1, and those outside the two records give 0. The stored 43021 comes back as
  // 123003, while 500 is returned unchanged.
  for (const Case& c : cases) EXPECT_EQ(NpcTable_ItemCode(c.index), c.code) << c.index;
  table = saved;
}

}  // namespace
}  // namespace qel
