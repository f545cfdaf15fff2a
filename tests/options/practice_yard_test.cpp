// The practice world's porter yard and bookmark charm as a scripted player meets them: "/porter"
// leads onto the farm fields, where the yard keeps the own hoe and hands out a worn one; the hire
// takes its fee and ends by itself; a bookmark stored on the fields is travelled to from the
// village, an empty one is refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/practice_bookmarks.h"
#include "support/practice_porter.h"
#include "support/practice_trade.h"
#include "support/practice_world.h"

namespace qel::test {
namespace practice_yard_test {
namespace {

namespace yard = porter_code;

std::string Wire(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}
std::string Say(const std::string& text) { return Wire({2, 7}) + text; }
// 19/28: the action, the charm and its three bytes, its bag slot, the bookmark.
// The charm as the world gave it, with all its uses.
std::string Bookmark(int action, int n) {
  return Wire({19, 28, action, 0x3D, 0xFE, bookmark_code::kCharmUses, bookmark_code::kCharmUses, 0, 1, n});
}

class PracticeYardTest : public ::testing::Test {
 protected:
  PracticeYardTest() {
    world.Join(1);
    world.Receive(1, Wire({7, 4}), 1000);  // the map is loaded
    world.TakeOutbox();
  }
  // The messages the player received, as code/sub-code and the rest.
  std::vector<std::string> Got() {
    std::vector<std::string> out;
    for (const auto& [c, m] : world.TakeOutbox())
      if (c == 1 && !m.payload.empty()) out.push_back(std::to_string(m.code) + "/" + std::to_string(static_cast<std::uint8_t>(m.payload[0])));
    return out;
  }
  std::uint16_t Map() const { return world.FindPlayer(1)->map; }
  static bool Has(const std::vector<std::string>& got, const std::string& what) {
    return std::find(got.begin(), got.end(), what) != got.end();
  }

