/*
 * Checks how the table of men hands out and frees slots, how its lookups find a man, and what
 * other objects forget when a man or an NPC is removed. Lookups and additions give back a slot
 * index, which GetMan turns into the man. The role's character number decides which man is the own
 * one, so tests that need him set it to match an added man. The last test drives a man's update
 * from the global work state and the game clock.
 */
#include <gtest/gtest.h>

#include "pets/special_ride.h"
#include "world/npc.h"
#include "world/own_work.h"
#include "world/suite.h"
#include "world/world_fixture.h"

namespace qel {
namespace {

class ManTableTest : public ::testing::Test {
 protected:
  test::WorldScope w;
  Tcs_ManManager& men = w.men;
};

TEST_F(ManTableTest, HighWaterFollowsTheHighestUsedSlot) {
  // The men take slots 0 to 3 in order, and the mark is one past the highest used slot, so it
  // reads 4.
  for (std::uint32_t n : {11u, 12u, 13u, 14u}) men.AddMan(n);
  EXPECT_EQ(men.HighWater, 4);
  men.RemoveMan(12);
  EXPECT_EQ(men.HighWater, 4);  // a hole below the mark
  EXPECT_EQ(men.Count, 3);
  // GetMan takes a slot, not a man's number: slot 1 is the one man 12 left.
  EXPECT_EQ(men.GetMan(1), nullptr);
  // The next man takes the lowest free slot and leaves the mark.
  EXPECT_EQ(men.AddMan(15), 1);
  EXPECT_EQ(men.HighWater, 4);
  men.RemoveMan(13);
  men.RemoveMan(14);  // the top slot: the mark drops past every trailing free slot
  // Slot 2 was already a hole when slot 3 emptied, so the mark falls from 4 to 2, just above man
  // 15 in slot 1.
  EXPECT_EQ(men.HighWater, 2);
  men.RemoveMan(99);  // absent: nothing
  EXPECT_EQ(men.Count, 2);
  EXPECT_EQ(men.GetMan(2), nullptr);
  EXPECT_EQ(men.GetMan(-1), nullptr);
}

TEST_F(ManTableTest, FoundByNumberNameAndGeneralKey) {
  Tcs_Man& a = *men.GetMan(men.AddMan(21));
  Tcs_Man& b = *men.GetMan(men.AddMan(22));
  a.Name = "Ab";
  b.Name = "ab";
  b.General = new Tcs_Suite;
  b.General->Code = 4242;
  EXPECT_EQ(men.FindManById(22), 1);
  EXPECT_EQ(men.FindManById(23), -1);
  // "Ab" sits in slot 0, so a search that ignored case would return 0 here.
  EXPECT_EQ(men.FindManByName("ab"), 1);  // byte-exact
  EXPECT_EQ(men.FindManByName("AB"), -1);
  EXPECT_EQ(men.FindManBySuiteKey(4242), 1);
  EXPECT_EQ(men.FindManBySuiteKey(4243), -1);
  w.role.CharNo = 21;
  EXPECT_EQ(men.GetOwnMan(), &a);
}

TEST_F(ManTableTest, AFullTableRefusesTheNextManAndStaysWhole) {
  for (std::uint32_t n = 1; n <= Tcs_ManManager::kSlots; ++n) men.AddMan(n);
  EXPECT_THROW(men.AddMan(5000), RangeError);
  // The refused addition must leave both counters as they were.
  EXPECT_EQ(men.Count, Tcs_ManManager::kSlots);
  EXPECT_EQ(men.HighWater, Tcs_ManManager::kSlots);
  men.ClearMen();
  EXPECT_EQ(men.Count, 0);
  EXPECT_EQ(men.HighWater, 0);
}

TEST_F(ManTableTest, FreeingAManMakesItsHoldersForgetIt) {
  Tcs_Man& m = *men.GetMan(men.AddMan(31));
  w.role.PendingAttack.Target = &m;
  w.role.SteedTarget.Target = &m;
  w.role.PendingTarget.Target = &w.role;  // another target stays
  men.RemoveMan(31);
  EXPECT_EQ(w.role.PendingAttack.Target, nullptr);
  EXPECT_EQ(w.role.SteedTarget.Target, nullptr);
  EXPECT_EQ(w.role.PendingTarget.Target, &w.role);
}

TEST_F(ManTableTest, AnNpcGoingAwayStopsTheOwnGeneralAndDropsTheSteedsHeldHit) {
  w.role.CharNo = 41;
  Tcs_Man& own = *men.GetMan(men.AddMan(41));
  Tcs_Man& other = *men.GetMan(men.AddMan(42));
  Tcs_Npc* npc = w.npcs.GetNpc(w.npcs.AddOrUpdateNpc(0, 300, w.role.MapNo, 50, 50, 0, 0));
  ASSERT_NE(npc, nullptr);
  // Both generals start alike, so any difference after the removal comes from whose general it is.
  for (Tcs_Man* m : {&own, &other}) {
    m->General = new Tcs_Suite;
    m->General->Target = npc;
    m->General->Action = 2;
  }
  own.WarSteed = new Tmo_SpecialRide;
  own.WarSteed->PendingHitNpc = npc;
  w.role.PendingAttack.Target = npc;
  w.npcs.RemoveNpc(300);
  // The own general ends its action; another man's general only forgets the target.
  EXPECT_EQ(own.General->Target, nullptr);
  EXPECT_EQ(own.General->Action, 0);
  EXPECT_EQ(other.General->Target, nullptr);
  EXPECT_EQ(other.General->Action, 2);
  EXPECT_EQ(own.WarSteed->PendingHitNpc, nullptr);
  EXPECT_EQ(w.role.PendingAttack.Target, nullptr);
}

TEST_F(ManTableTest, TheOwnManStaysSeeThroughWhileInvisible) {
  w.role.CharNo = 51;
  Tcs_Man& own = *men.GetMan(men.AddMan(51));
  struct Case {
    std::uint8_t state;
    std::uint32_t duration;
    std::uint32_t elapsed;
    std::uint8_t hidden;
  };
  // Hiding holds without a time; sneaking only until its time has run out.
  for (const Case c : {Case{8, 0, 90000, 1}, Case{3, 60000, 59999, 1}, Case{3, 60000, 60000, 0}, Case{5, 5000, 0, 0}}) {
    g_OwnWork.Special.Kind = c.state;
    g_OwnWork.Special.Duration = c.duration;
    // The clock runs on from case to case, so each one restamps its start.
    g_OwnWork.Special.StartTime = GameClock::Now();
    w.clock.Advance(c.elapsed);
    own.IsHidden = 0;
    own.Update();
    // With a duration of 60000, state 3 still hides at 59999 elapsed but no longer at 60000.
    EXPECT_EQ(own.IsHidden, c.hidden) << int(c.state) << " after " << c.elapsed;
  }
  // The work state is global and outlives the fixture, so it is reset for later tests.
  g_OwnWork = TOwnWork{};
}

}  // namespace
}  // namespace qel
