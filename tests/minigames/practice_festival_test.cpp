// The practice world's festival and wedding hall: "/festival" leads onto the contest's map with
// the recipe and the minutes left; a pot holding the whole recipe is served to a success (the third
// brings the results), a short or spoiled one fails, and each serving brings the next recipe.
// "/ceremony" leads two players into the hall, where the first two are wed before both.
#include <gtest/gtest.h>

#include "common/byte_io.h"
#include "support/practice_ceremony.h"
#include "support/practice_festival.h"
#include "support/practice_world.h"

namespace qel {
namespace {

using test::PracticeFestival;
using test::PracticeWorld;
namespace fc = test::festival_code;

std::string FestivalChat(const char* word) { return std::string("\x02\x07") + word; }

std::string FestivalCooking(std::initializer_list<int> bytes) {
  std::string s{'\x67', '\x01'};
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

class PracticeFestivalTest : public ::testing::Test {
 protected:
  PracticeFestivalTest() {
    for (int client : {1, 2}) {
      world.Join(client);
      world.Receive(client, std::string("\x07\x04", 2), 1000);
    }
    world.TakeOutbox();
  }
  // The contest's messages (code 103, group 1) to a player since the last call, as sub-codes and
  // fields.
  std::vector<std::string> Contest(int client = 1) {
    std::vector<std::string> out;
    for (auto& [to, m] : world.TakeOutbox())
      if (to == client && m.code == 103 && m.payload.size() >= 2 && m.payload[0] == 1) out.push_back(m.payload.substr(1));
    return out;
  }
  // A pot begun with ingredient g: its number from the answer.
  std::uint16_t NewPot(int g) {
    world.Receive(1, FestivalCooking({2, 1, g}), 3000);
    const auto answers = Contest();
    EXPECT_EQ(answers.size(), 1u);
    if (answers.size() != 1 || answers[0].size() != 3 || answers[0][0] != 3) return 0;
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(answers[0][1]) | static_cast<std::uint8_t>(answers[0][2]) << 8);
  }
  PracticeWorld world;
};

TEST_F(PracticeFestivalTest, ServedPotsSucceedWithTheWholeRecipeAndBringTheNextOne) {
  world.Receive(1, FestivalChat(PracticeFestival::kWord), 2000);
  EXPECT_EQ(world.FindPlayer(1)->map, fc::kFirstMap);
  const std::vector<std::string> start = Contest();
  ASSERT_EQ(start.size(), 2u);
  EXPECT_EQ(start[0], std::string("\x01\x04\x01\x02\x03\x05", 6));  // the recipe
  EXPECT_EQ(start[1], std::string("\x08\x1E", 2));                  // 30 minutes
  const std::uint32_t own = PracticeWorld::PlayerNumber(1);
  const auto result = [&](int code) {
    ByteWriter w;
    w.U8(6), w.U32(own), w.U8(static_cast<std::uint8_t>(code)), w.U16(1);
    return w.TakeString();
  };
  struct Dish {
    std::vector<int> ingredients;
    int serve;  // 4 served, 5 spoiled
    int code;   // the result told
  };
  // The recipes in turn: {1,2,3,5}, {2,4,6}, {1,3,4,6}, {5,6}, {1,2,3,5}.
  const Dish dishes[] = {{{1, 2, 3, 5}, 4, 1}, {{2, 4}, 4, 2}, {{1, 3, 4, 6}, 5, 2}, {{5, 6}, 4, 1}, {{1, 2, 3, 5}, 4, 1}};
  int successes = 0;
  for (const Dish& d : dishes) {
    const std::uint16_t pot = NewPot(d.ingredients[0]);
    ASSERT_NE(pot, 0);
    for (std::size_t i = 1; i < d.ingredients.size(); ++i) world.Receive(1, FestivalCooking({2, 2, pot & 0xFF, pot >> 8, d.ingredients[i]}), 3000);
    world.Receive(1, FestivalCooking({3, pot & 0xFF, pot >> 8}), 3000);
    EXPECT_EQ(Contest(), std::vector<std::string>{"\x05" + result(0).substr(1, 4)});
    world.Receive(1, FestivalCooking({d.serve, pot & 0xFF, pot >> 8}), 3000);
    const std::vector<std::string> told = Contest();
    successes += d.code == 1;
    ASSERT_EQ(told.size(), successes == 3 && d.code == 1 ? 3u : 2u);
    EXPECT_EQ(told[0], result(d.code));
    if (told.size() == 3) {
      EXPECT_EQ(told[1][0], 7);  // the results after the third success
    }
    EXPECT_EQ(told.back()[0], 1);                    // the next recipe
  }
  EXPECT_EQ(world.Festival().SuccessesOf(1), 3);
  // A minute on, the minutes left; the word again leads back to the village.
  world.Step(63000);
  EXPECT_EQ(Contest(), std::vector<std::string>{std::string("\x08\x1D", 2)});
  world.Receive(1, FestivalChat(PracticeFestival::kWord), 64000);
  EXPECT_NE(world.FindPlayer(1)->map, fc::kFirstMap);
  // The second map's recipe is told in its own codes.
  world.Receive(1, FestivalChat(PracticeFestival::kSecondWord), 65000);
  EXPECT_EQ(world.FindPlayer(1)->map, fc::kSecondMap);
  EXPECT_EQ(Contest().at(0), std::string("\x01\x04\x07\x08\x09\x0B", 6));
}

TEST_F(PracticeFestivalTest, TheCeremonyWedsTheFirstTwoInTheHall) {
  world.Receive(1, FestivalChat(test::PracticeCeremony::kWord), 2000);
  EXPECT_EQ(world.FindPlayer(1)->map, test::PracticeCeremony::kHallMap);
  EXPECT_FALSE(world.Ceremony().Wed());
  world.Receive(2, FestivalChat(test::PracticeCeremony::kWord), 3000);
  EXPECT_TRUE(world.Ceremony().Wed());
  const std::string groom = world.FindPlayer(1)->name, bride = world.FindPlayer(2)->name;
  const std::string wedding = std::string("\x04\x04") + static_cast<char>(groom.size()) + groom + static_cast<char>(bride.size()) + bride;
  int feasts = 0, weddings = 0;
  for (auto& [to, m] : world.TakeOutbox()) {
    if (m.code != 76) continue;
    feasts += m.payload == std::string("\x07\x37\x27", 3);
    weddings += m.payload == wedding;
  }
  EXPECT_EQ(feasts, 2);
  EXPECT_EQ(weddings, 2);
  // The groom leaves; the next two are wed anew.
  world.Receive(1, FestivalChat(test::PracticeCeremony::kWord), 4000);
  EXPECT_EQ(world.FindPlayer(1)->map, test::DemoMapInfo::kMapNumber);
  EXPECT_FALSE(world.Ceremony().Wed());
  world.Receive(1, FestivalChat(test::PracticeCeremony::kWord), 5000);
  EXPECT_TRUE(world.Ceremony().Wed());
}

}  // namespace
}  // namespace qel
