// The slot machines: the stake and place checks before a spin, the request that goes out once the
// spinning reels wrap after stop, the server's result run down to its symbols, the time-out, the
// prize machine's automatic stop, page buttons, prize overflow check and lamps, and the voucher.
#include <gtest/gtest.h>

#include "common/byte_io.h"
#include "common/game_clock.h"
#include "gamebase/prize_values.h"
#include "handlers/msg_rcv_ctrl.h"
#include "panels/item_image.h"
#include "panels/item_rede_form.h"
#include "panels/bag_fixture.h"
#include "shell/luck_bar_password.h"
#include "trade/lucky_bar.h"
#include "trade/lucky_bar_texts.h"
#include "ui/short_msg_form.h"

namespace qel {
namespace {

namespace slt = slot_text;

class SlotNotices : public TShortMsgForm {
 public:
  void ShowMessage(const std::string& text, int durationMs, bool) override {
    shown.push_back(text + "@" + std::to_string(durationMs));
  }
  std::vector<std::string> shown;
};

std::string SlotResultMsg(std::uint16_t prize, std::uint8_t count, std::int32_t left) {
  ByteWriter w;
  w.U8(29), w.U8(1), w.U16(prize), w.U8(count), w.I32(left);
  return w.TakeString();
}

struct SlotMachineTest : ::testing::Test {
  SlotMachineTest() {
    world.role.MapNo = 1916;
    world.role.MaxLoad = 500;
    world.role.BagCapacity = 100;
    PrizePoints = 100;
    OnlineHours = 300;
    LuckBarPassword.State = TLuckBarPassword::kNotUsed;
    GameClock::Set(1000);
  }
  ~SlotMachineTest() override {
    SlotMachine_FreeAll();
    PrizePoints = -1;
    OnlineHours = -1;
    SlotSilentRequest = false;
    g_SlotMachines = {};
    LuckBarPassword.Clear();
  }
  // Runs frames of the open machine, 10 ms apart, until `done` or the limit.
  template <typename Machine, typename Done>
  void RunUntil(Machine*& machine, Done done, int frames = 3000) {
    for (int i = 0; i < frames && machine && !done(); ++i) {
      GameClock::Set(GameClock::Now() + 10);
      machine->Update(world.ui.handler);
    }
  }

