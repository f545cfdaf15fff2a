// The practice world's militias as two players meet them: the first claims the right to found
// (the villagers back him), founds a militia and invites the second, who joins; a member leaves,
// the head may not. What is set stays with the characters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/practice_world.h"

namespace qel::test {
namespace {

std::string Wire(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}
std::string Long(std::uint32_t v) { return Wire({int(v & 0xFF), int(v >> 8 & 0xFF), int(v >> 16 & 0xFF), int(v >> 24)}); }

// The militia messages (code 12) a client received, sub-code first.
std::vector<std::string> MilitiaMessages(PracticeWorld& world, int client) {
  std::vector<std::string> out;
  for (const auto& [c, m] : world.TakeOutbox())
    if (c == client && m.code == 12) out.push_back(m.payload);
  return out;
}

TEST(PracticeMilitiaTest, FoundInviteJoinAndLeave) {
  PracticeWorld world;
  world.Join(1);
  world.Join(2);
  for (int c : {1, 2}) world.Receive(c, Wire({7, 4}), 1000);  // the maps are loaded
  world.TakeOutbox();
  const std::uint32_t first = PracticeWorld::PlayerNumber(1), second = PracticeWorld::PlayerNumber(2);

  // Founding without the right is refused for too few supporters.
  world.Receive(1, Wire({11, 4, 3}) + "Red" + Wire({2}) + "ab", 1100);
  EXPECT_EQ(MilitiaMessages(world, 1), std::vector<std::string>{Wire({10, 1})});

  world.Receive(1, Wire({11, 1}), 1200);
  const std::vector<std::string> claimed = MilitiaMessages(world, 1);
  ASSERT_GE(claimed.size(), 3u);
  EXPECT_EQ(claimed[0], Wire({1}));
  EXPECT_EQ(claimed[1][0], 5);  // a villager backs him
  world.Receive(1, Wire({11, 4, 3}) + "Red" + Wire({2}) + "ab", 1300);
  const std::vector<std::string> founded = MilitiaMessages(world, 1);
  ASSERT_EQ(founded.size(), 1u);
  EXPECT_EQ(founded[0], Wire({9, 3}) + "Red");
  const PracticeMilitia::Membership head = world.Militia().MembershipOf(first);
  EXPECT_EQ(head.militia, PracticeMilitia::kFirstFounded);
  EXPECT_EQ(head.rank, 1);
  // A second militia may not take the name.
  world.Receive(2, Wire({11, 1}), 1400);
  world.TakeOutbox();
  world.Receive(2, Wire({11, 4, 3}) + "Red" + Wire({2}) + "cd", 1500);
  EXPECT_EQ(MilitiaMessages(world, 2), std::vector<std::string>{Wire({10, 3})});
  world.Receive(2, Wire({11, 20}), 1550);  // gives the founding up again
  EXPECT_EQ(MilitiaMessages(world, 2), std::vector<std::string>{Wire({25})});

  // The invitation goes to the second player, whose answer makes him a member.
  world.Receive(1, Wire({11, 7}) + Long(second), 1600);
  std::vector<std::string> asked = MilitiaMessages(world, 2);
  ASSERT_EQ(asked.size(), 1u);
  ASSERT_EQ(asked[0].substr(0, 1), Wire({15}));
  EXPECT_EQ(asked[0].substr(6), "Red");
  const std::string request = asked[0].substr(1, 4);
  world.Receive(2, Wire({11, 8}) + request + Wire({1}), 1700);
  const auto out = world.TakeOutbox();
  bool joined = false, told = false;
  for (const auto& [c, m] : out) {
    joined = joined || (c == 2 && m.code == 12 && m.payload == Wire({11, 3}) + "Red");
    told = told || (c == 1 && m.code == 12 && m.payload == Wire({16}) + Long(second) + Wire({1}));
  }
  EXPECT_TRUE(joined);
  EXPECT_TRUE(told);
  EXPECT_EQ(world.Militia().MembershipOf(second).militia, head.militia);
  EXPECT_EQ(world.Militia().MembersOf(head.militia), (std::vector<std::uint32_t>{first, second}));
  // The same request is not answered twice.
  EXPECT_EQ(world.Receive(2, Wire({11, 8}) + request + Wire({1}), 1750), "answer to no invitation");

  // The status query names the militia.
  world.Receive(2, Wire({11, 21}), 1800);
  EXPECT_EQ(MilitiaMessages(world, 2), std::vector<std::string>{Wire({26, 3, 0}) + "Red"});
  // The head stays; the member leaves and the head hears of it.
  world.Receive(1, Wire({11, 5}), 1900);
  EXPECT_EQ(MilitiaMessages(world, 1), std::vector<std::string>{Wire({14, 2})});
  world.Receive(2, Wire({11, 5}), 2000);
  EXPECT_EQ(world.Militia().MembershipOf(second).militia, 0);
  EXPECT_EQ(world.Militia().MembershipOf(first).militia, head.militia);
}

// The practice city's wanted list: the leader of the practice militia posts a player once he holds
// Jinyang, within the funds; another player reads the list.
TEST(PracticeMilitiaTest, TheHeldCityPostsAWantedPlayer) {
  PracticeWorld world;
  world.Join(1);
  world.Join(2);
  for (int c : {1, 2}) world.Receive(c, Wire({7, 4}), 1000);
  const auto say = [&](const std::string& word) { world.Receive(1, Wire({2, 7}) + word, 1100); };
  const std::string post = Wire({11, 69, 1, 3}) + "Rat" + Long(20000);
  say("/militia");
  world.TakeOutbox();
  world.Receive(1, post, 1200);
  EXPECT_EQ(MilitiaMessages(world, 1), std::vector<std::string>{Wire({84, 1, 4})});  // no city
  say("/hold");
  world.TakeOutbox();
  world.Receive(1, post, 1300);
  const std::vector<std::string> posted = MilitiaMessages(world, 1);
  ASSERT_EQ(posted.size(), 2u);
  EXPECT_EQ(posted[0], Wire({84, 1, 1}));
  EXPECT_EQ(posted[1], Wire({84, 2, 25, 0, 3}) + "Rat" + Long(20000));
  world.Receive(1, post, 1400);
  EXPECT_EQ(MilitiaMessages(world, 1), std::vector<std::string>{Wire({84, 1, 5})});  // once a run
  world.Receive(2, Wire({11, 69, 2}), 1500);
  EXPECT_EQ(MilitiaMessages(world, 2), std::vector<std::string>{Wire({84, 3, 1, 25, 0, 3}) + "Rat" + Long(20000)});
  EXPECT_EQ(world.CityOffice().Wanted().size(), 1u);
}

}  // namespace
}  // namespace qel::test
