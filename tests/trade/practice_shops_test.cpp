// The practice world's shops: the offer when the shop event's step is reported, a point purchase
// that costs its price and brings the goods, the refusal without points, and a voucher's draw.
#include <gtest/gtest.h>

#include "common/byte_io.h"
#include "support/event_writers.h"
#include "support/practice_shops.h"
#include "support/practice_world.h"

namespace qel {
namespace {

using test::PracticeShops;
using test::PracticeWorld;
using test::WorldMessage;

class PracticeShopsTest : public ::testing::Test {
 protected:
  PracticeShopsTest() {
    world.Join(1);
    world.Receive(1, std::string("\x07\x04", 2), 1000);
    world.TakeOutbox();
  }
  std::vector<WorldMessage> Ask(const std::string& message) {
    world.Receive(1, message, 2000);
    std::vector<WorldMessage> out;
    for (auto& [to, m] : world.TakeOutbox())
      if (to == 1) out.push_back(m);
    return out;
  }
  PracticeWorld world;
};

TEST_F(PracticeShopsTest, OfferPurchasesAndAVoucherDraw) {
  ByteWriter report;
  report.U8(26), report.U8(1), report.U16(test::kDemoShopEvent), report.U8(0), report.U8(1);
  const std::vector<WorldMessage> offer = Ask(report.TakeString());
  ASSERT_FALSE(offer.empty());
  EXPECT_EQ(offer.back().code, 40);
  const std::size_t entries = PracticeShops::PointOffer().size();
  EXPECT_EQ(offer.back().payload.size(), 4 + 9 * entries);

  // The first offer: its price off the points, and the goods into the bag (6/13).
  const PracticeShops::Offer& o = PracticeShops::PointOffer()[0];
  ByteWriter buy;
  buy.U8(37), buy.U8(31), buy.U16(o.orderCode), buy.U16(o.itemId);
  const std::vector<WorldMessage> bought = Ask(buy.TakeString());
  ASSERT_EQ(bought.size(), 2u);
  ByteWriter answer;
  answer.U8(30), answer.U8(5), answer.U16(o.itemId), answer.I32(PracticeShops::kStartPoints - o.price);
  EXPECT_EQ(bought[0].payload, answer.TakeString());
  EXPECT_EQ(bought[1].code, 6);

  // Without the points the purchase is refused.
  const std::string again = [&] {
    ByteWriter w;
    w.U8(37), w.U8(31), w.U16(o.orderCode), w.U16(o.itemId);
    return w.TakeString();
  }();
  std::vector<WorldMessage> last;
  for (int i = 0; i < 40; ++i) last = Ask(again);
  ASSERT_EQ(last.size(), 1u);
  EXPECT_EQ(last[0].payload, std::string("\x1E\x03\x05", 3));

  // The prize machine's voucher: taken, its draw (20/44) and the prize.
  const std::vector<WorldMessage> draw = Ask(std::string("\x13\x01\x1F\xDD\x00\x01\x00\x01", 8));
  ASSERT_EQ(draw.size(), 3u);
  EXPECT_EQ(draw[1].code, 20);
  EXPECT_EQ(draw[1].payload.substr(0, 1), "\x2C");
}

}  // namespace
}  // namespace qel
