// The practice world's money house and post station: money in and out, items stored for a fee
// and given back, goods sent to another character and collected by him, the tokens that open the
// counter.
#include <gtest/gtest.h>

#include "common/byte_io.h"
#include "support/practice_bank.h"
#include "support/practice_pets.h"
#include "support/practice_trade.h"
#include "support/practice_world.h"

namespace qel {
namespace {

using test::PracticeBank;
using test::PracticeWorld;

// Each value is narrowed to one byte and appended on its own, so a zero in the list stays part of
// the message instead of ending it as it would in a C string.
std::string Raw(std::initializer_list<int> bytes) {
  std::string out;
  for (int b : bytes) out += static_cast<char>(b);
  return out;
}

// An amount takes the four bytes ByteWriter gives a signed 32-bit value, and requests and expected
// answers share this one encoding.
std::string Le32(std::int32_t v) {
  ByteWriter w;
  w.I32(v);
  return w.TakeString();
}

// Both clients join and send 7/4 before the outbox is emptied, so what an `Ask` returns later
// comes from its own request and not from the entry into the world.
class PracticeBankTest : public ::testing::Test {
 protected:
  PracticeBankTest() {
    for (int client : {1, 2}) {
      world.Join(client);
      world.Receive(client, Raw({7, 4}), 1000);
    }
    world.TakeOutbox();
  }
  // What the client was answered, as code and payload.
  std::vector<std::pair<std::int32_t, std::string>> Ask(int client, const std::string& message) {
    world.Receive(client, message, 2000);
    std::vector<std::pair<std::int32_t, std::string>> out;
    // TakeOutbox empties the box for all clients, so messages to anyone but the asking client are
    // dropped here. A test that must see both sides calls `world.Receive` and reads the outbox
    // itself.
    for (auto& [to, m] : world.TakeOutbox())
      if (to == client) out.emplace_back(m.code, m.payload);
    return out;
  }
  using Answers = std::vector<std::pair<std::int32_t, std::string>>;

