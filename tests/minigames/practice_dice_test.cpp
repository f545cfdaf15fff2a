// The practice world's dice table: the seat leads into the casino, a round runs from the betting
// through the roll to the result with each stake checked and paid at its cell's odds, and leaving
// leads back to the village.
#include <gtest/gtest.h>

#include "common/byte_io.h"
#include "support/practice_city_office.h"
#include "support/practice_dice.h"
#include "support/practice_trade.h"
#include "support/practice_world.h"

namespace qel {
namespace {

using test::PracticeDice;
using test::PracticeWorld;
using test::WorldMessage;

std::string DiceStake(int code, int op, std::uint32_t amount) {
  ByteWriter w;
  w.U8(44), w.U8(2), w.U8(2), w.U8(static_cast<std::uint8_t>(code)), w.U8(static_cast<std::uint8_t>(op)), w.U32(amount);
  if (op == 1) w.U32(300), w.U32(200);
  return w.TakeString();
}

class PracticeDiceTest : public ::testing::Test {
 protected:
  PracticeDiceTest() {
    world.Join(1);
    world.Receive(1, std::string("\x07\x04", 2), 1000);
    world.TakeOutbox();
  }
  // The dice table's messages (code 70) to player 1 since the last call, as sub-codes and fields.
  std::vector<std::string> Table() {
    std::vector<std::string> out;
    for (auto& [to, m] : world.TakeOutbox())
      if (to == 1 && m.code == 70 && m.payload.size() >= 2 && m.payload[0] == 2) out.push_back(m.payload.substr(1));
    return out;
  }
  std::int32_t Money() const { return world.Trade().Find(1)->money; }
  PracticeWorld world;
};

TEST(PracticeDiceOdds, EachCellPaysWhenTheDiceLightIt) {
  const std::array<std::uint8_t, 3> triple{4, 4, 4}, low{1, 2, 3};
  EXPECT_EQ(PracticeDice::Odds(17, triple), 2u);
  EXPECT_EQ(PracticeDice::Odds(10, triple), 8u);   // total 12
  EXPECT_EQ(PracticeDice::Odds(22, triple), 200u);
  EXPECT_EQ(PracticeDice::Odds(18, triple), 0u);
  EXPECT_EQ(PracticeDice::Odds(18, low), 2u);
  EXPECT_EQ(PracticeDice::Odds(4, low), 18u);      // total 6
  EXPECT_EQ(PracticeDice::Odds(19, low), 0u);
  EXPECT_EQ(PracticeDice::Odds(25, low), 0u);
}

TEST_F(PracticeDiceTest, ARoundTakesTheStakesRollsAndPaysTheLitCells) {
  const std::int32_t start = Money();
  world.Receive(1, std::string("\x2C\x02\x01", 3), 2000);
  EXPECT_EQ(world.FindPlayer(1)->map, PracticeDice::kCasinoMap);
  const std::vector<std::string> seated = Table();
  ASSERT_GE(seated.size(), 5u);
  EXPECT_EQ(seated[0], std::string("\x01\x01", 2));  // the seat answer
  EXPECT_EQ(seated.back(), std::string("\x03\x01\x14", 3));  // betting for 20 seconds
  // Refused: not a multiple of 100, a cell code off the table, over the cell's limit, more than in hand.
  for (const std::string& bad : {DiceStake(19, 1, 150), DiceStake(27, 1, 100), DiceStake(19, 1, 10100), DiceStake(19, 1, 100000)})
    world.Receive(1, bad, 2100);
  EXPECT_TRUE(Table().empty());
  EXPECT_EQ(Money(), start);
  world.Receive(1, DiceStake(19, 1, 200), 2200);  // big
  world.Receive(1, DiceStake(20, 1, 200), 2200);  // small
  world.Receive(1, DiceStake(20, 2, 100), 2300);  // 100 of it back
  const std::vector<std::string> staked = Table();
  ASSERT_EQ(staked.size(), 6u);
  ByteWriter confirm;
  confirm.U8(9), confirm.U8(19), confirm.U32(200), confirm.U32(300), confirm.U32(200);
  EXPECT_EQ(staked[0], confirm.TakeString());
  ByteWriter back;
  back.U8(9), back.U8(20), back.U32(100);
  EXPECT_EQ(staked[4], back.TakeString());
  EXPECT_EQ(Money(), start - 300);
  // The cup shakes when the betting ends, the dice fall after the roll.
  world.Step(2000 + PracticeDice::kBetSeconds * 1000u);
  EXPECT_EQ(Table(), std::vector<std::string>{std::string(1, '\x06')});
  world.Step(2000 + PracticeDice::kBetSeconds * 1000u + PracticeDice::kRollMs);
  const std::vector<std::string> result = Table();
  ASSERT_FALSE(result.empty());
  ASSERT_EQ(result[0].size(), 9u);
  ASSERT_EQ(result[0][0], '\x08');
  std::array<std::uint8_t, 3> dice{};
  for (int i = 0; i < 3; ++i) dice[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(result[0][1 + i]);
  const std::int32_t paid = 200 * static_cast<std::int32_t>(PracticeDice::Odds(17, dice) + 0) +
                            100 * static_cast<std::int32_t>(PracticeDice::Odds(18, dice));
  EXPECT_EQ(Money(), start - 300 + paid);
  ByteReader silver(std::string_view(result[0]).substr(4, 4));
  EXPECT_EQ(static_cast<std::int32_t>(silver.U32()), Money());
  // The next betting opens after the result is shown; leaving then leads back to the village.
  world.Step(2000 + PracticeDice::kBetSeconds * 1000u + PracticeDice::kRollMs + PracticeDice::kShowMs);
  EXPECT_EQ(Table().back(), std::string("\x03\x01\x14", 3));
  world.Receive(1, std::string("\x2C\x02\x03", 3), 40000);
  EXPECT_FALSE(world.FindPlayer(1)->map == PracticeDice::kCasinoMap);
}

// The militia leader's money is the money the table stakes from: the office raises the one purse
// and its donations take from it, so the silver shown and the silver staked agree.
TEST_F(PracticeDiceTest, TheMilitiaOfficeAndTheTableShareOnePurse) {
  world.Receive(1, std::string("\x02\x07", 2) + "/militia", 1100);
  EXPECT_EQ(Money(), test::city_office::kMoney);
  world.TakeOutbox();
  ByteWriter donate;
  donate.U8(30), donate.U8(1), donate.U8(1), donate.U32(150000);
  world.Receive(1, donate.TakeString(), 1200);
  EXPECT_EQ(Money(), test::city_office::kMoney - 150000);
  world.Receive(1, std::string("\x2C\x02\x01", 3), 2000);
  Table();
  world.Receive(1, DiceStake(19, 1, 10000), 2100);
  EXPECT_EQ(Money(), test::city_office::kMoney - 160000);
  ByteWriter tooMuch;
  tooMuch.U8(30), tooMuch.U8(1), tooMuch.U8(1), tooMuch.U32(40001);
  world.Receive(1, tooMuch.TakeString(), 2300);
  EXPECT_EQ(Money(), test::city_office::kMoney - 160000);
}

}  // namespace
}  // namespace qel
