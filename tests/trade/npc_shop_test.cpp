// The NPC shop: the goods list and its limits from the server's bytes, the order of at most ten
// kinds as the exact bytes of category 14, the sell pane by shop kind with its price inquiry and
// its page after a sale, and the bought and sold answers that change the bag.
#include <gtest/gtest.h>

#include "common/byte_io.h"
#include "common/errors.h"
#include "events/event_manager.h"
#include "support/scoped_global.h"
#include "handlers/msg_rcv_ctrl.h"
#include "panels/bag_fixture.h"
#include "trade/npc_shop_form.h"
#include "trade/shop_texts.h"

namespace qel {
namespace {

constexpr std::uint16_t kNpc = 0x1234;

std::string Shop(int sub, const std::string& data) { return TNetMessage(14, static_cast<std::uint8_t>(sub)).Raw(data).Bytes(); }

std::string Goods(const std::vector<std::tuple<std::uint16_t, std::int32_t, std::uint16_t>>& entries) {
  ByteWriter w;
  w.U8(12);
  for (const auto& [id, price, limit] : entries) {
    w.U16(id);
    w.I32(price);
    w.U16(limit);
  }
  return w.TakeString();
}

struct ShopTest : ::testing::Test {
  ShopTest() {
    world.role.Money = 1000;
    world.role.MaxLoad = 100;
    world.ui.handler.AddForm(&shop);
  }
  // A goods record in the item table: a stacking potion unless said otherwise.
  void Item(std::uint16_t id, std::uint8_t cls, std::uint8_t stack, std::uint8_t weight) {
    ObjDataRecord& r = world.items.Add(id, cls);
    r.name = "G" + std::to_string(id);
    r.stackMode = stack;
    r.unitWeight = weight;
  }
  void Receive(const std::string& payload) { ctrl.Dispatch(15, payload); }

