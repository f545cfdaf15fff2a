// Fires and tactic blocks: a big fire's phases on the clock, the slots of the two fire sets, and
// the stratagem answers that place and remove fires and blocks.
#include <gtest/gtest.h>

#include <string>

#include "support/fake_clock.h"
#include "support/scoped_global.h"
#include "war/war_ctrl.h"
#include "war/war_fires.h"
#include "war/war_tactic_blocks.h"
#include "war/war_unit.h"

namespace qel {
namespace {

using F = Tcs_Fire;

TEST(WarFiresTest, ABigFireBurnsThroughItsPhasesOnTheClock) {
  test::FakeClock clock(5000);
  Tcs_FireManager fires;
  fires.AddFire(3, 640, 480, 1);
  const Tcs_Fire& fire = *fires.Fire(3);
  EXPECT_EQ(fire.StartTime, 5000u);
  struct Phase {
    std::uint32_t e;
    std::uint8_t first, second;
    int light;
  } phases[] = {
      {0, F::kGround, F::kFlame, 6},       {60000, F::kGround, F::kFlame, 6},  // the boundary is the earlier phase's
      {60001, F::kFlame, 0, 6},            {120000, F::kFlame, 0, 6},
      {120001, F::kSmoke2, F::kFlame, 6},  {180001, F::kSmoke, F::kFlame, 6},
      {270001, F::kGround, F::kSmoke, 5},  {300001, F::kGround, F::kSmoke2, 4},
      {330001, F::kGround, 0, 3},          {9000000, F::kGround, 0, 3},
  };
  for (const Phase& p : phases) {
    clock.Set(5000 + p.e);
    const F::Look look = F::LookAt(fire.Kind, GameClock::Since(fire.StartTime));
    EXPECT_EQ(look.first, p.first) << p.e;
    EXPECT_EQ(look.second, p.second) << p.e;
    EXPECT_EQ(look.light, p.light) << p.e;
  }
  // The short fire and the single-layer kinds; an unknown kind draws nothing.
  EXPECT_EQ(F::LookAt(4, 280000).first, F::kFlame);
  EXPECT_EQ(F::LookAt(4, 280001).first, F::kGround);
  EXPECT_EQ(F::LookAt(2, 999999).first, F::kFlame);
  EXPECT_EQ(F::LookAt(3, 0).light, 4);
  EXPECT_EQ(F::LookAt(5, 0).first, 0);
}

TEST(WarFiresTest, SlotsAreReusedAndTheLastOneCut) {
  test::FakeClock clock;
  Tcs_FireManager fires;
  fires.AddFire(1, 10, 10, 1);
  fires.AddFire(2, 20, 20, 1);
  fires.AddFire(3, 30, 30, 1);
  EXPECT_EQ(fires.SlotCount(), 4u);
  fires.RemoveFire(3);  // the last slot: the array shrinks
  EXPECT_EQ(fires.SlotCount(), 3u);
  fires.RemoveFire(1);  // an inner slot: kept for the next fire
  EXPECT_EQ(fires.SlotCount(), 3u);
  fires.AddFire(9, 90, 90, 4);
  EXPECT_EQ(fires.SlotCount(), 3u);
  EXPECT_EQ(fires.Fire(9)->X, 90);
  fires.RemoveFire(7);  // never added: nothing
  fires.RemoveFire(-1);
  fires.RemoveFire(100000);
  EXPECT_EQ(fires.FireCount(), 2);
  // Adding an id again restarts that fire in place; moving looks only in the sorted set.
  clock.Advance(500);
  fires.AddFire(2, 25, 25, 2);
  EXPECT_EQ(fires.Fire(2)->Kind, 2);
  EXPECT_EQ(fires.Fire(2)->StartTime, GameClock::Now());
  fires.AddTopFire(5, 50, 50, 1);
  fires.MoveFire(5, 60, 60);
  EXPECT_EQ(fires.TopFire(5)->X, 50);
  fires.MoveFire(2, 70, 70);
  EXPECT_EQ(fires.Fire(2)->X, 70);
}

TEST(WarFiresTest, StratagemAnswersPlaceAndRemoveFiresAndBlocks) {
  test::FakeClock clock;
  Tcs_WarCtrl ctrl;
  // Group 4, sub 3, fire answer, selector 3: the same id in the sorted and the top set, then an
  // entry of an unknown fire kind (refused) and a cut-off entry.
  ctrl.HandleWarMessage(std::string("\x04\x03\x01\x03"
                                    "\x00\x01\x07\x00\x40\x01\x80\x00"
                                    "\x01\x04\x07\x00\x50\x01\x90\x00"
                                    "\x00\x09\x08\x00\x10\x00\x10\x00"
                                    "\x00\x01\x09\x00\x10",
                                    33));
  ASSERT_NE(ctrl.Fires->Fire(7), nullptr);
  EXPECT_EQ(ctrl.Fires->Fire(7)->X, 0x140);
  ASSERT_NE(ctrl.Fires->TopFire(7), nullptr);
  EXPECT_EQ(ctrl.Fires->TopFire(7)->Kind, 4);
  EXPECT_EQ(ctrl.Fires->Fire(8), nullptr);
  EXPECT_EQ(ctrl.Fires->Fire(9), nullptr);
  // Selector 5 puts the id out in both sets.
  ctrl.HandleWarMessage(std::string("\x04\x03\x01\x05\x07\x00", 6));
  EXPECT_EQ(ctrl.Fires->FireCount(), 0);
  // Tactic blocks: laid (id, kind, three values not used, x, y), laid again, lifted.
  const std::string block12("\x04\x03\x09\x01\x02\x00\x0C\x00\x00\x00\x00\x00\x00\x20\x00\x30\x00", 17);
  ctrl.HandleWarMessage(block12);
  ASSERT_NE(ctrl.Blocks->Block(2), nullptr);
  EXPECT_EQ(ctrl.Blocks->Block(2)->DrawMode, 3);
  EXPECT_EQ(ctrl.Blocks->Block(2)->OffsetPoints.size(), 4u);
  ctrl.HandleWarMessage(std::string("\x04\x03\x09\x01\x02\x00\x05\x00\x00\x00\x00\x00\x00\x40\x00\x30\x00", 17));
  EXPECT_EQ(ctrl.Blocks->SlotCount(), 1u);  // the same block, now of a kind that draws nothing
  EXPECT_EQ(ctrl.Blocks->Block(2)->Kind, 5);
  EXPECT_EQ(ctrl.Blocks->Block(2)->X, 0x40);
  ctrl.HandleWarMessage(std::string("\x04\x03\x09\x02\x02\x00", 6));
  EXPECT_EQ(ctrl.Blocks->Block(2), nullptr);
  EXPECT_EQ(ctrl.Blocks->SlotCount(), 0u);
  ctrl.HandleWarMessage(std::string("\x04\x03\x09\x02\xFF\xFF", 6));  // no such block: nothing
}

// A unit carrying a fire keeps it at its place on every move tick, also when it does not step.
TEST(WarFiresTest, ACarriedFireStaysWithItsUnitOnEveryMoveTick) {
  test::FakeClock clock{10000};
  Tcs_WarCtrl ctrl;
  test::ScopedGlobal<Tcs_WarCtrl> ctrlScope{g_WarCtrl, &ctrl};
  ctrl.HandleWarMessage(std::string("\x04\x03\x01\x03\x00\x01\x07\x00\x40\x01\x80\x00", 12));  // fire 7
  ASSERT_NE(ctrl.Fires->Fire(7), nullptr);
  Tcs_WarUnit unit;
  unit.X = unit.DestX = 500;
  unit.Y = unit.DestY = 600;
  unit.Speed = 8;
  unit.FireId = 7;
  unit.SetAction(1);  // moving, but already at its destination
  clock.Advance(1000);
  unit.Update();
  EXPECT_EQ(ctrl.Fires->Fire(7)->X, 500);
  EXPECT_EQ(ctrl.Fires->Fire(7)->Y, 600);
}

TEST(WarFiresTest, TacticBlockSlotsAreReused) {
  test::FakeClock clock;
  Tcs_TactBlkMngr blocks;
  blocks.AddBlock(0, 2, 10, 10);
  blocks.AddBlock(1, 6, 20, 20);
  blocks.AddBlock(2, 12, 30, 30);
  blocks.RemoveBlock(1);
  EXPECT_EQ(blocks.SlotCount(), 3u);
  blocks.AddBlock(5, 2, 50, 50);  // takes the freed inner slot
  EXPECT_EQ(blocks.SlotCount(), 3u);
  EXPECT_EQ(blocks.Block(5)->SpriteCode, 55027);
  EXPECT_EQ(blocks.Block(0)->DrawMode, 2);
  blocks.RemoveBlock(2);
  EXPECT_EQ(blocks.SlotCount(), 2u);
}

}  // namespace
}  // namespace qel
