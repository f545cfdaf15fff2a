/*
 * Checks the rule tables that a newly built Tcs_Role already holds, and the lookups that read
 * them. The first tests pin spell, move and stratagem rows and show that Reset writes the table
 * values back over edits. The later ones cover what combines a table with other state: worn
 * charms, the hostile and healing sets, and the class skill list built from marks. Each test that
 * needs a role builds its own, so changed rows do not reach the next test.
 */
#include <gtest/gtest.h>

#include "world/role.h"

namespace qel::test {
namespace {

TEST(SpellTable, RowsKeepTheirFixedRules) {
  Tcs_Role role;
  // 地之術(小)(小), 蝶亂術, 神力術: names in Big5, the five-target spell, the one cast around the caster.
  EXPECT_EQ(role.Spells[1].Name, "\xA6" "a\xA4\xA7\xB3N(\xA4p)(\xA4p)");
  EXPECT_EQ(role.Spells[119].MaxTargets, 5);
  EXPECT_EQ(role.Spells[43].CastMode, 2);
  EXPECT_EQ(role.Spells[43].TargetKind, 4);
  // Spell numbers start at 1 and fix the item: spell 1 is item 30501. A row has either a charm, a
  // range of 400 and a target limit, or none of the three.
  for (int n = 1; n <= kSpellTableSize; ++n) {
    const TSpellRec& s = role.Spells[static_cast<std::size_t>(n)];
    ASSERT_EQ(s.ItemId, 30500 + n) << n;
    ASSERT_GT(s.Level, 0) << n;
    ASSERT_EQ(s.CharmRange, s.CharmItemId ? 400 : 0) << n;
    ASSERT_EQ(s.CharmMaxTargets == 0, s.CharmItemId == 0) << n;
    if (n >= 129) {
      ASSERT_GT(s.Level, 100) << n;
    }
  }
  // Class flags as the rows write them: 落葉術 0100, 生之術(小) 0001.
  EXPECT_EQ((std::array<int, 4>{role.Spells[101].AllowClass3, role.Spells[101].AllowClass4,
                                role.Spells[101].AllowClass5, role.Spells[101].AllowClass6}),
            (std::array<int, 4>{0, 1, 0, 0}));
  EXPECT_EQ(role.Spells[22].AllowClass6, 1);
  EXPECT_EQ(role.Spells[22].AllowClass3, 0);
  EXPECT_EQ(role.Spell(0), nullptr);
  EXPECT_EQ(role.Spell(197), nullptr);
}

TEST(SpellTable, MovesAndStratagems) {
  Tcs_Role role;
  EXPECT_EQ(role.Moves[24].PowerFactor, 0.0f);
  EXPECT_EQ(role.Moves[17].PowerFactor, 3.05f);
  EXPECT_EQ(role.Moves[57].Effect, 36301u);
  EXPECT_EQ(role.Moves[8].Level, 0);  // between the groups
  EXPECT_TRUE(role.Moves[8].Name.empty());
  EXPECT_EQ(role.GetMoveRadius(1), 100);
  EXPECT_EQ(role.GetMoveRadius(8), 0);
  EXPECT_EQ(role.GetMoveRadius(58), 0);
  EXPECT_EQ(role.GetMoveRadius(-1), 0);
  EXPECT_EQ(role.Stratagems[10].SecondEffect, 70220u);
  EXPECT_EQ(role.Stratagems[10].Level, 0);
}

TEST(SpellTable, TablesAreRefilledAtReset) {
  Tcs_Role role;
  role.Spells[5].MpCost = 999;
  // The table's own value here is 0, so Reset must write zeros back as well as filled rows.
  role.Moves[9].Level = 7;
  role.Reset();
  EXPECT_EQ(role.Spells[5].MpCost, 15);
  EXPECT_EQ(role.Moves[9].Level, 0);
}

TEST(SpellTable, CharmCountsInPositionsSevenNineAndTen) {
  Tcs_Role role;
  // 地之術(小)(小) takes the earth charm 32302; 分離術 has none.
  struct Case {
    int position;
    std::uint16_t item;
    int spell;
    bool worn;
  } cases[] = {{9, 32302, 1, true}, {7, 32302, 1, true}, {10, 32302, 1, true}, {8, 32302, 1, false},
               {9, 32303, 1, false}, {9, 0, 65, false}};
  for (const Case& c : cases) {
    // Without this, the charm left in position 9 would make the position 8 case count as worn.
    role.Equipment = {};
    role.Equipment[static_cast<std::size_t>(c.position)].ItemId = c.item;
    EXPECT_EQ(role.HasSpellCharm(c.spell), c.worn) << c.position << " " << c.item;
  }
}

TEST(SpellTable, HostileAndHealingSets) {
  EXPECT_TRUE(Tcs_Role::IsHostileSpell(97));  // a transformation, though helpful by kind
  EXPECT_FALSE(Tcs_Role::IsHostileSpell(22));
  EXPECT_TRUE(Tcs_Role::IsFriendlySpell(22));
  EXPECT_FALSE(Tcs_Role::IsHostileSpell(300));
  EXPECT_TRUE(Tcs_Role::IsAreaHealingSpell(127));
  EXPECT_FALSE(Tcs_Role::IsAreaHealingSpell(85));
}

TEST(SpellTable, ClassSkillsFollowTheMarks) {
  Tcs_Role role;
  role.KindClass = 7;
  role.ClassSkillMarks[1] = role.ClassSkillMarks[8] = 1;
  role.BuildClassSkillList();
  // Mark n fills entry n - 1 with 660 + n here, so marks 1 and 8 give 661 and 668.
  EXPECT_EQ(role.ClassSkills, (std::array<std::uint16_t, 8>{661, 0, 0, 0, 0, 0, 0, 668}));
  // An occupation digit outside 1..7 keeps the entries the marks set.
  role.KindClass = 9;
  // Builds on the list above: mark 2 adds no 662, and clearing mark 8 still drops 668.
  role.ClassSkillMarks[2] = 1;
  role.ClassSkillMarks[8] = 0;
  role.BuildClassSkillList();
  EXPECT_EQ(role.ClassSkills, (std::array<std::uint16_t, 8>{661, 0, 0, 0, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace qel::test
