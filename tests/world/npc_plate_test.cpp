// The name plate of the NPC under the mouse: its label colours and the danger rating of monsters
// from the table's blows against the own character's defences and maximum HP.
#include <gtest/gtest.h>

#include <utility>

#include "support/npc_rows.h"
#include "world/npc.h"
#include "world/world_fixture.h"

namespace qel {
namespace {

// The expected levels fit a value of damage times 10 over maximum HP, with halves rounded to even:
// 130 - 10 = 120 gives 12, and 140 - 15 = 125 gives 12.5, taken as 12. The 610 and 620 rows lie on
// either side of the border between levels 8 and 9.
TEST(NpcPlateTest, DangerFollowsTheBlowsAgainstTheDefenceThatTheAttackKindMeets) {
  struct Case {
    const char* what;
    int category, attack, hits, attackKind;
    std::int32_t expected;
  };
  // The own character: maximum HP 100, physical defence 10, spell defence 15.
  const Case cases[] = {
      {"120 damage a blow: value 12, level 4", 1, 130, 1, 0, 4},
      {"a spell attack meets the spell defence: 12.5 rounds to the even 12", 5, 140, 1, 4, 4},
      {"a blow below the defence still does 1", 1, 5, 3, 10, 1},
      {"no hits count as one: value 61, level 9", 1, 620, 0, 0, 9},
      {"value 60 stays at level 8", 1, 610, 1, 0, 8},
      {"a townsman is not rated", 2, 620, 1, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::WorldScope w;
    w.role.MapNo = 101;
    w.role.MaxHp = 100;
    test::ScopedNpcRows rows(1);
    // These are field numbers, not the byte offsets used by npc_readers_test.cpp, where the
    // category lies at 153 and the attack at 23.
    rows.SetField(1, 15, c.category);
    rows.SetField(1, 5, c.attack);
    rows.SetField(1, 25, c.hits);
    rows.SetField(1, 16, c.attackKind);
    // The hook is global, so the previous function is kept and put back after the check. The pair
    // holds the physical defence first: attack kind 0 meets the 10, kind 4 the 15.
    auto saved = std::exchange(Npc_OwnDefences, [] { return std::pair<std::int32_t, std::int32_t>{10, 15}; });
    Tcs_Npc* npc = w.npcs.GetNpc(w.npcs.AddOrUpdateNpc(0, 1, 101, 500, 500, 0, 0));
    ASSERT_NE(npc, nullptr);
    npc->RateDanger();
    EXPECT_EQ(npc->DangerLevel, c.expected);
    Npc_OwnDefences = std::move(saved);
  }
}

TEST(NpcPlateTest, TheVillageChiefAndSpecialNamesTakeTheirColours) {
  test::WorldScope w;
  w.role.MapNo = 101;
  test::ScopedNpcRows rows(2);
  rows.SetName(1, "\xB8\x74\xBD\xCF\xA7\xF8\xAA\xF8");
  rows.SetName(2, "Smith");
  Tcs_Npc* chiefAt = w.npcs.GetNpc(w.npcs.AddOrUpdateNpc(0, 1, 101, 500, 500, 0, 0));
  Tcs_Npc* smithAt = w.npcs.GetNpc(w.npcs.AddOrUpdateNpc(0, 2, 101, 700, 500, 0, 0));
  ASSERT_TRUE(chiefAt && smithAt);
  Tcs_Npc& chief = *chiefAt;
  Tcs_Npc& smith = *smithAt;
  // The checks below read what drawing leaves behind. The offset is minus four per byte of the
  // name: 8 bytes give -32, the 5 of Smith give -20.
  chief.DrawNamePlate(0, 0);
  smith.DrawNamePlate(0, 0);
  EXPECT_EQ(chief.NameColour, 2113);
  EXPECT_EQ(chief.NameDx, -32);
  EXPECT_EQ(smith.NameColour, 65535);
  EXPECT_EQ(smith.NameDx, -20);
}

}  // namespace
}  // namespace qel
