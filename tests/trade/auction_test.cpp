// The auction channel: the server's opening, listings and outcomes (code 11), the window's bids
// and raises, the item picker's sale list and offers (category 10), and the chat window's ticker.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/byte_io.h"
#include "common/errors.h"
#include "common/game_clock.h"
#include "handlers/msg_rcv_ctrl.h"
#include "nation/country_form.h"
#include "net/net_message.h"
#include "options/auto_work.h"
#include "panels/bag_fixture.h"
#include "panels/stalk_form2.h"
#include "support/practice_world.h"
#include "trade/auction_form.h"
#include "trade/auction_texts.h"
#include "ui/editor.h"
#include "ui/label.h"
#include "ui/short_msg_form.h"
#include "world/man.h"
#include "world/player_manager.h"

namespace qel {
namespace auction_cases {

namespace at = auction_text;

constexpr std::uint16_t kPendant = 20001, kHairpin = 20002, kStack = 3000, kPotion = 401;
constexpr std::uint32_t kSeller = 55;

struct AuctionNoticeBox : TShortMsgForm {
  void ShowMessage(const std::string& text, int durationMs, bool) override {
    Shown.push_back(text + "|" + std::to_string(durationMs));
  }
  std::vector<std::string> Shown;
};

struct LotSpec {
  int lot = 1;
  std::uint16_t id = kPendant;
  std::uint8_t turn = 0;
  std::uint32_t price = 500;
  std::uint16_t further = 0;
};

std::string Lots(std::initializer_list<LotSpec> lots) {
  ByteWriter w;
  w.U8(3);
  for (const LotSpec& l : lots) {
    w.U8(static_cast<std::uint8_t>(l.lot));
    w.U16(l.id);
    w.U8(30), w.U8(40), w.U8(2);
    w.U16(1);
    w.U32(kSeller);
    w.U8(l.turn);
    w.U32(l.price);
    w.U8(0);
    for (int k = 0; k < 7; ++k) w.U16(k == 0 ? l.further : 0);
  }
  return w.TakeString();
}

std::string Ids(std::initializer_list<std::uint16_t> ids) {
  ByteWriter w;
  for (std::uint16_t id : ids) w.U16(id);
  return w.TakeString();
}

struct AuctionTest : ::testing::Test {
  AuctionTest() {
    world.Fill({{.id = kPendant, .hi = 30, .lo = 40, .equipKind = 9},
                {.id = kStack, .hi = 1, .lo = 44, .count = 300, .stackMode = 2, .equipKind = 12},
                {.id = kPotion, .equipKind = 0},
                {.id = TAuctionHandle::kWeightMark, .equipKind = 13}});
    world.items.Add(kHairpin).name = "Hairpin";
    world.role.Money = 1000;
    players.SetPlayer("Ann", kSeller);
  }
  ~AuctionTest() override { Auction_EndStage(); }

  void Receive(const std::string& payload) { ctrl.Dispatch(11, payload); }
  TAuctionHandle& Open() {
    Receive("\x01");
    world.link.Take();
    return *g_AuctionHandle;
  }
  TAuctionForm::ListingControls& Row(int i) { return g_AuctionForm->Listings[static_cast<std::size_t>(i)]; }