  test::BagWorld world;
  JB_MainForm shop;
  test::ScopedGlobal<JB_MainForm> shopGuard{g_JBMainForm, &shop};
  Tcs_MsgRcvCtrl ctrl;
};

TEST_F(ShopTest, GoodsListSetsLimitsPadsAndShowsTheWindow) {
  Item(12101, 0, 2, 1);
  Item(500, 201, 2, 1);
  Item(28019, 0, 2, 1);
  Item(600, 0, 2, 1);
  Item(700, 0, 1, 5);
  Item(601, 0, 2, 1);
  NpcShop_Open(0, kNpc, false);
  EXPECT_EQ(world.link.TakeOne(), TNetMessage(14, 1).Raw(std::string("\x34\x12\0\0", 4)).Check(1).Bytes());
  Receive(Goods({{12101, 5, 7}, {500, 9, 7}, {28019, 3, 7}, {600, 4, 7}, {0, 1, 1}, {700, 50, 2}, {601, 1, 1}}));
  ASSERT_TRUE(shop.Visible);
  ASSERT_EQ(shop.Goods.Records.size(), 10u);  // six goods padded to two pages
  EXPECT_EQ(shop.Goods.PageCount, 2);
  const int limits[] = {3000, 1000, 1000, 7, 2};
  for (int r = 1; r <= 5; ++r) EXPECT_EQ(shop.Goods.Record(r)->Slot.Count, limits[r - 1]) << r;
  EXPECT_TRUE(shop.QuantityMode);  // the first good stacks
  shop.Goods.PageDown();
  shop.Goods.PageDown();
  EXPECT_EQ(shop.Goods.Page, 1);
  EXPECT_EQ(shop.Goods.ThumbTop, TShopPane::kTrackBottom);

  // A last entry cut short is read as far as it goes and the list still shows.
  shop.SetVisible(false);
  Receive(Goods({{600, 4, 7}}) + std::string("\xBC\x02\x09\x00", 4));  // item 700 at a price of 9
  ASSERT_TRUE(shop.Visible);
  ASSERT_NE(shop.Goods.Record(2), nullptr);
  EXPECT_EQ(shop.Goods.Record(2)->Price, 9);
  // A list followed by one stray byte hides the window; a list longer than a pane is refused.
  Receive(Goods({{600, 4, 7}}) + "x");
  EXPECT_FALSE(shop.Visible);
  std::vector<std::tuple<std::uint16_t, std::int32_t, std::uint16_t>> many(256, {600, 1, 1});
  EXPECT_THROW(Receive(Goods(many)), RangeError);
  EXPECT_FALSE(shop.Visible);
}

TEST_F(ShopTest, BuyOrderHoldsAtMostTenKindsAsExactBytes) {
  for (std::uint16_t id = 601; id <= 611; ++id) Item(id, 0, 2, 1);
  Item(700, 0, 1, 5);
  shop.SetShop(0, kNpc);
  std::vector<std::tuple<std::uint16_t, std::int32_t, std::uint16_t>> list;
  for (std::uint16_t id = 601; id <= 611; ++id) list.emplace_back(id, 10, 50);
  list.emplace_back(700, 20, 5);
  Receive(Goods(list));
  world.link.Take();
  // The single piece first: its quantity is 1 whatever was chosen.
  shop.GoodsTileClick(12);
  EXPECT_EQ(shop.Goods.Record(12)->Chosen, 1);
  shop.Goods.Record(12)->Chosen = 9;
  for (int r = 1; r <= 9; ++r) {
    world.input.Prompt.clear();
    shop.GoodsTileClick(r);
    EXPECT_NE(world.input.Prompt, "") << r;
    shop.QuantityEntered(true, r);
  }
  EXPECT_EQ(shop.Weight, 5 + 45);
  shop.GoodsTileClick(10);  // an eleventh kind
  EXPECT_EQ(world.LastPrompt(), shop_text::kTenKinds);
  EXPECT_EQ(shop.Goods.SelectedCount, 10);
  // A quantity beyond the limit asks again; a cancelled prompt unselects.
  shop.GoodsTileClick(9);
  EXPECT_FALSE(shop.Goods.IsSelected(9));
  shop.GoodsTileClick(9);
  shop.QuantityEntered(true, 51);
  EXPECT_EQ(shop.Goods.Record(9)->Chosen, 0);
  shop.QuantityEntered(false, 0);
  EXPECT_FALSE(shop.Goods.IsSelected(9));
  shop.BuyClick();
  ByteWriter w;
  w.U32(kNpc);
  for (std::uint16_t id = 601; id <= 608; ++id) {
    w.U16(id);
    w.U16(id - 600);
  }
  w.U16(700);
  w.U16(1);
  EXPECT_EQ(world.link.TakeOne(), Shop(2, w.TakeString()));
  EXPECT_EQ(shop.Goods.SelectedCount, 0);

  // Refusals before anything is chosen: money and load.
  world.role.Money = 5;
  shop.OpenShop(0, kNpc);
  shop.GoodsTileClick(1);
  EXPECT_EQ(world.LastPrompt(), shop_text::kNoMoney);
  EXPECT_EQ(shop.Goods.SelectedCount, 0);
}

TEST_F(ShopTest, TheOrderHoldsALineForEverySelectedRecord) {
  Item(601, 0, 2, 1);
  Item(602, 0, 2, 1);
  shop.SetShop(0, kNpc);
  Receive(Goods({{601, 10, 50}, {602, 10, 50}}));
  world.link.Take();
  shop.GoodsTileClick(1);
  shop.QuantityEntered(true, 3);
  shop.GoodsTileClick(2);  // its quantity not given yet
  shop.BuyClick();
  ByteWriter w;
  w.U32(kNpc);
  w.U16(601);
  w.U16(3);
  w.U16(602);
  w.U16(0);
  EXPECT_EQ(world.link.TakeOne(), Shop(2, w.TakeString()));
}

TEST_F(ShopTest, SellPaneOffersByKindAndSellsFromTheEnd) {
  // An empty bag: five empty rows and no price inquiry.
  shop.OpenShop(1, kNpc);
  EXPECT_EQ(shop.Sell.Records.size(), 5u);
  EXPECT_TRUE(world.link.Take().empty());

  for (std::uint16_t id = 801; id <= 815; ++id) Item(id, id == 814 ? '*' : '+', id == 813 ? 2 : 1, 1);
  std::vector<test::BagSlotSpec> bag;
  for (std::uint16_t id = 801; id <= 812; ++id) bag.push_back({.id = id, .cls = '+'});
  bag.push_back({.id = 813, .hi = 0, .lo = 0, .count = 40, .stackMode = 2, .cls = '+'});
  bag.push_back({.id = 814, .cls = '*'});
  bag.push_back({.id = 815, .equipKind = 4, .cls = '+'});
  world.Fill(bag);
  shop.OpenShop(1, kNpc);
  ASSERT_EQ(shop.Sell.RecordCount, 15);  // 13 offered, padded
  ByteWriter inquiry;
  inquiry.U32(kNpc);
  for (std::uint16_t id = 801; id <= 813; ++id) inquiry.U16(id);
  EXPECT_EQ(world.link.TakeOne(), Shop(5, inquiry.TakeString()));
  Receive(std::string("\x0D\x07\0\0\0", 5));
  EXPECT_EQ(shop.Sell.Record(1)->SellPrice, 7);
  std::string tooMany = "\x0D";
  for (int i = 0; i < 16; ++i) tooMany += std::string("\x01\0\0\0", 4);
  EXPECT_THROW(Receive(tooMany), RangeError);

  // Three kinds sold from the third page: the order runs from the last record to the first and the
  // rebuilt pane stays on that page.
  shop.Sell.Page = 2;
  shop.QuantityMode = true;
  for (int r : {11, 12}) {
    shop.SellTileClick(r);
    shop.QuantityEntered(true, 1);
  }
  shop.SellTileClick(13);  // the stack, with its quantity
  world.input.Prompt.clear();
  shop.QuantityEntered(true, 300);
  EXPECT_NE(world.input.Prompt, "");  // beyond the 40 held: asked again
  shop.QuantityEntered(true, 40);
  shop.SellClick();
  ByteWriter order;
  order.U32(kNpc);
  order.U16(813);
  order.U8(0);
  order.U8(40);
  order.U8(0);
  order.U8(13);
  for (std::uint16_t id : {812, 811}) {
    order.U16(id);
    order.U8(10);
    order.U8(20);
    order.U8(0);
    order.U8(static_cast<std::uint8_t>(id - 800));
  }
  EXPECT_EQ(world.link.TakeOne(), Shop(3, order.TakeString()));
  EXPECT_EQ(shop.Sell.Page, 2);

  // The server's answer: money, the stack emptied, slot 0 ignored; the pane rebuilt on page 2.
  ByteWriter sold;
  sold.U8(2);
  sold.I32(1500);
  for (const auto& [id, hi, lo, slot] : std::vector<std::tuple<int, int, int, int>>{{813, 0, 40, 13}, {812, 10, 20, 0}}) {
    sold.U16(static_cast<std::uint16_t>(id));
    sold.U8(static_cast<std::uint8_t>(hi));
    sold.U8(static_cast<std::uint8_t>(lo));
    sold.U8(0);
    sold.U8(static_cast<std::uint8_t>(slot));
  }
  Receive(sold.TakeString());
  EXPECT_EQ(world.role.Money, 1500);
  EXPECT_EQ(world.role.CountItem(813), 0);
  EXPECT_EQ(world.role.CountItem(812), 1);
  EXPECT_EQ(shop.Sell.RecordCount, 15);
  EXPECT_EQ(shop.Sell.Page, 2);

  // Bought: one piece a record; a negative own money ends the message.
  ByteWriter bought;
  bought.U8(1);
  bought.I32(900);
  bought.U16(814);
  bought.U8(10);
  bought.U8(20);
  bought.U8(0);
  Receive(bought.TakeString());
  EXPECT_EQ(world.role.Money, 900);
  EXPECT_EQ(world.role.CountItem(814), 2);
  EXPECT_THROW(Receive(std::string("\x01\xFF\xFF\xFF\xFF", 5)), RangeError);
  EXPECT_EQ(world.role.Money, 900);
}

TEST_F(ShopTest, ResetClosesTheShopAndKeepsTheGoodsForTheNextKind24Match) {
  Item(901, 0, 1, 1);
  Item(902, 0, 1, 1);
  Item(903, 0, 1, 1);
  world.Fill({{.id = 901}, {.id = 903}});
  shop.SetShop(24, kNpc);
  Receive(Goods({{901, 5, 3}}));
  EXPECT_EQ(shop.Sell.RecordCount, 0);  // one good: nothing is bought back
  Receive(Goods({{901, 5, 3}, {902, 5, 3}, {901, 6, 3}}));
  EXPECT_EQ(shop.Sell.RecordCount, 5);
  EXPECT_EQ(shop.Sell.Record(1)->Slot.ItemId, 901);
  EXPECT_EQ(shop.Sell.Record(2)->Slot.ItemId, 901);  // once per matching good
  EXPECT_EQ(shop.Sell.Record(3)->Slot.ItemId, 0);
  world.link.Take();
  Tok_eventManager events;
  events.serviceWindowMark = 14;
  test::ScopedGlobal<Tok_eventManager> eventsGuard{g_EventManager, &events};
  shop.CloseClick();
  EXPECT_FALSE(shop.Visible);
  EXPECT_EQ(events.serviceWindowMark, 0);  // the merchant's service ended
  EXPECT_EQ(world.link.TakeOne(), Shop(4, ""));
  EXPECT_EQ(shop.Goods.ThumbTop, TShopPane::kResetThumb);
  shop.OpenShop(24, kNpc);
  EXPECT_EQ(shop.Sell.Record(2)->Slot.ItemId, 901);
}

}  // namespace
}  // namespace qel
