#include <gtest/gtest.h>

#include "render/up_obj.h"
#include "world/corpse.h"
#include "world/world_fixture.h"

namespace qel {
namespace {

class CorpseTest : public ::testing::Test {
 protected:
  // The corpses put into a fresh sort list.
  int Queued() {
    up.BuildSortList(0, 0);
    corpses.QueueDraw();
    return up.SortCount();
  }
  test::WorldScope w;
  Tcs_CorpseManager corpses;
  test::ScopedGlobal<Tcs_CorpseManager> corpsesScope{g_CorpseManager, &corpses};
  CUpObj up{nullptr, nullptr};
  test::ScopedGlobal<CUpObj> upScope{g_UpObj, &up};
};

TEST_F(CorpseTest, ACorpseLiesAMinuteAndForgetsItsSource) {
  Tcs_Man& man = *w.men.GetMan(w.men.AddMan(77));
  man.X = 300;
  man.Y = 400;
  man.LeaveCorpse();
  ASSERT_NE(corpses.At(1), nullptr);
  EXPECT_EQ(corpses.At(1)->X, 300);
  EXPECT_EQ(corpses.At(1)->Source, &man);
  EXPECT_EQ(Queued(), 1);
  EXPECT_EQ(up.SortEntry(0).Kind, CUpObj::kSortGround);
  // The man leaves the map: the corpse stays without him.
  w.men.RemoveMan(77);
  ASSERT_NE(corpses.At(1), nullptr);
  EXPECT_EQ(corpses.At(1)->Source, nullptr);
  w.clock.Advance(60000);
  EXPECT_EQ(Queued(), 1);
  w.clock.Advance(1);
  EXPECT_EQ(Queued(), 0);
  EXPECT_EQ(corpses.At(1), nullptr);
  // The own man leaves none.
  w.role.CharNo = 5;
  w.men.GetMan(w.men.AddMan(5))->LeaveCorpse();
  EXPECT_EQ(corpses.At(1), nullptr);
}

TEST_F(CorpseTest, TheTableWrapsToItsFirstSlot) {
  Tcs_Man& man = *w.men.GetMan(w.men.AddMan(77));
  for (int i = 0; i < Tcs_CorpseManager::kSlots; ++i) {
    man.X = i;
    man.LeaveCorpse();
  }
  EXPECT_EQ(corpses.Count, 300);
  EXPECT_EQ(Queued(), 300);
  // The 301st takes slot 1; slots 2..300 are out of the count until it grows again.
  man.X = 999;
  man.LeaveCorpse();
  EXPECT_EQ(corpses.Count, 1);
  EXPECT_EQ(corpses.At(1)->X, 999);
  EXPECT_EQ(Queued(), 1);
  ASSERT_NE(corpses.At(2), nullptr);
  man.X = 1000;
  man.LeaveCorpse();
  EXPECT_EQ(corpses.Count, 2);
  EXPECT_EQ(corpses.At(2)->X, 1000);
  // Leaving the map frees them all, also those beyond the count.
  corpses.Clear();
  EXPECT_EQ(corpses.Count, 1);
  for (int slot = 1; slot <= Tcs_CorpseManager::kSlots; ++slot) EXPECT_EQ(corpses.At(slot), nullptr) << slot;
}

}  // namespace
}  // namespace qel
