// The item shop: the category chooser, the point shop's offer kept by category or search text,
// the choice of units with its limits, the order confirmed as exact purchase bytes and the
// confirmations that fill the bought pane; and the coin shop with its two balances.
#include <gtest/gtest.h>

#include "common/byte_io.h"
#include "common/errors.h"
#include "gamebase/prize_values.h"
#include "gameui/modal_menu_form.h"
#include "handlers/msg_rcv_ctrl.h"
#include "nation/list_board_form.h"
#include "panels/bag_fixture.h"
#include "shell/luck_bar_password.h"
#include "trade/point_shop_form.h"
#include "trade/prize_shop_texts.h"
#include "trade/shop_texts.h"
#include "trade/store_select_form.h"
#include "ui/editor.h"
#include "ui/short_msg_form.h"

namespace qel {
namespace {

namespace pst = prize_shop_text;

class ShopNotices : public TShortMsgForm {
 public:
  void ShowMessage(const std::string& text, int durationMs, bool) override {
    shown.push_back(text + "@" + std::to_string(durationMs));
  }
  std::vector<std::string> shown;
};

struct PointGoodsEntry {
  std::uint16_t orderCode, itemId, price;
  std::uint8_t bundle;
  std::uint16_t stock;
};

std::string PointList(const std::vector<PointGoodsEntry>& entries) {
  ByteWriter w;
  w.U8(30);
  w.U8(4);
  w.U16(static_cast<std::uint16_t>(entries.size()));
  for (const PointGoodsEntry& e : entries) {
    w.U16(e.orderCode);
    w.U16(e.itemId);
    w.U16(e.price);
    w.U8(e.bundle);
    w.U16(e.stock);
  }
  return w.TakeString();
}

std::string PointBoughtMsg(std::uint16_t itemId, std::int32_t left) {
  ByteWriter w;
  w.U8(30);
  w.U8(5);
  w.U16(itemId);
  w.I32(left);
  return w.TakeString();
}

struct PointShopTest : ::testing::Test {
  PointShopTest() {
    world.role.MaxLoad = 500;
    world.role.BagCapacity = 100;
    world.ui.handler.AddForm(&points);
    world.ui.handler.AddForm(&coins);
    Item(65002, "PotionA", 0, 1);
    Item(65024, "PotionB", 0, 1);
    Item(16801, "Charm", 0, 1);
    Item(999, "Scroll", 0, 1);
    PrizePoints = 1000;
    LuckBarPassword.State = TLuckBarPassword::kNotUsed;
  }
  ~PointShopTest() override {
    StoreSelect_Free();
    PrizePoints = -1;
    MemberCoins = EventCoins = 0;
    LuckBarPassword.Clear();
  }
  void Item(std::uint16_t id, const std::string& name, std::uint8_t cls, std::uint8_t weight) {
    ObjDataRecord& r = world.items.Add(id, cls);
    r.name = name;
    r.stackMode = 2;
    r.unitWeight = weight;
  }
  void Receive(const std::string& payload) { ctrl.Dispatch(40, payload); }
  std::vector<std::uint16_t> ShownGoods() const {
    std::vector<std::uint16_t> ids;
    for (const TShopGoodsRec& rec : points.Goods.Records)
      if (rec.Slot.ItemId != 0) ids.push_back(rec.Slot.ItemId);
    return ids;
  }