  test::BagWorld world;
  AuctionNoticeBox notice;
  test::ScopedGlobal<TShortMsgForm> noticeGuard{g_ShortMsgForm, &notice};
  Tk_STalkForm2 chat;
  test::ScopedGlobal<Tk_STalkForm2> chatGuard{g_STalkForm2, &chat};
  Tcs_PlayerManager players;
  test::ScopedGlobal<Tcs_PlayerManager> playersGuard{g_PlayerManager, &players};
  Tcs_MsgRcvCtrl ctrl;
};

TEST_F(AuctionTest, OpeningMakesTheWindowOnceAndClosingLeavesTheChannel) {
  Receive("\x03" + Lots({{}}).substr(1));  // listings before the window: nothing to show them
  EXPECT_EQ(g_AuctionHandle, nullptr);
  TAuctionHandle& handle = Open();
  ASSERT_NE(g_AuctionForm, nullptr);
  EXPECT_TRUE(g_AuctionForm->Visible);
  EXPECT_FALSE(g_ItemSelectForm->Visible);
  g_AuctionForm->SetVisible(false);
  Receive("\x01");
  EXPECT_EQ(g_AuctionHandle, &handle);  // the same handler, shown again
  EXPECT_TRUE(g_AuctionForm->Visible);
  g_AuctionForm->CloseButton->OnClick();
  EXPECT_EQ(g_AuctionHandle, nullptr);
  EXPECT_EQ(g_AuctionForm, nullptr);
  EXPECT_EQ(world.link.TakeOne(), TNetMessage(10, 4).Bytes());
}

// Dragged, the window keeps its left edge on the screen and snaps its top.
TEST_F(AuctionTest, DraggedTheLeftEdgeStaysOnTheScreen) {
  Open();
  TAuctionForm& form = *g_AuctionForm;
  const int grabX = form.Left + 6, grabY = form.Top + 6;
  world.ui.Move(grabX, grabY);
  world.ui.Frame();
  world.ui.Press(0, grabX, grabY);
  world.ui.Frame();
  ASSERT_TRUE(form.Dragging);
  world.ui.Move(2, 14);
  world.ui.Frame();
  EXPECT_EQ(form.Left, 0);
  EXPECT_EQ(form.Top, 0);
  world.ui.Move(799, 361);
  world.ui.Frame();
  EXPECT_EQ(form.Left, 780);
  EXPECT_EQ(form.Top, 355);
  world.ui.Release(0, 799, 361);
}

TEST_F(AuctionTest, ListingsFillTheColumnsAndASoldItemLeavesTheTicker) {
  Open();
  chat.SetAuctionTicker(Ids({kPendant, kHairpin, kHairpin, 0}));
  Receive(Lots({{.lot = 1, .id = kPendant, .turn = 2, .price = 777, .further = kHairpin},
                {.lot = 2, .id = kHairpin, .turn = 1},
                {.lot = 3, .id = 0},
                {.lot = 4, .id = 5000}}));
  EXPECT_EQ(chat.TickerIds, Ids({0, kHairpin, 0, 0}));
  EXPECT_EQ(Row(0).Name->Caption, "It20001");
  EXPECT_EQ(Row(0).Price->Caption, "777");
  EXPECT_EQ(Row(0).Seller->Caption, "Ann");
  EXPECT_EQ(Row(0).Turn->Caption, std::string(at::kTurnHead) + "3" + at::kTurnTail);
  EXPECT_EQ(Row(0).Further[0]->Caption, "Hairpin");
  EXPECT_EQ(Row(0).Icon->ItemId, kPendant);
  EXPECT_EQ(Row(0).Icon->Durability, 30);
  // An id of 10,000 or below is an empty listing.
  EXPECT_EQ(Row(3).Name->Caption, "");
  EXPECT_EQ(Row(3).Icon->ItemId, 0u);
  EXPECT_TRUE(g_AuctionHandle->Lots[3].BidAllowed);
}

TEST_F(AuctionTest, ListsApplyEntryByEntryPassingLotZeroUntilABadEntry) {
  Open();
  Receive(Lots({{.lot = 1, .price = 100}}));
  // A fifth entry is applied like the others.
  Receive(Lots({{.lot = 1, .price = 1}, {.lot = 2}, {.lot = 3}, {.lot = 4}, {.lot = 1, .price = 9}}));
  EXPECT_EQ(g_AuctionHandle->Lots[0].Price, 9u);
  // A lot number beyond the window's rows, or an entry cut short, ends the list: the entries before
  // it stay applied.
  for (const std::string& payload : {Lots({{.lot = 2, .price = 20}, {.lot = 5}}), Lots({{.lot = 2, .price = 20}}) + "\x01\x02"}) {
    g_AuctionHandle->Lots[1].Price = 0;
    EXPECT_ANY_THROW(Receive(payload));
    EXPECT_EQ(g_AuctionHandle->Lots[1].Price, 20u);
  }
  // An entry with lot number 0 is passed over and the list goes on.
  Receive(Lots({{.lot = 2, .price = 40}, {.lot = 0, .price = 70}, {.lot = 3, .price = 50}}));
  EXPECT_EQ(g_AuctionHandle->Lots[1].Price, 40u);
  EXPECT_EQ(g_AuctionHandle->Lots[2].Price, 50u);
}

TEST_F(AuctionTest, BidsAndRaisesSendOnlyWhatTheListingAllows) {
  Open();
  struct Case {
    const char* name;
    bool raise;
    std::uint32_t price;
    std::uint16_t id;
    const char* typed;
    std::string sent;  // empty: nothing sent and the editor emptied
  };
  const Case cases[] = {
      {"a bid above the price", false, 500, kPendant, "600", TNetMessage(10, 3).Byte(1).Long(600).Word(kPendant).Bytes()},
      {"a bid at the price", false, 500, kPendant, "500", ""},
      {"not a number", false, 500, kPendant, "6x0", ""},
      {"more than 32 bits", false, 500, kPendant, "4294967296", ""},
      {"a raise of 99", true, 500, kPendant, "99", ""},
      {"a raise of 100", true, 500, kPendant, "100", TNetMessage(10, 3).Byte(1).Long(600).Word(kPendant).Bytes()},
      {"a raise past 32 bits", true, 0xFFFFFF00u, kPendant, "256", ""},
      {"an empty listing", false, 500, 0, "600", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Receive(Lots({{.lot = 1, .id = c.id, .price = c.price}}));
    Twb_Editor* editor = c.raise ? Row(0).RaiseEditor : Row(0).BidEditor;
    editor->SetText(c.typed);
    (c.raise ? Row(0).RaiseButton : Row(0).BidButton)->DoLeftButtonDown(0, 0, 0);
    const std::vector<std::string> sent = world.link.Take();
    if (c.sent.empty()) {
      EXPECT_TRUE(sent.empty());
      EXPECT_EQ(editor->GetText(), c.id == 0 ? c.typed : "");
    } else {
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(sent[0], c.sent);
      // A second bid waits until the listing comes again.
      (c.raise ? Row(0).RaiseButton : Row(0).BidButton)->DoLeftButtonDown(0, 0, 0);
      EXPECT_TRUE(world.link.Take().empty());
    }
  }
}

TEST_F(AuctionTest, ThePickerOffersEquipmentAndSendsPiecesAndStacks) {
  TAuctionHandle& handle = Open();
  g_AuctionForm->Listings[2].SaleButton->DoLeftButtonDown(0, 0, 0);
  TItemSelectForm& picker = *g_ItemSelectForm;
  EXPECT_TRUE(picker.Visible);
  EXPECT_EQ(picker.ListingNumber, 3);
  ASSERT_EQ(handle.SaleCount, 3);  // the potion's kind is not offered
  EXPECT_EQ(handle.SaleList[1].ItemId, kStack);
  EXPECT_EQ(handle.SaleList[1].Position, 2);

  // A single piece: quantity 1, fixed; its price stops at 20,000,000.
  picker.PickCell(0, 0);
  ASSERT_TRUE(picker.Selected);
  EXPECT_EQ(picker.QuantityEditor->GetText(), "1");
  EXPECT_FALSE(picker.QuantityEditor->Enabled);
  picker.PriceEditor->SetText("20000001");
  picker.ConfirmSale();
  EXPECT_TRUE(world.link.Take().empty());
  EXPECT_EQ(picker.PriceEditor->GetText(), "");
  picker.PriceEditor->SetText("20000000");
  picker.ConfirmSale();
  EXPECT_EQ(world.link.TakeOne(), TNetMessage(10, 2).Byte(3).Word(kPendant).Byte(30).Byte(40).Byte(0).Long(20000000).Bytes());
  EXPECT_FALSE(picker.Visible);
  EXPECT_FALSE(picker.Selected);

  // A stack may ask up to the extra money capacity more, for part of its count.
  world.role.ExtraMoneyLimit = 5000;
  picker.PickCell(0, 1);
  EXPECT_TRUE(picker.QuantityEditor->Enabled);
  picker.PriceEditor->SetText("20005000");
  picker.QuantityEditor->SetText("301");
  picker.ConfirmSale();
  EXPECT_TRUE(world.link.Take().empty());
  picker.QuantityEditor->SetText("300");
  picker.ConfirmSale();
  EXPECT_EQ(world.link.TakeOne(), TNetMessage(10, 2).Byte(3).Word(kStack).Byte(1).Byte(44).Byte(0).Long(20005000).Bytes());

  // The same cell twice deselects; a cell past the list does nothing.
  picker.PickCell(0, 0);
  picker.PriceEditor->SetText("5");
  picker.PickCell(0, 0);
  EXPECT_FALSE(picker.Selected);
  EXPECT_EQ(picker.PriceEditor->GetText(), "");
  picker.PickCell(1, 0);
  EXPECT_FALSE(picker.Selected);
}

TEST_F(AuctionTest, TheLastWeightMarkStaysWhenTheLoadIsNearItsLimit) {
  TAuctionHandle& handle = Open();
  world.role.MaxLoad = 1000;
  world.role.Load = 950;
  handle.BuildSaleList();
  EXPECT_EQ(handle.SaleCount, 2);
  world.role.Load = 900;
  handle.BuildSaleList();
  EXPECT_EQ(handle.SaleCount, 3);
}

TEST_F(AuctionTest, OutcomesMoveMoneyAndItemsWithOrWithoutTheWindow) {
  const auto money = [](int sub, std::uint32_t value, std::string rest = {}) {
    ByteWriter w;
    w.U8(static_cast<std::uint8_t>(sub));
    w.U32(value);
    return w.TakeString() + rest;
  };
  const std::string hairpin = Ids({kHairpin}) + std::string("\x05\x06\x00\x01\x00", 5);
  // Without the window: the prompt line.
  Receive(money(6, 1500));
  EXPECT_EQ(world.role.Money, 1500);
  EXPECT_EQ(world.LastPrompt(), std::string(at::kSoldGainHead) + "500" + at::kSoldGainTail);
  Receive(money(6, 1500));
  EXPECT_EQ(world.LastPrompt(), at::kSold);
  Receive(money(7, 1200, hairpin));
  EXPECT_EQ(world.role.Money, 1200);
  EXPECT_EQ(world.LastPrompt(), std::string(at::kBoughtHead) + "300" + at::kBoughtTail + "Hairpin");
  EXPECT_EQ(world.role.Bag[4].ItemId, kHairpin);
  // With the window: notices; a purchase that did not change the money shows nothing.
  Open();
  Receive(money(7, 1200, hairpin));
  EXPECT_TRUE(notice.Shown.empty());
  EXPECT_EQ(world.role.Bag[5].ItemId, kHairpin);
  Receive(money(13, 900, Ids({kHairpin, 1})));
  EXPECT_EQ(world.role.Money, 900);
  EXPECT_EQ(notice.Shown.back(), std::string(at::kUnsold) + "Hairpin" + at::kToBank + "|5000");
  Receive("\x05" + hairpin);
  EXPECT_EQ(notice.Shown.back(), std::string(at::kReturnedHead) + "Hairpin" + at::kReturnedTail + "|5000");
  Receive("\x04");
  EXPECT_EQ(notice.Shown.back(), std::string(at::kChannelFull) + "|3000");
  // A field the message does not hold ends it: nothing is read as 0.
  EXPECT_ANY_THROW(Receive(std::string("\x06\x01\x02", 3)));
  EXPECT_EQ(world.role.Money, 900);
}

TEST_F(AuctionTest, TheTickerTakesTheIdsAndTheClock) {
  GameClock::Set(123456);
  Receive("\x13" + Ids({kPendant, kHairpin}));
  EXPECT_EQ(chat.TickerIds, Ids({kPendant, kHairpin}));
  EXPECT_EQ(chat.TickerSetAt, 123456u);
  // Outside the channel the listings still clear a sold lot's ticker id, and nothing is opened.
  ASSERT_EQ(g_AuctionHandle, nullptr);
  Receive(Lots({{.lot = 1, .id = kPendant, .turn = 2}, {.lot = 2, .id = kHairpin, .turn = 1}}));
  EXPECT_EQ(chat.TickerIds, Ids({0, kHairpin}));
  EXPECT_EQ(g_AuctionHandle, nullptr);
}

// A double click on the chat's ticker runs the command panel's auction command: the channel opens
// on the quiet scenes of a city 1..43, on its work scenes only while nobody works.
TEST_F(AuctionTest, TheTickerDoubleClickOpensTheChannelWhereThePlaceAllows) {
  Ti_CountryForm panel;
  test::ScopedGlobal<Ti_CountryForm> panelGuard{g_CountryForm, &panel};
  if (!world.role.AutoWork) world.role.AutoWork = std::make_unique<TJ_AutoWork>();
  Tcs_Man* own = world.men.GetOwnMan();
  ASSERT_NE(own, nullptr);
  const std::string opened = "\xA9\xE7\xBD\xE6\xC0\x57\xB9\x44";                       // 拍賣頻道
  const std::string refused = "\xB5\x4C\xAA\x6B\xB6\x7D\xB1\xD2\xA9\xE7\xC0\x57";      // 無法開啟拍頻
  const std::string notHere = "\xA6\xB9\xA6\x61\xA4\xA3\xAF\xE0" + refused.substr(4);  // 此地不能開啟拍頻
  const std::string working = "\xA4\x75\xA7\x40\xA4\xA4\xA1\x41" + refused + "|8000";  // 工作中，無法開啟拍頻
  const std::string buyingTool =
      "\xB6\x52\xA4\x75\xA8\xE3" + refused.substr(0, 8) + "...|5000";  // 買工具無法開啟...
  const std::string resting =
      "\xA5\xF0\xAE\xA7\xA4\xA4\xA1\x41\xB5\x4C\xAA\x6B\xB0\xB1\xA4\xEE\xA4\x75\xA7\x40\xAA\xAC\xBA\x41|5000";
  struct TickerCase {
    const char* name;
    std::uint16_t map;
    std::uint8_t autoWork;
    bool manWorks;
    std::uint8_t workFlag;
    std::string prompt;
    std::string notice;
  };
  const std::vector<TickerCase> cases = {
      {"main scene", 1400, 0, false, 0, opened, ""},
      {"market", 2613, 0, false, 0, opened, ""},
      {"work scene, idle", 1403, 0, false, 0, opened, ""},
      {"work scene, the man works", 1403, 0, true, 0, "", working},
      {"work scene, the work flag", 1424, 0, false, 1, "", working},
      {"quiet scene, the man works", 1448, 0, true, 1, opened, ""},
      {"another scene", 1405, 0, false, 0, notHere, ""},
      {"outside the cities", 99, 0, false, 0, refused, ""},
      {"beyond city 43", 4400, 0, false, 0, refused, ""},
      {"buying a tool", 1400, 2, false, 0, "", buyingTool},
      {"resting", 1400, TJ_AutoWork::kResting, false, 0, "", resting},
  };
  world.ui.handler.SetMousePos(chat.Left + 30, chat.Top + 20);
  for (const TickerCase& c : cases) {
    SCOPED_TRACE(c.name);
    world.role.MapNo = c.map;
    world.role.AutoWork->Step = c.autoWork;
    world.role.WorkState = c.workFlag;
    own->IsWorking = c.manWorks ? 1 : 0;
    world.prompt.Lines.clear();
    notice.Shown.clear();
    chat.DoDblClick();
    EXPECT_EQ(world.LastPrompt(), c.prompt);
    EXPECT_EQ(notice.Shown,
              c.notice.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.notice});
    EXPECT_EQ(world.link.Take(), c.prompt == opened ? std::vector<std::string>{TNetMessage(10, 1).Bytes()}
                                                    : std::vector<std::string>{});
  }
  // The auction window already open: the channel is not asked for again.
  world.role.MapNo = 1400;
  world.role.AutoWork->Step = 0;
  world.role.WorkState = 0;
  own->IsWorking = 0;
  Open();
  world.prompt.Lines.clear();
  chat.DoDblClick();
  EXPECT_NE(world.LastPrompt(), opened);
  EXPECT_TRUE(world.link.Take().empty());
}

// The practice world's auctioneer: the player enters the channel, puts the emerald he is handed
// up for sale, sees another player's bid on it, and bids on the auctioneer's pendant.
TEST_F(AuctionTest, ThePracticeAuctioneerTakesListingsAndBids) {
  using namespace test::auction_code;
  world.items.Add(kEmerald).equipmentKind = 9;
  test::PracticeWorld practice;
  for (int client : {1, 2}) {
    practice.Join(client);
    practice.Receive(client, std::string("\x07\x04", 2), 1000);
  }
  practice.TakeOutbox();
  std::uint32_t now = 1000;
  const auto exchange = [&] {
    for (const std::string& m : world.link.Take()) practice.Receive(1, m, now += 10);
    for (auto& [to, m] : practice.TakeOutbox())
      if (to == 1) ctrl.Dispatch(m.code, m.payload);
  };
  world.sender.SendAuctionChannel(0);
  exchange();
  ASSERT_NE(g_AuctionHandle, nullptr);
  EXPECT_EQ(Row(0).Price->Caption, "100");
  EXPECT_EQ(chat.TickerIds, Ids({kJade, kHairpin, 0, 0}));
  ASSERT_EQ(world.role.Bag[4].ItemId, kEmerald);

  // The emerald goes up on the third listing.
  g_AuctionForm->Listings[2].SaleButton->DoLeftButtonDown(0, 0, 0);
  ASSERT_EQ(g_AuctionHandle->SaleCount, 4);
  g_ItemSelectForm->PickCell(0, 3);
  ASSERT_EQ(g_ItemSelectForm->Item.ItemId, kEmerald);
  g_ItemSelectForm->PriceEditor->SetText("300");
  g_ItemSelectForm->ConfirmSale();
  exchange();
  EXPECT_EQ(notice.Shown.front(), std::string(at::kListed) + "|5000");
  EXPECT_EQ(Row(2).Icon->ItemId, kEmerald);
  EXPECT_EQ(Row(2).Price->Caption, "300");
  EXPECT_EQ(std::count_if(world.role.Bag.begin(), world.role.Bag.end(),
                          [](const TBagSlotRec& s) { return s.ItemId == kEmerald && s.Count > 0; }),
            0);

  // Another player bids on it.
  practice.Receive(2, TNetMessage(10, 3).Byte(3).Long(400).Word(kEmerald).Bytes(), now += 10);
  exchange();
  EXPECT_EQ(Row(2).Price->Caption, "400");
  EXPECT_EQ(Row(2).Turn->Caption, std::string(at::kTurnHead) + "2" + at::kTurnTail);

  // The player bids on the pendant.
  Row(0).BidEditor->SetText("150");
  Row(0).BidButton->DoLeftButtonDown(0, 0, 0);
  exchange();
  EXPECT_EQ(practice.Auction().Listings()[0].price, 150u);
  EXPECT_EQ(Row(0).Price->Caption, "150");
  EXPECT_TRUE(g_AuctionHandle->Lots[0].BidAllowed);
}

}  // namespace auction_cases
}  // namespace qel