  test::BagWorld world;
  SlotNotices notices;
  test::ScopedGlobal<TShortMsgForm> noticesGuard{g_ShortMsgForm, &notices};
  Tcs_MsgRcvCtrl ctrl;
};

TEST_F(SlotMachineTest, ThreeReelStartChecksStakeHoursAndPlace) {
  struct StartCase {
    const char* name;
    std::int32_t points, hours, map;
    bool spins, closes;
    std::string prompt, notice;
  };
  const std::vector<StartCase> cases = {
      {"29 points in the casino", 29, 300, 1916, true, false, "", ""},
      {"28 points", 28, 300, 1916, false, false, slt::kPointsShort29, ""},
      {"outside the casino", 29, 300, 101, false, false, slt::kCasinoOnly, ""},
      {"too few hours", 29, 199, 1916, false, true, "", std::string(slt::kHours200) + "@0"},
      {"prize system closed", -1, 300, 1916, false, true, "", std::string(slt::kPrizeClosed) + "@0"},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.name);
    TB_ok_LUCKY_BAR::OpenNew();
    ASSERT_NE(g_LuckyBar, nullptr);
    world.link.Take();
    world.prompt.Lines.clear();
    notices.shown.clear();
    PrizePoints = c.points;
    OnlineHours = c.hours;
    world.role.MapNo = c.map;
    g_LuckyBar->StartClick();
    EXPECT_EQ(g_LuckyBar == nullptr, c.closes);
    if (g_LuckyBar) {
      EXPECT_EQ(g_LuckyBar->State == TLuckyBarCycle::kSpinning, c.spins);
    }
    EXPECT_EQ(world.LastPrompt(), c.prompt);
    EXPECT_EQ(notices.shown.empty() ? std::string() : notices.shown.back(), c.notice);
  }
}

TEST_F(SlotMachineTest, RequestGoesWhenTheSpinWrapsAndTheResultRunsDown) {
  for (std::uint8_t count : {1, 2, 1, 2, 3}) {
    SCOPED_TRACE(static_cast<int>(count));
    TB_ok_LUCKY_BAR::OpenNew();
    EXPECT_EQ(world.link.Take(), std::vector<std::string>{TNetMessage(37, 6).Byte(0).Bytes()});
    g_LuckyBar->StartClick();
    RunUntil(g_LuckyBar, [&] { return g_LuckyBar->Counter == 5; });
    g_LuckyBar->StopClick();
    g_LuckyBar->StopClick();  // a second press changes nothing
    EXPECT_EQ(g_LuckyBar->Counter, 0);
    EXPECT_TRUE(world.link.Take().empty());
    RunUntil(g_LuckyBar, [&] { return g_LuckyBar->RequestSent; });
    EXPECT_EQ(world.link.Take(), std::vector<std::string>{TNetMessage(37, 30).Bytes()});
    ctrl.Dispatch(40, SlotResultMsg(65002, count, 71));
    EXPECT_EQ(PrizePoints, 71);
    EXPECT_EQ(g_LuckyBar->State, TLuckyBarCycle::kStopping);
    RunUntil(g_LuckyBar, [&] { return g_LuckyBar->State == TLuckyBarCycle::kShown; });
    const auto& f = g_LuckyBar->Finals;
    const int same = (f[0] == 65002) + (f[1] == 65002) + (f[2] == 65002);
    EXPECT_EQ(same, count == 2 ? 3 : 2);
    EXPECT_TRUE(g_LuckyBar->Ready);
    EXPECT_NE(notices.shown.back().find(std::string(slt::kPointsLeft) + ":71"), std::string::npos);
    g_LuckyBar->Close();
  }
}

TEST_F(SlotMachineTest, ResultThatNeverComesClosesAfterThirtySeconds) {
  TB_ok_LUCKY_BAR::OpenNew();
  g_LuckyBar->StartClick();
  g_LuckyBar->StopClick();
  RunUntil(g_LuckyBar, [&] { return g_LuckyBar->RequestSent; });
  const std::uint32_t sent = g_LuckyBar->RequestStamp;
  GameClock::Set(sent + 30000);
  g_LuckyBar->Update(world.ui.handler);
  ASSERT_NE(g_LuckyBar, nullptr);
  GameClock::Set(sent + 30001);
  g_LuckyBar->Update(world.ui.handler);
  EXPECT_EQ(g_LuckyBar, nullptr);
  EXPECT_EQ(notices.shown.back(), std::string(slt::kPrizeClosed) + "@0");
  // A refusal of the server closes the shown machine.
  TB_ok_LUCKY_BAR2::OpenNew();
  ctrl.Dispatch(40, std::string("\x1D\x05", 2));
  EXPECT_EQ(g_LuckyBar2, nullptr);
  EXPECT_EQ(notices.shown.back(), std::string(slt::kWrongPassword) + "@0");
  // With no machine shown a result reads nothing and changes nothing.
  ctrl.Dispatch(40, SlotResultMsg(65002, 1, 5));
  EXPECT_EQ(PrizePoints, 100);
}

// A voucher draw carries a symbol for each shown machine, the first machine's before the prize
// machine's; a hidden machine takes none, and a free draw reaches only a shown prize machine.
TEST_F(SlotMachineTest, AVoucherDrawGoesToTheShownMachinesOnly) {
  TB_ok_LUCKY_BAR::OpenNew();
  TB_ok_LUCKY_BAR2::OpenNew();
  ASSERT_NE(g_LuckyBar, nullptr);
  ASSERT_NE(g_LuckyBar2, nullptr);
  g_LuckyBar->SetVisible(true);
  g_LuckyBar2->SetVisible(true);
  ASSERT_TRUE(g_LuckyBar->Visible && g_LuckyBar2->Visible);
  g_LuckyBar->ResultArrived = g_LuckyBar2->ResultArrived = false;
  ctrl.Dispatch(20, std::string("\x2C\x37\x75\x37\x75", 5));
  EXPECT_TRUE(g_LuckyBar->ResultArrived);
  EXPECT_TRUE(g_LuckyBar2->ResultArrived);
  g_LuckyBar->ResultArrived = g_LuckyBar2->ResultArrived = false;
  g_LuckyBar2->SetVisible(false);
  ctrl.Dispatch(20, std::string("\x51\xEA\xFD\x02", 4));
  EXPECT_FALSE(g_LuckyBar2->ResultArrived);
  g_LuckyBar2->Close();
  g_LuckyBar->SetVisible(false);
  ctrl.Dispatch(20, std::string("\x2C\x37\x75", 3));
  EXPECT_FALSE(g_LuckyBar->ResultArrived);
  g_LuckyBar->Close();
}

TEST_F(SlotMachineTest, PrizeMachineStopsItselfAndShowsThePageOfTheResult) {
  TB_ok_LUCKY_BAR2::OpenNew();
  TB_ok_LUCKY_BAR2* m = g_LuckyBar2;
  world.link.Take();
  PrizePoints = 18;
  m->StartClick();
  EXPECT_EQ(world.LastPrompt(), slt::kPointsShort19);
  PrizePoints = 19;
  m->StartClick();
  ASSERT_EQ(m->State, TLuckyBarCycle::kSpinning);
  const std::uint32_t start = GameClock::Now();
  RunUntil(g_LuckyBar2, [&] { return m->StopPressed; });
  EXPECT_GT(GameClock::Now() - start, TB_ok_LUCKY_BAR2::kAutoStopMs);
  EXPECT_LE(GameClock::Now() - start, TB_ok_LUCKY_BAR2::kAutoStopMs + 10);
  RunUntil(g_LuckyBar2, [&] { return m->RequestSent; });
  // A voucher draw: the symbol of page 3 (30007), count 1.
  ctrl.Dispatch(20, std::string("\x2C\x37\x75", 3));
  EXPECT_EQ(m->State, TLuckyBarCycle::kStopping);
  EXPECT_EQ(m->Page, 3);
  EXPECT_FALSE(m->PageByHand);
  EXPECT_EQ(m->Passing, m->Finals[0]);  // a single prize passes the decoy first
  EXPECT_NE(m->Finals[0], 30007);
  m->PageClick(1);  // nothing while stopping
  EXPECT_EQ(m->Page, 3);
  RunUntil(g_LuckyBar2, [&] { return m->State == TLuckyBarCycle::kShown; });
  EXPECT_EQ(m->ShownSymbol(), 30007);
  m->PageClick(1);
  EXPECT_EQ(m->Page, 1);
  EXPECT_TRUE(m->PageByHand);
  EXPECT_EQ(m->Tiles[0]->ItemId, 65002u);
  EXPECT_EQ(m->Tiles[11]->ItemId, 0u);  // page 1 holds 11 prizes
  // A free draw names the machine on the prompt line.
  ctrl.Dispatch(20, std::string("\x51\xEA\xFD\x02", 4));
  EXPECT_EQ(world.LastPrompt(), slt::kFreeSpin);
  // Two of a prize pass only symbols of the prize's own page.
  EXPECT_EQ(TB_ok_LUCKY_BAR2::PageOf(m->Passing), 1);
  EXPECT_NE(m->Passing, 65002);
  RunUntil(g_LuckyBar2, [&] { return m->State == TLuckyBarCycle::kShown; });
  EXPECT_EQ(m->ShownSymbol(), 65002);
}

TEST_F(SlotMachineTest, PrizeMachineRefusesAPrizeThatWouldOverflowItsStack) {
  struct OverflowCase {
    std::uint8_t cls;
    std::int32_t held;
    bool refused;
  };
  const OverflowCase cases[] = {{0, 900, false}, {0, 901, true}, {'*', 2900, false}, {'*', 2901, true}, {'1', 2901, true}};
  for (const OverflowCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.cls) + "/" + std::to_string(c.held));
    world.role.Bag.clear();
    world.items.Add(65003, c.cls).stackMode = 2;
    world.Fill({{.id = 65003, .count = c.held, .stackMode = 2, .cls = c.cls}});
    notices.shown.clear();
    TB_ok_LUCKY_BAR2::OpenNew();
    g_LuckyBar2->StartClick();
    EXPECT_EQ(g_LuckyBar2->State == TLuckyBarCycle::kSpinning, !c.refused);
    EXPECT_EQ(notices.shown.size(), c.refused ? 1u : 0u);
  }
}