  test::BagWorld world;
  okB_MainForm points;
  test::ScopedGlobal<okB_MainForm> pointsGuard{g_okB_MainForm, &points};
  cPhone_Form coins;
  test::ScopedGlobal<cPhone_Form> coinsGuard{g_cPhone_Form, &coins};
  ShopNotices notices;
  test::ScopedGlobal<TShortMsgForm> noticesGuard{g_ShortMsgForm, &notices};
  Tcs_MsgRcvCtrl ctrl;
};

TEST_F(PointShopTest, OfferIsKeptByCategoryOrSearchText) {
  struct FilterCase {
    const char* name;
    int category;
    std::string search;
    std::vector<std::uint16_t> kept;
  };
  const std::vector<FilterCase> cases = {
      // The shop's own table: 65002 and 65024 are of category 3, 16801 of category 2, 999 of none.
      {"category 3", 3, "", {65002, 65024}},
      {"category 2", 2, "", {16801}},
      {"category without goods", 9, "", {}},
      {"search", 0, "Pot", {65002, 65024}},
      {"search trimmed for matching", 0, "  arm ", {16801}},
      {"search of blanks", 0, "   ", {}},
  };
  const std::vector<PointGoodsEntry> offer = {
      {1, 65002, 10, 1, 5}, {2, 65024, 10, 1, 5}, {3, 16801, 20, 1, 5}, {4, 999, 5, 1, 5}};
  for (const FilterCase& c : cases) {
    SCOPED_TRACE(c.name);
    StoreSelect_Free();
    points.SetVisible(false);
    points.SearchText = c.search;
    points.SetCategory(c.category);
    world.prompt.Lines.clear();
    ListBoardBuyRow = 3;
    Ti_ListBoardForm::ShopRowCount = 0;
    Receive(PointList(offer));
    // A new offer clears the chosen goods row and hands its list count to the list board.
    EXPECT_EQ(ListBoardBuyRow, -2);
    EXPECT_EQ(Ti_ListBoardForm::ShopRowCount, offer.size());
    EXPECT_EQ(ShownGoods(), c.kept);
    EXPECT_EQ(points.Visible, !c.kept.empty());
    // Nothing kept: the chooser comes back with the refusal.
    EXPECT_EQ(g_ijkStoreSelect != nullptr, c.kept.empty());
    EXPECT_EQ(world.LastPrompt(), c.kept.empty() ? std::string(pst::kNoMatch) : std::string());
  }
  // An offer longer than a pane holds is refused.
  std::vector<PointGoodsEntry> many(256, {1, 65002, 1, 1, 1});
  points.SetCategory(3);
  EXPECT_THROW(Receive(PointList(many)), RangeError);
}

TEST_F(PointShopTest, ChooserSetsTheShopAndClosesOrRefusesABlankSearch) {
  Tk_ijk_store_select::OpenNew();
  Tk_ijk_store_select::OpenNew();
  ASSERT_NE(g_ijkStoreSelect, nullptr);
  EXPECT_EQ(Tk_ijk_store_select::BalanceText(-1), "      -1");
  // The editor takes at most 16 bytes.
  EXPECT_EQ(g_ijkStoreSelect->SearchEditor->MaxLength, 16);

  g_ijkStoreSelect->SearchEditor->SetText("   ");
  g_ijkStoreSelect->Search();
  EXPECT_EQ(world.LastPrompt(), pst::kTypeSearch);
  ASSERT_NE(g_ijkStoreSelect, nullptr);
  EXPECT_EQ(g_ijkStoreSelect->SearchEditor->GetText(), "   ");

  // A search keeps its leading blanks and closes without thanks.
  points.SetCategory(4);
  g_ijkStoreSelect->SearchEditor->SetText("  ab");
  g_ijkStoreSelect->Search();
  EXPECT_EQ(g_ijkStoreSelect, nullptr);
  EXPECT_EQ(points.SearchText, "  ab");
  EXPECT_EQ(points.Category, 0);

  Tk_ijk_store_select::OpenNew();
  g_ijkStoreSelect->CategoryButtons[6]->OnClick();
  EXPECT_EQ(g_ijkStoreSelect, nullptr);
  EXPECT_EQ(points.Category, 7);
  EXPECT_TRUE(notices.shown.empty());

  Tk_ijk_store_select::OpenNew();
  g_ijkStoreSelect->CloseButton->OnClick();
  EXPECT_EQ(g_ijkStoreSelect, nullptr);
  EXPECT_EQ(notices.shown, std::vector<std::string>{std::string(pst::kThanks) + "@1500"});
}

TEST_F(PointShopTest, UnitsAreChosenWithinStockAndSentOnePerUnit) {
  points.SetCategory(3);
  Receive(PointList({{0x0102, 65002, 10, 2, 4}, {0x0304, 65024, 10, 1, 50}}));
  ASSERT_TRUE(points.Visible);
  world.link.Take();

  // The first prompt offers 1 to 10 whatever the stock; 10 of a stock of 4 asks again with 1 to 4.
  points.GoodsTileClick(1);
  EXPECT_NE(world.input.Prompt.find("(1-10)"), std::string::npos);
  points.QuantityEntered(true, 10);
  EXPECT_EQ(world.LastPrompt(), std::string(pst::kOutOfRange) + "4");
  EXPECT_NE(world.input.Prompt.find("(1-4)"), std::string::npos);
  points.QuantityEntered(true, 3);
  EXPECT_EQ(points.Goods.Record(1)->Chosen, 3);
  EXPECT_EQ(g_PointShopShared.SelectedWeight, 6);  // three units of two pieces

  points.BuyClick();
  EXPECT_EQ(world.modal.Mode, 30);
  EXPECT_EQ(points.OrderCount, 1);
  EXPECT_EQ(points.OrderTotal, 30);
  EXPECT_EQ(points.Goods.SelectedCount, 0);
  world.modal.OkPointShopBuy(0);
  const std::string unit = TNetMessage(37, 31).Raw(std::string("\x02\x01\xEA\xFD", 4)).Bytes();
  EXPECT_EQ(world.link.Take(), (std::vector<std::string>{unit, unit, unit}));

  // The password in use goes with every request.
  LuckBarPassword.State = TLuckBarPassword::kInUse;
  LuckBarPassword.Password = "AB12CD34";
  world.modal.OkPointShopBuy(0);
  const std::string locked = TNetMessage(37, 31).Raw(std::string("\x02\x01\xEA\xFD", 4) + "AB12CD34").Bytes();
  EXPECT_EQ(world.link.Take(), (std::vector<std::string>{locked, locked, locked}));

  // Each confirmation lowers the stock and adds the bundle to the bought record.
  Receive(PointBoughtMsg(65002, 990));
  Receive(PointBoughtMsg(65002, 980));
  EXPECT_EQ(PrizePoints, 980);
  EXPECT_EQ(points.Goods.Record(1)->Slot.Count, 2);
  ASSERT_NE(points.Bought.Record(1), nullptr);
  EXPECT_EQ(points.Bought.Record(1)->Slot.ItemId, 65002);
  EXPECT_EQ(points.Bought.Record(1)->Chosen, 4);
  EXPECT_EQ(points.Bought.Record(2)->Slot.ItemId, 0);  // padding
  EXPECT_EQ(world.LastPrompt(), std::string(pst::kBoughtHead) + "PotionA>");
  // A unit matching no offer is still shown bought.
  Receive(PointBoughtMsg(65024, 900));
  EXPECT_EQ(points.Bought.Record(2)->Slot.ItemId, 65024);
  EXPECT_EQ(points.Bought.Record(2)->Chosen, 1);

  // An order above the points is refused with the total.
  PrizePoints = 25;
  points.GoodsTileClick(2);
  points.QuantityEntered(true, 3);
  world.modal.Mode = 0;
  points.BuyClick();
  EXPECT_EQ(world.modal.Mode, 0);
  EXPECT_EQ(notices.shown.back(), std::string(pst::kTotalHead) + "30" + pst::kPointWord + "  " + pst::kNoPoints + "@0");
}

TEST_F(PointShopTest, RefusalsAtTheTileAndTheOrderTextWidths) {
  Item(700, "Pill", 0, 1);
  std::vector<test::BagSlotSpec> bag{{.id = 700, .count = 998, .stackMode = 2}};
  world.Fill(bag);
  points.SetCategory(0);
  points.SearchText = "i";
  Receive(PointList({{1, 700, 1, 5, 9}}));
  points.GoodsTileClick(1);
  EXPECT_EQ(world.LastPrompt(), std::string(pst::kOverItemCap) + "1000");
  EXPECT_EQ(points.Goods.SelectedCount, 0);
  bag.assign(98, {.id = 701, .count = 1});
  world.Fill(bag);
  points.GoodsTileClick(1);
  EXPECT_EQ(world.LastPrompt(), pst::kBagFullKeepOne);

  // Labels of 15, 17 and 18 bytes leave 3, 1 and no bytes for the quantity.
  struct WidthCase {
    std::string name;
    std::string text;
  };
  const std::vector<WidthCase> widths = {
      {std::string(15, 'a'), "<" + std::string(15, 'a') + ">3" + pst::kPieces},
      {std::string(17, 'b'), "<" + std::string(17, 'b') + ">3"},
      {std::string(18, 'c'), "<" + std::string(18, 'c') + ">"},
  };
  for (const WidthCase& c : widths) {
    points.Goods.Clear();
    TShopGoodsRec rec;
    rec.Slot.ItemId = 65002;
    rec.Slot.Name = c.name;
    rec.Slot.Count = 5;
    rec.Bundle = 1;
    rec.Chosen = 3;
    points.Goods.Append(rec);
    points.Goods.Pad();
    points.Goods.SetSelected(1, true);
    points.BuyClick();
    EXPECT_EQ(points.OrderText, c.text);
  }
}

TEST_F(PointShopTest, CoinShopCountsBothBalancesAndShowsItsStock) {
  ByteWriter list;
  list.U8(35);
  list.U8(4);
  list.U16(2);
  for (std::uint16_t id : {65002, 65024}) {
    list.U16(id);
    list.I32(150);
    list.U16(1);
  }
  ListBoardBuyRow = 1;
  Ti_ListBoardForm::ShopRowCount = 0;
  Receive(list.TakeString());
  ASSERT_TRUE(coins.Visible);
  EXPECT_EQ(ListBoardBuyRow, -2);
  EXPECT_EQ(Ti_ListBoardForm::ShopRowCount, 2);
  EXPECT_EQ(world.link.Take(), std::vector<std::string>{TNetMessage(37, 36, 1).Bytes()});
  EXPECT_EQ(coins.Goods.Record(1)->Slot.Count, 9999);
  MemberCoins = 300;
  EventCoins = 200;
  coins.GoodsTileClick(1);
  coins.QuantityEntered(true, 3);
  coins.BuyClick();
  EXPECT_EQ(world.modal.Mode, 35);
  world.modal.OkCoinShopBuy(0);
  EXPECT_EQ(world.link.Take().size(), 3u);
  // The balances fell below the order since it was chosen.
  coins.GoodsTileClick(2);
  coins.QuantityEntered(true, 3);
  EventCoins = 0;
  world.modal.Mode = 0;
  coins.BuyClick();
  EXPECT_EQ(world.modal.Mode, 0);
  EXPECT_EQ(notices.shown.back(), std::string(pst::kTotalHead) + "450" + pst::kCoinWord + "  " + pst::kNoCoins + "@0");
  EventCoins = 200;

  // A purchase result: both balances, the stock down by one, the unit bought.
  ByteWriter bought;
  bought.U8(35);
  bought.U8(5);
  bought.U16(65002);
  bought.U8(0);
  bought.I32(250);
  bought.I32(100);
  Receive(bought.TakeString());
  EXPECT_EQ(MemberCoins + EventCoins, 350);
  EXPECT_EQ(coins.Goods.Record(1)->Slot.Count, 9998);
  EXPECT_EQ(coins.Bought.Record(1)->Slot.ItemId, 65002);
  // A price above 65535 is refused.
  ByteWriter dear;
  dear.U8(35);
  dear.U8(4);
  dear.U16(1);
  dear.U16(65002);
  dear.I32(70000);
  dear.U16(1);
  EXPECT_THROW(Receive(dear.TakeString()), RangeError);

  // A balance below zero is refused before either is kept.
  ByteWriter balances;
  balances.U8(35);
  balances.U8(6);
  balances.I32(-5);
  balances.I32(40);
  Receive(balances.TakeString());
  EXPECT_EQ(MemberCoins, 250);
  EXPECT_EQ(EventCoins, 100);
}

// Either shop's offer clears the chosen row and passes its count on even while the shop is not
// made; a short last entry is kept with its missing fields read as zero.
TEST_F(PointShopTest, OfferWithoutTheShopOrWithAShortLastEntry) {
  for (const bool coinShop : {false, true}) {
    SCOPED_TRACE(coinShop ? "coin shop" : "point shop");
    ByteWriter w;
    w.U8(coinShop ? 35 : 30);
    w.U8(4);
    w.U16(7);
    std::string offer = w.TakeString();
    {
      test::ScopedGlobal<okB_MainForm> noPoints{g_okB_MainForm, nullptr};
      test::ScopedGlobal<cPhone_Form> noCoins{g_cPhone_Form, nullptr};
      ListBoardBuyRow = 3;
      Ti_ListBoardForm::ShopRowCount = 0;
      Receive(offer + (coinShop ? std::string("\xEA\xFD\x0A\x00\x00\x00\x01\x00", 8)
                                : std::string("\x01\x00\xEA\xFD\x0A\x00\x01\x01\x00", 9)));
      EXPECT_EQ(ListBoardBuyRow, -2);
      EXPECT_EQ(Ti_ListBoardForm::ShopRowCount, 7);
    }
    // One whole entry of 65002, then a last one cut after its item id 65024.
    points.SearchText.clear();
    points.SetCategory(3);
    if (coinShop)
      Receive(offer + std::string("\xEA\xFD\x0A\x00\x00\x00\x01\x00", 8) + std::string("\x00\xFE\x0B", 3));
    else
      Receive(offer + std::string("\x01\x00\xEA\xFD\x0A\x00\x01\x01\x00", 9) + std::string("\x02\x00\x00\xFE", 4));
    const TShopPane& goods = coinShop ? coins.Goods : points.Goods;
    ASSERT_NE(goods.Record(2), nullptr);
    EXPECT_EQ(goods.Record(1)->Slot.ItemId, 65002);
    EXPECT_EQ(goods.Record(2)->Slot.ItemId, 65024);
    EXPECT_EQ(goods.Record(2)->Price, coinShop ? 11 : 0);
  }
}

}  // namespace
}  // namespace qel
