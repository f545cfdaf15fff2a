// The automatic supply as the own-status handlers call it: each gauge uses the first due item of
// its three slots that the bag holds, at most once in 500 ms, and one gauge never holds another back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/game_clock.h"
#include "items/auto_item_form.h"
#include "panels/bag_fixture.h"

namespace qel::auto_supply {
namespace {

class AutoSupply : public ::testing::Test {
 protected:
  void SetUp() override {
    Set(AutoSupplySettings::kOffset, 1);
    w.ui.clock.Set(10000);
    AutoSupplyRetry = false;
  }
  void TearDown() override { AutoSupplyRetry = false; }
  void Set(std::size_t offset, std::uint8_t v) { w.sets.SetByte(offset, v); }
  void Slot(int n, std::uint16_t id, std::uint8_t threshold) {
    const std::size_t at = AutoSupplySettings::kItemIds + 2 * static_cast<std::size_t>(n - 1);
    Set(at, static_cast<std::uint8_t>(id & 0xFF));
    Set(at + 1, static_cast<std::uint8_t>(id >> 8));
    if (n <= 9) Set(AutoSupplySettings::kThresholds + static_cast<std::size_t>(n - 1), threshold);
  }
  // The item ids of the uses sent since the last call.
  std::vector<int> Used() {
    std::vector<int> ids;
    for (const std::string& m : w.link.Take())
      if (m.size() >= 4 && m[0] == 19 && m[1] == 1)
        ids.push_back(static_cast<unsigned char>(m[2]) | static_cast<unsigned char>(m[3]) << 8);
    return ids;
  }

  test::BagWorld w;
  RAV_AutoItemForm form;
  test::ScopedGlobal<RAV_AutoItemForm> formGuard{g_AutoItemForm, &form};
};

TEST_F(AutoSupply, ThresholdGuardAndTheNextSlotOnlyWhenTheFirstIsGone) {
  w.Fill({{31001, 0, 5, 5, 9, 2}, {31002, 0, 5, 5, 9, 2}});
  Slot(1, 31001, 3);  // 30 %
  Slot(2, 31002, 3);
  EXPECT_TRUE(form.TryAutoUse(301, 1000, 1));  // carried, not due
  EXPECT_EQ(Used(), std::vector<int>{});
  EXPECT_TRUE(form.TryAutoUse(300, 1000, 1));
  EXPECT_EQ(Used(), std::vector<int>{31001});
  w.ui.clock.Set(10500);
  form.TryAutoUse(200, 1000, 1);
  EXPECT_EQ(Used(), std::vector<int>{});
  w.ui.clock.Set(10501);
  form.TryAutoUse(200, 1000, 1);
  EXPECT_EQ(Used(), std::vector<int>{31001});
  w.role.Bag[0].Hi = 0;  // the first medicine is used up
  w.role.Bag[0].Lo = 0;
  w.role.Bag[0].Count = 0;
  w.ui.clock.Set(11100);
  form.TryAutoUse(200, 1000, 1);
  EXPECT_EQ(Used(), std::vector<int>{31002});
}

TEST_F(AutoSupply, UnchosenThresholdIsHalf) {
  w.Fill({{31001, 0, 5, 5, 9, 2}});
  Slot(1, 31001, 0);
  form.TryAutoUse(501, 1000, 1);
  EXPECT_EQ(Used(), std::vector<int>{});
  form.TryAutoUse(500, 1000, 1);
  EXPECT_EQ(Used(), std::vector<int>{31001});
}

TEST_F(AutoSupply, EachGaugeUsesItsOwnSlotsAndStamp) {
  w.Fill({{31001, 0, 5, 5, 9, 2}, {31003, 0, 5, 5, 9, 2}, {31004, 0, 5, 5, 9, 2}});
  Slot(1, 31001, 5);
  Slot(4, 31003, 5);
  Slot(7, 31004, 5);
  form.TryAutoUse(10, 1000, 1);
  EXPECT_FALSE(form.TryAutoUse(10, 1000, 2));  // magic and stamina answer false, used or not
  form.TryAutoUse(10, 1000, 3);
  EXPECT_EQ(Used(), (std::vector<int>{31001, 31003, 31004}));
}

TEST_F(AutoSupply, NothingWhenSwitchedOffDeadOrNotCarried) {
  w.Fill({{31001, 0, 5, 5, 9, 2}});
  Slot(1, 31001, 8);
  Slot(2, 31009, 8);  // not in the bag
  Set(AutoSupplySettings::kOffset, 0);
  EXPECT_FALSE(form.TryAutoUse(1, 1000, 1));
  Set(AutoSupplySettings::kOffset, 1);
  w.role.State = 16;
  EXPECT_FALSE(form.TryAutoUse(1, 1000, 1));
  w.role.State = 0;
  w.role.Bag[0].Lo = 0;
  w.role.Bag[0].Count = 0;
  EXPECT_FALSE(form.TryAutoUse(1, 1000, 1));
  EXPECT_EQ(Used(), std::vector<int>{});
}

TEST_F(AutoSupply, HeldBackEffectSupplyIsRetriedEachFrameUntilTheGuardHasPassed) {
  w.Fill({{65190, 0, 5, 5, 9, 2}, {65193, 0, 5, 5, 9, 2}});
  Slot(10, 65190, 0);
  Slot(11, 65193, 0);
  w.role.TimedEffects[6].Active = 1;  // attack power still on: nothing for kind 6
  form.SupplyEffect(6);
  EXPECT_EQ(Used(), std::vector<int>{});
  form.SupplyEffect(5);
  EXPECT_EQ(Used(), std::vector<int>{65190});
  w.role.TimedEffects[6].Active = 0;
  w.ui.clock.Set(10200);
  form.SupplyEffect(6);  // 200 ms after the last: held back
  EXPECT_TRUE(AutoSupplyRetry);
  w.role.TimedEffects[5].Active = 1;  // the hit-point effect took hold meanwhile
  form.Update(w.ui.handler);
  EXPECT_EQ(Used(), std::vector<int>{});
  w.ui.clock.Set(10501);
  form.Update(w.ui.handler);
  EXPECT_EQ(Used(), std::vector<int>{65193});
  EXPECT_FALSE(AutoSupplyRetry);
  form.Update(w.ui.handler);
  EXPECT_EQ(Used(), std::vector<int>{});
}

}  // namespace
}  // namespace qel::auto_supply