// A prize tile describes its item with the flag byte as the prize count and the second item
// byte as the current value.
TEST_F(SlotMachineTest, APrizeTileTellsItsFlagByteAsThePrizeCount) {
  Tk_ItemRedeForm hint;
  test::ScopedGlobal<Tk_ItemRedeForm> hintGuard{g_ItemRedeForm, &hint};
  TB_ok_LUCKY_BAR2::OpenNew();
  ASSERT_NE(g_LuckyBar2, nullptr);
  Ok_Imagekk* tile = g_LuckyBar2->Tiles[0];
  tile->ShowPrize(65002, 7, 9, 3);
  const Twb_Point p = tile->ScreenPos();
  world.ui.handler.MouseX = p.x + 5, world.ui.handler.MouseY = p.y + 5;
  tile->Update(world.ui.handler);
  GameClock::Set(GameClock::Now() + 501);
  tile->Update(world.ui.handler);
  EXPECT_EQ(hint.PrizeShown, 1);
  EXPECT_NE(hint.PrizeText.find("3"), std::string::npos);
  g_LuckyBar2->Close();
}

TEST_F(SlotMachineTest, LampsCaptionsAndAMovedVoucher) {
  struct LampCase {
    std::uint16_t symbol;
    std::array<int, 5> lamps;
  };
  const LampCase lamps[] = {{65002, {1, 1, 1, 1, 1}}, {65145, {1, 1, 1, 1, 0}}, {65177, {1, 0, 0, 0, 0}}, {12345, {1, 0, 0, 0, 0}}};
  for (const LampCase& c : lamps) EXPECT_EQ(TB_ok_LUCKY_BAR2::LampsFor(c.symbol), c.lamps) << c.symbol;
  EXPECT_EQ(TB_ok_LUCKY_BAR2::CenterName(65219, "Gem"), "     Gemx5");
  EXPECT_EQ(TB_ok_LUCKY_BAR2::CenterName(65210, "Gem"), "    Gemx100");
  EXPECT_EQ(TB_ok_LUCKY_BAR::CenterName("Gem"), "    Gem");
  // PickOther never answers the given symbol's group.
  for (int i = 0; i < 50; ++i) {
    const std::uint16_t other = TB_ok_LUCKY_BAR::PickOther(25083);
    EXPECT_TRUE(other != 25083 && other != 25088 && other != 25137);
  }

  // A voucher that left its bag slot refuses the start and closes the machine.
  world.Fill({{.id = 56607, .count = 1, .stackMode = 2}});
  const TItemRec5 voucher{56607, 0, 1, 0};
  SlotMachine_OpenByVoucher(2, 1, voucher);
  ASSERT_NE(g_LuckyBar2, nullptr);
  EXPECT_EQ(g_SlotMachines.Mode, 2);
  world.role.Bag[0].ItemId = 0;
  world.role.Bag[0].Count = 0;
  g_LuckyBar2->StartClick();
  EXPECT_EQ(g_LuckyBar2, nullptr);
  EXPECT_EQ(world.LastPrompt(), slt::kNoVoucher2);
  // A stack of five vouchers used from the bag: the stopped spin stakes one piece of it.
  world.role.Bag.clear();
  world.Fill({{.id = 56607, .hi = 0, .lo = 5, .count = 5, .stackMode = 2}});
  Tk_ItemImage::UseItem(56607, 1);
  ASSERT_NE(g_LuckyBar2, nullptr);
  world.link.Take();
  g_LuckyBar2->StartClick();
  g_LuckyBar2->StopClick();
  RunUntil(g_LuckyBar2, [&] { return g_LuckyBar2->RequestSent; });
  EXPECT_EQ(world.link.Take(), std::vector<std::string>{TNetMessage(19, 1).Raw(voucher.Wire()).Byte(1).Check(3).Bytes()});
  // The three-reel machine's voucher works only in the city.
  world.role.MapNo = 101;
  SlotMachine_OpenByVoucher(1, 1, TItemRec5{65168, 0, 1, 0});
  EXPECT_EQ(g_LuckyBar, nullptr);
  EXPECT_EQ(world.LastPrompt(), slt::kCityOnly);
}

}  // namespace
}  // namespace qel
