// The practice world's militias as two players meet them: the first claims the right to found
// (the villagers back him), founds a militia and invites the second, who joins; a member leaves,
// the head may not. What is set stays with the characters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "nation/function_form.h"
#include "nation/prop_page.h"
#include "support/headless_ui.h"
#include "support/practice_world.h"
#include "support/scoped_global.h"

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

// The leader "/militia" makes recruits for the practice militia as a founder does for his own: the
// invited player is asked with its name and joins it; a militia founded later takes another number.
TEST(PracticeMilitiaTest, ThePracticeMilitiasLeaderInvitesAPlayer) {
  PracticeWorld world;
  world.Join(1);
  world.Join(2);
  for (int c : {1, 2}) world.Receive(c, Wire({7, 4}), 1000);
  world.Receive(1, Wire({2, 7}) + "/militia", 1100);
  world.TakeOutbox();
  const std::uint32_t first = PracticeWorld::PlayerNumber(1), second = PracticeWorld::PlayerNumber(2);
  EXPECT_EQ(world.Militia().MembershipOf(first).militia, city_office::kMilitia);
  EXPECT_EQ(world.Militia().MembershipOf(first).rank, 1);

  world.Receive(1, Wire({11, 7}) + Long(second), 1200);
  const std::vector<std::string> asked = MilitiaMessages(world, 2);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].substr(0, 1), Wire({15}));
  EXPECT_EQ(asked[0].substr(6), city_office::kMilitiaName);
  world.Receive(2, Wire({11, 8}) + asked[0].substr(1, 4) + Wire({1}), 1300);
  EXPECT_EQ(world.Militia().MembershipOf(second).militia, city_office::kMilitia);
  EXPECT_EQ(world.Militia().MembersOf(city_office::kMilitia), (std::vector<std::uint32_t>{first, second}));

  world.Join(3);
  world.Receive(3, Wire({7, 4}), 1400);
  world.Receive(3, Wire({11, 1}), 1500);
  world.Receive(3, Wire({11, 4, 3}) + "Red" + Wire({2}) + "ab", 1600);
  EXPECT_EQ(world.Militia().MembershipOf(PracticeWorld::PlayerNumber(3)).militia, PracticeMilitia::kFirstFounded);
  EXPECT_NE(PracticeMilitia::kFirstFounded, city_office::kMilitia);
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

// The leader's militia and castle pages are answered; the finances carry the fodder the upgrades
// need; the heir is chosen from the officers; the lent equipment and the training hall are told.
TEST(PracticeMilitiaTest, TheMilitiaPagesHeirAndArmouryAnswer) {
  PracticeWorld world;
  world.Join(1);
  world.Receive(1, Wire({7, 4}), 1000);
  world.Receive(1, Wire({2, 7}) + "/militia", 1100);
  world.TakeOutbox();
  std::vector<std::string> pages;
  for (int page = 1; page <= 4; ++page) {
    world.Receive(1, Wire({34, page}), 1200);
    for (const auto& [c, m] : world.TakeOutbox())
      if (m.code == 36) pages.push_back(m.payload);
  }
  ASSERT_EQ(pages.size(), 4u);
  for (int page = 1; page <= 4; ++page) EXPECT_EQ(pages[static_cast<std::size_t>(page - 1)][0], page);
  // The finances reach the function menu's fodder through the militia page.
  HeadlessUi ui;
  Ti_FunctionForm menu;
  ScopedGlobal<Ti_FunctionForm> menuScope{g_FunctionForm, &menu};
  Ti_MilitiaPropPage page;
  page.LoadPart(pages[2].substr(1), 2);
  EXPECT_EQ(menu.Fodder, militia_page::kFodder);
  EXPECT_EQ(menu.TreasuryFunds, world.CityOffice().Treasury());

  world.Receive(1, Wire({11, 50, 1}), 1300);
  EXPECT_EQ(MilitiaMessages(world, 1), std::vector<std::string>{Wire({60, 1}) + Long(militia_page::kRations)});
  world.Receive(1, Wire({11, 22}), 1400);
  std::vector<std::string> heir = MilitiaMessages(world, 1);
  ASSERT_EQ(heir.size(), 1u);
  ASSERT_GT(heir[0].size(), 2u);
  const std::string first = heir[0].substr(2, heir[0].find(',') - 2);
  world.Receive(1, Wire({11, 23, static_cast<int>(first.size())}) + first, 1500);
  EXPECT_EQ(MilitiaMessages(world, 1), std::vector<std::string>{Wire({28})});
  EXPECT_EQ(world.MilitiaPage().Heir(), first);

  world.Receive(1, Wire({2, 7}) + "/lent", 1600);
  const std::vector<std::string> lent = MilitiaMessages(world, 1);
  ASSERT_EQ(lent.size(), 1u);
  EXPECT_EQ(lent[0].substr(0, 3), Wire({37, 3, 0}));
  world.Receive(1, Wire({2, 7}) + "/hall", 1700);
  world.Receive(1, Wire({2, 7}) + "/hall", 1800);
  EXPECT_EQ(MilitiaMessages(world, 1), std::vector<std::string>{Wire({77, 1})});
}

}  // namespace
}  // namespace qel::test