  PracticeWorld world;
};

TEST_F(PracticeYardTest, TheFieldsTheHireAndItsEnd) {
  world.Receive(1, Say(PracticePorter::kWord), 1100);
  EXPECT_EQ(Map(), yard::kYardMap);
  world.Receive(1, Wire({7, 4}), 1100);
  const std::vector<std::string> arrived = Got();
  EXPECT_TRUE(Has(arrived, "6/10")) << "the own hoe is kept";
  EXPECT_TRUE(Has(arrived, "6/9")) << "a worn hoe of the yard";
  EXPECT_TRUE(Has(arrived, "6/4")) << "the stamina";
  EXPECT_TRUE(Has(arrived, "50/3")) << "the porter master";
  world.Receive(1, Wire({8, 8, 1}), 1200);
  EXPECT_EQ(world.Porter().Money(1), trade_code::kStartMoney - PracticePorter::kHireFee);
  EXPECT_TRUE(Has(Got(), "9/16"));
  world.Step(1200 + PracticePorter::kHireMs - 1);
  EXPECT_FALSE(Has(Got(), "9/15"));
  world.Step(1200 + PracticePorter::kHireMs);
  EXPECT_TRUE(Has(Got(), "9/15")) << "the hire is over";
  world.Receive(1, Say(PracticePorter::kWord), 1300);
  EXPECT_EQ(Map(), 140);
  EXPECT_TRUE(Has(Got(), "6/9")) << "the own hoe given back";
  // A shop request away from the fields is not the yard's.
  EXPECT_EQ(world.Receive(1, Wire({14, 7, 119, 0, 0, 0, 0x91, 0x65, 1, 0}), 1400), "");
}

// A hired porter outlives the player's link: "/drop" ends it, the worker is kept for the account,
// and the account's next login is led back to the yard, where the porter is set again before the
// stamina (the client resumes the work on the stamina) and the job yields once started anew. A
// porter never hired is not kept.
TEST(PracticeYardHandOver, TheAccountsNextLoginTakesUpItsHiredPorter) {
  PracticeWorld world;
  constexpr std::uint32_t kAccount = 12;
  const auto codes = [&](int client) {
    std::vector<std::string> out;
    for (const auto& [c, m] : world.TakeOutbox())
      if (c == client && !m.payload.empty())
        out.push_back(std::to_string(m.code) + "/" + std::to_string(static_cast<std::uint8_t>(m.payload[0])));
    return out;
  };
  world.Join(1, nullptr, kAccount);
  world.Receive(1, Wire({7, 4}), 1000);
  world.Receive(1, Say(PracticePorter::kWord), 1100);
  world.Receive(1, Wire({7, 4}), 1100);
  world.Receive(1, Wire({8, 8, 1}), 1200);
  world.Receive(1, Wire({8, 1, 1, 0, 0, yard::kGivenHoeDurability}), 1300);
  world.Receive(1, Say(PracticePorter::kDropWord), 1400);
  EXPECT_EQ(world.TakeDrops(), std::vector<int>{1});
  world.Leave(1);
  EXPECT_TRUE(world.Porter().Keeps(kAccount));
  world.Step(1400 + 10 * PracticePorter::kYieldMs);
  codes(1);

  world.Join(2, nullptr, kAccount);
  world.Receive(2, Wire({7, 4}), 50000);
  EXPECT_EQ(world.FindPlayer(2)->map, yard::kYardMap);
  EXPECT_FALSE(world.Porter().Keeps(kAccount));
  std::vector<std::string> got = codes(2);
  const auto at = [&](const char* what) { return std::find(got.begin(), got.end(), what) - got.begin(); };
  ASSERT_LT(at("9/16"), static_cast<long>(got.size())) << "the porter is set again";
  EXPECT_LT(at("6/10"), at("9/16")) << "the own hoe is kept first";
  EXPECT_LT(at("9/16"), std::find(got.begin() + at("9/16"), got.end(), "6/4") - got.begin()) << "then the stamina";
  world.Receive(2, Wire({7, 4}), 50000);
  world.Receive(2, Wire({8, 1, 1, 0, 0, yard::kGivenHoeDurability}), 50100);
  world.Step(50100 + PracticePorter::kYieldMs);
  got = codes(2);
  EXPECT_NE(std::find(got.begin(), got.end(), "9/1"), got.end()) << "the resumed job yields";
  EXPECT_EQ(world.Porter().TallyOf(2).hires, 1) << "the hire taken up, not bought again";

  // Without a hire nothing is kept: the next login starts in the village.
  world.Join(3, nullptr, 13);
  world.Receive(3, Wire({7, 4}), 60000);
  world.Receive(3, Say(PracticePorter::kWord), 60100);
  world.Leave(3);
  EXPECT_FALSE(world.Porter().Keeps(13));
  world.Join(4, nullptr, 13);
  world.Receive(4, Wire({7, 4}), 60200);
  EXPECT_NE(world.FindPlayer(4)->map, yard::kYardMap);
}

TEST_F(PracticeYardTest, ABookmarkStoredOnTheFieldsIsTravelledTo) {
  world.Receive(1, Say(PracticePorter::kWord), 1100);
  const PracticeWorld::Point at = world.FindPlayer(1)->at;
  world.Receive(1, Bookmark(1, 2), 1200);
  EXPECT_EQ(world.Bookmarks().Find(1, 2).map, yard::kYardMap);
  const std::vector<std::string> stored = Got();
  EXPECT_TRUE(Has(stored, "20/35"));
  world.Receive(1, Say(PracticePorter::kWord), 1300);
  EXPECT_EQ(Map(), 140);
  Got();
  EXPECT_EQ(world.Receive(1, Bookmark(2, 1), 1400), "bookmark 1 is empty");
  EXPECT_EQ(Map(), 140);
  EXPECT_EQ(world.Receive(1, Bookmark(2, 2), 1500), "travelled to bookmark 2");
  EXPECT_EQ(Map(), yard::kYardMap);
  EXPECT_EQ(world.FindPlayer(1)->at, at);
  // The travel took one of the charm's uses (6/25: the charm's first byte one less), the charm
  // stays, and the whole-bag list shows it with one less.
  const std::vector<std::string> travelled = Got();
  EXPECT_TRUE(Has(travelled, "6/25"));
  EXPECT_FALSE(Has(travelled, "6/10"));
  EXPECT_EQ(world.Bags().Pieces(1, bookmark_code::kCharm), 1);
  const std::string charm{static_cast<char>(0x3D), static_cast<char>(0xFE), static_cast<char>(bookmark_code::kCharmUses - 1),
                          static_cast<char>(bookmark_code::kCharmUses), 0};
  EXPECT_NE(world.Bags().BagList(1).find(charm), std::string::npos);
  EXPECT_EQ(world.Receive(1, Bookmark(1, 4), 1600), "bookmark 4 is none of the three");
}

}  // namespace
}  // namespace practice_yard_test
}  // namespace qel::test
