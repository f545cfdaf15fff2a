// The practice world's lottery wheel: a start costs its points and brings a draw, the stop gives the
// prize once, and its prize file fills every cell of the ring without a key twice.
#include <gtest/gtest.h>

#include <set>

#include "common/byte_io.h"
#include "minigames/mary_table.h"
#include "support/practice_lottery.h"
#include "support/practice_shops.h"
#include "support/practice_world.h"

namespace qel {
namespace {

using test::PracticeWorld;
using test::WorldMessage;

// Plays the wheel as player 1 by sending request bytes to the practice world, then checks ring
// layouts built from its prize file. The constructor joins the player and empties the outbox, so
// Ask returns only what its own request brought. Points and the owed prize live on in the world
// between calls, so the order of requests matters. The layout test works on the globals MaryTable
// and MaryResult, which the destructor resets for later tests.
class PracticeLotteryTest : public ::testing::Test {
 protected:
  PracticeLotteryTest() {
    world.Join(1);
    world.Receive(1, std::string("\x07\x04", 2), 1000);
    world.TakeOutbox();
  }
  ~PracticeLotteryTest() override {
    MaryTable.clear();
    MaryResult = {};
  }
  std::vector<WorldMessage> Ask(std::uint8_t kind) {
    world.Receive(1, std::string("\x25\x25", 2) + static_cast<char>(kind), 2000);
    std::vector<WorldMessage> out;
    for (auto& [to, m] : world.TakeOutbox())
      if (to == 1) out.push_back(m);
    return out;
  }
  PracticeWorld world;
};

TEST_F(PracticeLotteryTest, AStartCostsItsPointsAndTheStopGivesThePrizeOnce) {
  const std::vector<WorldMessage> opened = Ask(1);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].code, 40);
  EXPECT_EQ(opened[0].payload, std::string("\x24\x01", 2));
  EXPECT_TRUE(Ask(4).empty());  // nothing owed yet
  const std::vector<WorldMessage> draw = Ask(2);
  ASSERT_EQ(draw.size(), 1u);
  ASSERT_EQ(draw[0].payload.size(), 13u);
  EXPECT_EQ(draw[0].payload.substr(0, 2), std::string("\x24\x02", 2));
  // The cell follows two head bytes and three 16-bit fields (key, item, count): 2 + 6 = offset 8.
  // The balance fills the last four of the 13 bytes.
  const std::uint8_t cell = static_cast<std::uint8_t>(draw[0].payload[8]);
  EXPECT_GE(cell, 1);
  EXPECT_LE(cell, 24);
  ByteWriter points;
  points.I32(test::PracticeShops::kStartPoints - test::PracticeLottery::kStake);
  EXPECT_EQ(draw[0].payload.substr(9), points.TakeString());
  const std::vector<WorldMessage> changed = Ask(3);
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0].payload.substr(0, 2), std::string("\x24\x03", 2));
  const std::vector<WorldMessage> prize = Ask(4);
  ASSERT_EQ(prize.size(), 2u);
  EXPECT_EQ(prize[0].code, 6);
  // The count is little-endian, so 01 00 reads as 1.
  EXPECT_EQ(prize[1].payload, std::string("\x24\x05\x01\x00", 4));
  EXPECT_TRUE(Ask(4).empty());
  // Without the points the start is refused.
  std::vector<WorldMessage> last;
  // Earlier answers are dropped; the repeats only have to use up the balance before the last one.
  for (int i = 0; i < 30; ++i) last = Ask(2);
  ASSERT_EQ(last.size(), 1u);
  EXPECT_EQ(last[0].payload, std::string("\x24\x04\x01", 3));
}

TEST_F(PracticeLotteryTest, ThePrizeFileFillsTheWholeRing) {
  const Bytes file = test::PracticeLottery_PrizeFile();
  MaryTable = MaryTable_Parse(file);
  // Whole records must account for each byte of the file, so none was skipped in parsing.
  ASSERT_EQ(MaryTable.size() * TMaryPrizeRec::kSize, file.size());
  // Tries cells 1, 6, 11, 16 and 21.
  for (std::uint8_t cell = 1; cell <= 24; cell += 5) {
    for (const TMaryPrizeRec& result : {MaryTable.front(), MaryTable.back()}) {
      MaryResult = {result.Key, result.ItemId, result.Count, cell};
      for (int roll = 0; roll < 20; ++roll) {
        Mary_ArrangeWheel();
        std::set<std::uint16_t> keys;
        for (const TMaryPrizeRec& r : MaryWheel) {
          EXPECT_NE(r.ItemId, 0);
          keys.insert(r.Key);
        }
        // The set merges repeated keys, so one duplicate would leave 23.
        EXPECT_EQ(keys.size(), 24u);
        // Cells count from 1 and the array from 0: cell 21 is MaryWheel[20].
        EXPECT_EQ(MaryWheel[cell - 1u].Key, result.Key);
      }
    }
  }
}

}  // namespace
}  // namespace qel
