// The practice world's interior work beyond the fields, as a scripted player meets it: each trade's
// chat word leads into its area with a job, a fortification job started by request is worked to
// its result, and a commerce job's traveller is served with the goods bought from the shops.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/practice_interior.h"
#include "support/practice_world.h"

namespace qel::test {
namespace practice_interior_test {
namespace {

namespace in = interior_code;

std::string Wire(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}
std::string Say(const std::string& text) { return Wire({2, 7}) + text; }

class PracticeInteriorTest : public ::testing::Test {
 protected:
  PracticeInteriorTest() {
    world.Join(1);
    world.Receive(1, Wire({7, 4}), 1000);  // the map is loaded
    world.TakeOutbox();
  }
  // The interior messages (code 26) the player received, sub-code first.
  std::vector<std::string> Interior() {
    std::vector<std::string> out;
    for (const auto& [c, m] : world.TakeOutbox())
      if (c == 1 && m.code == 26) out.push_back(m.payload);
    return out;
  }
  std::uint16_t Map() const { return world.FindPlayer(1)->map; }

  PracticeWorld world;
};

// Every trade's word leads into its area with a job of its own trade, and back out.
TEST_F(PracticeInteriorTest, EachTradesWordLeadsIntoItsArea) {
  for (int trade : in::kAreaTrades) {
    SCOPED_TRACE(trade);
    world.Receive(1, Say(std::string(PracticeInterior::kWord) + " " + std::to_string(trade)), 1100);
    EXPECT_EQ(Map(), in::AreaMap(trade));
    const std::vector<std::string> got = Interior();
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got[0].substr(0, 2), Wire({5, trade}));
    ASSERT_NE(world.Interior().Find(1), nullptr);
    EXPECT_EQ(world.Interior().Find(1)->progress.size(), trade == in::kCommerce ? 5u : 10u);
    world.Receive(1, Say(PracticeInterior::kWord), 1200);
    EXPECT_EQ(Map(), 140);
    const std::vector<std::string> left = Interior();  // the job ends with its result
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0][0], 7);
    EXPECT_EQ(world.Interior().Find(1), nullptr);
  }
  world.Receive(1, Say(std::string(PracticeInterior::kWord) + " 7"), 1300);
  EXPECT_EQ(Map(), 140);
}

// A fortification job asked for two sites: material is only noted, a site outside the job is
// refused, and four picks on each site finish the job with its result.
TEST_F(PracticeInteriorTest, AFortificationJobIsWorkedToItsResult) {
  world.Receive(1, Wire({24, 1, 5, 2, 0, 0, 0, 0, 3, 8}), 1100);
  EXPECT_EQ(Map(), in::AreaMap(5));
  const std::vector<std::string> start = Interior();
  ASSERT_GE(start.size(), 2u);
  EXPECT_EQ(start[0], Wire({1, 5, 1, 2, 0}));
  EXPECT_EQ(world.Receive(1, Wire({24, 7}), 1150), "a share of material taken");
  world.Receive(1, Wire({24, 4, 5, 1, 4}), 1200);
  EXPECT_EQ(Interior(), (std::vector<std::string>{Wire({8, 1})}));
  world.Receive(1, Wire({24, 4, 1, 1, 3}), 1200);  // another trade's action
  EXPECT_EQ(Interior(), (std::vector<std::string>{Wire({8, 1})}));
  std::vector<std::string> last;
  for (int site : {3, 8})
    for (int pick = 1; pick <= 4; ++pick) {
      world.Receive(1, Wire({24, 4, 5, 1, site}), 1300);
      last = Interior();
      EXPECT_EQ(last.at(0), Wire({6, site, 25 * pick}));
    }
  EXPECT_EQ(last.back(), Wire({7, 200, 0, 0, 0, 0, 0}));
  EXPECT_EQ(world.Interior().Find(1), nullptr);
}

// Commerce: traveller 1 wants the goods of shops 13, 4 and 3. He is asked, a wrong shop and a
// handing-over too early are refused, the three goods are bought and he is served; a traveller
// outside the job has nothing to buy. The five served end the job.
TEST_F(PracticeInteriorTest, ACommerceTravellerIsServedWithTheGoodsOfHisShops) {
  world.Receive(1, Say(std::string(PracticeInterior::kWord) + " 2"), 1100);
  const auto shop = [](int s) {
    const int index = in::kShopRecord + s;
    return Wire({24, 9, index, 0, 0, 0});
  };
  Interior();
  world.Receive(1, Wire({24, 8, 2}), 1200);
  EXPECT_EQ(Interior(), (std::vector<std::string>{Wire({12, 1})}));
  world.Receive(1, Wire({24, 8, 1}), 1200);
  EXPECT_EQ(Interior(), (std::vector<std::string>{Wire({11, 1})}));
  world.Receive(1, shop(5), 1200);
  EXPECT_EQ(Interior(), (std::vector<std::string>{Wire({14})}));
  world.Receive(1, Wire({24, 10, 1}), 1200);
  EXPECT_EQ(Interior(), (std::vector<std::string>{Wire({16})}));
  for (int s : {13, 4, 3}) {
    world.Receive(1, shop(s), 1300);
    EXPECT_EQ(Interior(), (std::vector<std::string>{Wire({13, s})}));
  }
  world.Receive(1, Wire({24, 10, 1}), 1400);
  EXPECT_EQ(Interior(), (std::vector<std::string>{Wire({15}), Wire({6, 1, 100})}));
  for (int t : {3, 5, 7, 9}) {
    world.Receive(1, Wire({24, 8, t}), 1500);
    for (std::uint8_t s : in::kWants[t - 1]) world.Receive(1, shop(s), 1500);
    world.Receive(1, Wire({24, 10, t}), 1500);
  }
  const std::vector<std::string> end = Interior();
  ASSERT_FALSE(end.empty());
  EXPECT_EQ(end.back(), Wire({7, 0xF4, 1, 0, 0, 0, 0}));  // 500 points
  // The area's people are the NPC table's travellers and shop keepers.
  const std::vector<NpcEntry> npcs = PracticeInterior_Npcs(in::AreaMap(in::kCommerce));
  ASSERT_EQ(npcs.size(), static_cast<std::size_t>(in::kTravellers + in::kShops));
  EXPECT_EQ(npcs.front().record, in::kTravellerRecord + 1);
  EXPECT_EQ(npcs.back().record, in::kShopRecord + in::kShops);
  EXPECT_TRUE(PracticeInterior_Npcs(in::AreaMap(1)).empty());
}

}  // namespace
}  // namespace practice_interior_test
}  // namespace qel::test