  PracticeWorld world;
  // One pelt as the five-byte record that requests carry and answers repeat. The tests compare it
  // whole, so all five bytes must match.
  const std::string pelt = Raw({test::trade_code::kPelt, 0, 1, 1, 0});
};

// The requests build on each other, so their order matters: each expected amount is what the steps
// before it left in the purse or the account.
TEST_F(PracticeBankTest, MoneyAndItemsAreKeptPerCharacter) {
  using test::trade_code::kStartMoney;
  const std::string token = Raw({19, 1, test::bank_code::kBankToken, 0, 0, 1, 0, 3});
  EXPECT_EQ(Ask(1, token), (Answers{{20, Raw({21})}}));
  EXPECT_EQ(Ask(1, Raw({19, 1, test::bank_code::kPostToken, 0, 0, 1, 0, 4})), (Answers{{20, Raw({23, 1})}}));

  // Answers 2 and 10 carry the money left in the purse, answer 9 the balance kept. Putting in 100
  // leaves the purse at the start money less 100; taking 50 back makes it the start money less 50,
  // with 50 still in the account.
  EXPECT_EQ(Ask(1, Raw({15, 1}) + Le32(100)), (Answers{{16, Raw({2}) + Le32(kStartMoney - 100)}}));
  EXPECT_EQ(Ask(1, Raw({15, 2, 0, 0})), (Answers{{16, Raw({9}) + Le32(100)}}));
  // The account holds 100, so a request for 200 is refused without an amount, and nothing moves.
  EXPECT_EQ(Ask(1, Raw({15, 3}) + Le32(200)), (Answers{{16, Raw({11})}}));
  EXPECT_EQ(Ask(1, Raw({15, 3}) + Le32(50)), (Answers{{16, Raw({10}) + Le32(kStartMoney - 50)}}));
  // The purse is 50 short of the start money by now, so paying in the full start money is refused.
  EXPECT_EQ(Ask(1, Raw({15, 1}) + Le32(kStartMoney)), (Answers{{16, Raw({1})}}));

  // A pelt stored for the fee of one record, listed, and taken back.
  EXPECT_EQ(Ask(1, Raw({15, 7, 0, 0})), (Answers{{16, Raw({17})}}));
  // The fee is taken from the purse at the moment of storing; the balance of 50 is untouched, as
  // the account check below shows.
  EXPECT_EQ(Ask(1, Raw({15, 4}) + pelt), (Answers{{16, Raw({3}) + Le32(kStartMoney - 50 - PracticeBank::kSlotFee) + pelt}}));
  EXPECT_EQ(Ask(1, Raw({15, 7, 0, 0})), (Answers{{16, Raw({16, 0, 0, 0, 0}) + pelt}}));
  EXPECT_EQ(Ask(1, Raw({15, 5}) + pelt), (Answers{{16, Raw({4}) + pelt}}));
  EXPECT_TRUE(Ask(1, Raw({15, 5}) + pelt).empty());  // no longer stored
  const PracticeBank::Account* account = world.Bank().Find(world.FindPlayer(1)->name);
  ASSERT_NE(account, nullptr);
  EXPECT_EQ(account->balance, 50);
  EXPECT_TRUE(account->stored.empty());
  // Taking the pelt back does not return the fee.
  EXPECT_EQ(world.Trade().Find(1)->money, kStartMoney - 50 - PracticeBank::kSlotFee);
}

TEST_F(PracticeBankTest, GoodsGoByPostToACharacterOfTheRun) {
  const std::string receiver = world.FindPlayer(2)->name;
  // No character has this name, so the parcel is refused. The refusal costs nothing: the next
  // sending still answers with the start money less a single fee.
  EXPECT_EQ(Ask(1, Raw({16, 1, 3, 'n', 'o', 'b'}) + pelt), (Answers{{17, Raw({4})}}));
  // The name goes out behind its length in one byte. The world is called directly because `Ask`
  // would throw away the notice to client 2.
  world.Receive(1, Raw({16, 1, static_cast<int>(receiver.size())}) + receiver + pelt, 2000);
  bool sent = false, heard = false;
  for (auto& [to, m] : world.TakeOutbox()) {
    if (to == 1 && m.code == 17) sent = m.payload == Raw({2}) + Le32(test::trade_code::kStartMoney - PracticeBank::kPostFee) + pelt;
    if (to == 2 && m.code == 17) heard = m.payload.substr(0, 1) == Raw({3});
  }
  EXPECT_TRUE(sent);
  EXPECT_TRUE(heard);
  // Goods wait under the receiver's name, so the sender finds nothing to collect.
  EXPECT_EQ(Ask(1, Raw({16, 2})), (Answers{{17, Raw({7})}}));
  EXPECT_EQ(Ask(2, Raw({16, 2})), (Answers{{17, Raw({6}) + pelt}}));
  EXPECT_EQ(Ask(2, Raw({16, 3}) + pelt + pelt), (Answers{{17, Raw({8}) + pelt}}));  // only what waits
  // Collecting removed the parcel, and the list now gives the same empty answer the sender got.
  EXPECT_EQ(Ask(2, Raw({16, 2})), (Answers{{17, Raw({7})}}));
}

// Follows herbs and ginseng through three stores: the materials carried, the bank and the item
// store. Each move changes two of them, and the final account check adds up the whole sequence.
TEST_F(PracticeBankTest, MaterialStoreTradesWithTheBankAndTheItemStore) {
  using namespace test::bank_code;
  // The count is split with its high byte first. The sums at the end imply 300 herbs at the start,
  // which gives the bytes 1 and 44, since 1 * 256 + 44 = 300.
  const std::string herbs = Raw({kHerb, 0, kStartHerbs >> 8, kStartHerbs & 0xFF, 0});
  const std::string ginseng = Raw({kGinseng, 0, 5, 5, 0});
  const std::string capacity = Raw({PracticeBank::kMaterialCapacity, 0});
  EXPECT_EQ(Ask(1, Raw({11, 71, 1})), (Answers{{12, Raw({86, 1, 2, 0}) + capacity + herbs + ginseng}}));
  EXPECT_EQ(Ask(1, Raw({11, 27})),
            (Answers{{12, Raw({33, 1, 0, PracticeBank::kStoreMost, 0}) + Raw({kHerb, 0, 0, kStoreHerbs, 0})}}));
  // Herbs into the bank and half back; the ginseng into the item store.
  const std::string hundred = Raw({kHerb, 0, 0, 100, 0}), fifty = Raw({kHerb, 0, 0, 50, 0});
  EXPECT_EQ(Ask(1, Raw({11, 71, 5}) + hundred), (Answers{{12, Raw({86, 6})}}));
  EXPECT_EQ(Ask(1, Raw({11, 71, 4}) + fifty), (Answers{{12, Raw({86, 5})}}));
  EXPECT_EQ(Ask(1, Raw({11, 71, 7}) + ginseng), (Answers{{12, Raw({86, 8})}}));
  // What a store does not hold is refused.
  EXPECT_EQ(Ask(1, Raw({11, 71, 7}) + ginseng), (Answers{{12, Raw({86, 4, 2})}}));
  const PracticeBank::Account* a = world.Bank().Find(world.FindPlayer(1)->name);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->stored, (std::vector<PracticeBank::Record>{{kHerb, 0, 0, 50, 0}}));
  EXPECT_EQ(a->itemStore.size(), 2u);  // the herbs it began with, and the ginseng
  // 300 herbs less 100 plus 50 back leaves 250, and the bank keeps the other 50. The ginseng moved
  // as a whole record, so no empty entry stays behind.
  EXPECT_EQ(a->material, (std::vector<PracticeBank::Record>{{kHerb, 0, 0, 250, 0}}));
}

// The pony is sold first and bought afterwards, because buying is tried by a player who has none.
TEST_F(PracticeBankTest, TraderBuysAndSellsThePony) {
  using test::PracticePets;
  const std::uint32_t trader = world.Trade().TraderNumber();
  const std::string sell = Raw({2, 7}) + PracticePets::kSellPonyWord;
  const Answers opened = Ask(1, sell);
  ASSERT_EQ(opened.size(), 3u);
  EXPECT_EQ(opened[0].first, 28);
  EXPECT_EQ(opened[0].second.substr(0, 6), Raw({3, 2}) + Le32(static_cast<std::int32_t>(trader)));
  EXPECT_EQ(opened[1], (Answers::value_type{28, Raw({4}) + Le32(PracticePets::kTraderPays)}));
  EXPECT_EQ(opened[2], (Answers::value_type{28, Raw({8})}));
  // Read after the trade has opened but before it is agreed, so the next answer must show exactly
  // the trader's price added.
  const std::int32_t money = world.Trade().Find(1)->money;
  EXPECT_EQ(Ask(1, Raw({27, 4})), (Answers{{28, Raw({6, 2}) + Le32(money + PracticePets::kTraderPays)}}));
  // Without a pony the player buys one; an offer below the price is cancelled.
  EXPECT_EQ(Ask(1, Raw({2, 7}) + PracticePets::kBuyPonyWord), (Answers{{28, Raw({2}) + Le32(static_cast<std::int32_t>(trader))}}));
  const Answers buying = Ask(1, Raw({27, 2}) + Le32(static_cast<std::int32_t>(trader)));
  ASSERT_EQ(buying.size(), 1u);
  // Only the first nine bytes are compared: two of code, four of the trader's number and three
  // more. What follows them is left open.
  EXPECT_EQ(buying[0].second.substr(0, 9), Raw({3, 1}) + Le32(static_cast<std::int32_t>(trader)) + Raw({100, 0, 8}));
  // The answer to the offer is not examined; the agreement sent next shows whether it was taken.
  Ask(1, Raw({27, 3}) + Le32(PracticePets::kPonyPrice));
  const Answers bought = Ask(1, Raw({27, 4}));
  ASSERT_EQ(bought.size(), 2u);
  EXPECT_EQ(bought[0], (Answers::value_type{28, Raw({6, 1, PracticePets::kPonyKey, 0})}));
  EXPECT_TRUE(world.Pets().Pet(1) != nullptr);
}

TEST_F(PracticeBankTest, WholeBagListFollowsWhatTheBagWasSent) {
  using test::trade_code::kPelt;
  using test::trade_code::kStartPelts;
  // A lambda, so that each use counts the pelts afresh and shows the effect of the request before
  // it.
  const auto pelts = [&] { return world.Bags().Pieces(1, kPelt); };
  EXPECT_EQ(pelts(), kStartPelts);
  // The list holds each pelt as a piece with its bytes, after what went out before the request.
  const Answers list = Ask(1, Raw({19, 7}));
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].first, 20);
  const std::string& records = list[0].second;
  // One code byte comes first and the rest must divide evenly into five-byte records.
  ASSERT_EQ((records.size() - 1) % 5, 0u);
  int listed = 0;
  // Starting at 1 skips the code byte, and steps of five keep each comparison on a record's start.
  // With 16 bytes the loop looks at 1, 6 and 11 and then stops.
  for (std::size_t at = 1; at + 5 <= records.size(); at += 5)
    if (records.compare(at, 5, pelt) == 0) ++listed;
  EXPECT_EQ(listed, kStartPelts);
  // No new list is asked for after this, so the lower count must come from the messages the
  // storing itself sent to the bag.
  Ask(1, Raw({15, 4}) + pelt);  // one stored at the money house
  EXPECT_EQ(pelts(), kStartPelts - 1);
}

}  // namespace
}  // namespace qel
