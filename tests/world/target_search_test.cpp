#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "events/event_rows.h"
#include "support/npc_rows.h"
#include "gamebase/game_sets.h"
#include "render/ai_path.h"
#include "render/render_fixture.h"
#include "world/suite.h"
#include "world/world_fixture.h"

namespace qel {
namespace {

constexpr std::uint16_t kSearchMap = 1207;
// "捕快"
const char* const kConstable = "\xAE\xB7\xA7\xD6";

// NPC rows 1..29 as kind-1 NPCs: fightable (category 1) unless a test says otherwise.
class TargetSearchTest : public ::testing::Test {
 protected:
  TargetSearchTest() {
    PathSearch_Create();
    w.role.CharNo = 1;
    w.role.MapNo = kSearchMap;
  }
  Tcs_Npc& AddNpc(std::uint16_t key, std::int32_t x, std::int32_t y) {
    return *w.npcs.GetNpc(w.npcs.AddOrUpdateNpc(0, key, kSearchMap, x, y, 0, 0));
  }
  Tcs_Man& AddMan(std::uint32_t number, std::int32_t x, std::int32_t y) {
    Tcs_Man& m = *w.men.GetMan(w.men.AddMan(number));
    m.X = x;
    m.Y = y;
    return m;
  }

  test::GridsScope grids;
  test::WorldScope w;
  test::ScopedNpcRows rows{29, test::FightableNpcRow()};
};

TEST_F(TargetSearchTest, NpcsAroundAPointInSlotOrder) {
  // Five NPCs ever nearer in slot order: the scan stops after the third improvement.
  for (std::uint16_t k = 1; k <= 5; ++k) AddNpc(k, 1000 + 10 - k, 1000);
  std::uint16_t key = 0;
  EXPECT_EQ(w.npcs.FindNearNpc({1000, 1000}, 100, true, key), 2);
  EXPECT_EQ(key, 3);
  // Exactly at the radius is outside; the start distance is 500 pixels.
  EXPECT_EQ(w.npcs.FindNearNpc({1000, 1000}, 5, true, key), -1);
  EXPECT_EQ(w.npcs.FindNearNpc({1000, 1000}, 6, true, key), 4);
  EXPECT_EQ(w.npcs.FindNearNpc({1000 + 600, 1000}, 1000, false, key), -1);
  // The fightable flag, the constables and the list limits.
  rows.SetField(3, 15, 0);
  rows.SetName(4, std::string("big") + kConstable);
  EXPECT_EQ(w.npcs.FindNearNpc({1000, 1000}, 100, true, key), 3);
  EXPECT_EQ(w.npcs.FindNearNpcExceptConstables({1000, 1000}, 100, true, key), 4);
  EXPECT_EQ(key, 5);
  std::array<std::uint16_t, 3> keys{};
  std::uint8_t count = 0;
  w.npcs.CollectNpcsInRadius({1000, 1000}, 100, true, keys, count);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(keys, (std::array<std::uint16_t, 3>{1, 2, 4}));
  // Removing the top slots lowers the high-water mark; nothing above it is scanned.
  w.npcs.RemoveNpc(5);
  w.npcs.RemoveNpc(4);
  EXPECT_EQ(w.npcs.HighWater, 3);
  std::array<std::uint16_t, 8> all{};
  w.npcs.CollectNpcsInRadius({1000, 1000}, 100, false, all, count);
  EXPECT_EQ(count, 3);
  // Speech of another NPC nearby.
  w.npcs.GetNpc(1)->SpeechOn = 1;
  EXPECT_TRUE(w.npcs.IsOtherNpcSpeakingNear(1, {1000, 1000}, 250));
  EXPECT_FALSE(w.npcs.IsOtherNpcSpeakingNear(2, {1000, 1000}, 250));
}

TEST_F(TargetSearchTest, AutomaticCombatChoosesAReachableNpc) {
  Tcs_Npc& near = AddNpc(7, 400, 400);
  Tcs_Npc& far = AddNpc(8, 800, 400);
  Tcs_Npc& walled = AddNpc(9, 300, 400);
  // The nearest one stands inside a walled cell block.
  grids.Fill(16, 22, 22, 22);
  grids.Fill(16, 28, 22, 28);
  grids.Fill(16, 22, 16, 28);
  grids.Fill(22, 22, 22, 28);
  walled.Y = 25 * 16 + 8;
  walled.X = 19 * 16 + 8;
  TNpcPath path;
  std::uint16_t key = 0;
  const GeoPoint start{19 * 16 + 8, 35 * 16 + 8};
  // The walled NPC is nearest: it is marked and the search answers -1.
  EXPECT_EQ(w.npcs.PlanPathToNearest(1, path, -1, key, start), -1);
  EXPECT_EQ(walled.Unreachable, 1);
  EXPECT_EQ(key, 9);
  // The next search skips it.
  EXPECT_EQ(w.npcs.PlanPathToNearest(1, path, -1, key, start), 0);
  EXPECT_EQ(key, 7);
  EXPECT_GT(path.Steps, 1);
  EXPECT_EQ(path.Points.size(), static_cast<std::size_t>(path.Steps));
  // Fighting another player, given up on, a constable: none is chosen.
  near.TargetKind = 1;
  near.TargetNumber = 55;
  EXPECT_FALSE(w.npcs.IsAutoCombatTarget(0));
  near.TargetNumber = 1;
  EXPECT_TRUE(w.npcs.IsAutoCombatTarget(0));
  AutoCombatGivenUp.Slot = 0;
  EXPECT_FALSE(w.npcs.IsAutoCombatTarget(0));
  AutoCombatGivenUp.Slot = -1;
  rows.SetName(8, kConstable);
  EXPECT_EQ(w.npcs.PlanPathToNearest(2, path, 1, key, start), -1);
  EXPECT_EQ(far.Unreachable, 0);
  w.npcs.ClearUnreachable();
  EXPECT_EQ(walled.Unreachable, 0);
}

TEST_F(TargetSearchTest, MenForAnAreaEffect) {
  w.role.PosX = 500;
  w.role.PosY = 500;
  Tcs_Man& own = AddMan(1, 500, 500);
  AddMan(2, 520, 500);
  Tcs_Man& staff = AddMan(90, 510, 500);
  Tcs_Man& dead = AddMan(3, 500, 520);
  dead.State = 16;
  AddMan(4, 900, 900);  // out of reach
  Tcs_GameSets sets;
  test::ScopedGlobal<Tcs_GameSets> setsScope{g_GameSets, &sets};
  std::array<std::uint32_t, 8> numbers{};
  std::uint8_t count = 0;
  const auto collect = [&](bool excludeSelf, bool harmful, bool protection, bool assistance) {
    numbers.fill(0);
    w.men.CollectMenInRadius({500, 500}, 100, numbers, count, excludeSelf, harmful, protection, assistance);
    return std::vector<std::uint32_t>(numbers.begin(), numbers.begin() + count);
  };
  // The own character first; the harmful filters drop staff and dead men.
  EXPECT_EQ(collect(false, false, false, false), (std::vector<std::uint32_t>{1, 2, 90, 3}));
  EXPECT_EQ(collect(true, true, false, false), (std::vector<std::uint32_t>{2}));
  // Protection: the attack range avoiding everybody.
  sets.SetByte(Tcs_GameSets::kAttackRange, 8);
  EXPECT_EQ(collect(true, true, true, false), (std::vector<std::uint32_t>{}));
  sets.SetByte(Tcs_GameSets::kAttackRange, 16);
  EXPECT_EQ(collect(true, true, true, false), (std::vector<std::uint32_t>{2}));
  // Assistance: helping nobody leaves only the own character.
  sets.SetByte(Tcs_GameSets::kAssistRange, 16);
  EXPECT_EQ(collect(false, false, false, true), (std::vector<std::uint32_t>{1}));
  // Sides: an observer reaches nobody; a contest entrant only entrants; the own contest team is spared.
  w.role.AllianceMode = 3;
  EXPECT_EQ(collect(true, false, false, false), (std::vector<std::uint32_t>{}));
  w.role.AllianceMode = 0;
  w.role.ContestSides[1] = 1;
  staff.InContest = dead.InContest = 1;
  own.ContestTeam = 2;
  dead.ContestTeam = 2;
  EXPECT_EQ(collect(true, false, false, false), (std::vector<std::uint32_t>{90}));
  // A full list stops the search.
  std::array<std::uint32_t, 1> one{};
  w.men.CollectMenInRadius({500, 500}, 100, one, count, false, false, false, false);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(one[0], 1u);
}

TEST_F(TargetSearchTest, GeneralNearAPoint) {
  Tcs_Man& a = AddMan(5, 0, 0);
  Tcs_Man& b = AddMan(6, 0, 0);
  a.General = new Tcs_Suite;
  a.General->Code = 41;
  a.General->X = 900;
  b.General = new Tcs_Suite;
  b.General->Code = 42;
  b.General->X = 120;
  b.General->Y = 100;
  std::uint16_t key = 9;
  std::uint8_t found = 9;
  w.men.FindGeneralInRadius({100, 100}, 50, key, found);
  EXPECT_EQ(key, 42);
  EXPECT_EQ(found, 1);
  w.men.FindGeneralInRadius({100, 100}, 20, key, found);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(found, 0);
}

}  // namespace
}  // namespace qel
