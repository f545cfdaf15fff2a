// The lottery wheel: opened at the server's word, the start's checks and request, the server's draw
// laid out round the ring, the light run in either direction (or by itself after ten seconds) onto
// the server's prize cell with the stop told once, the close rules and the wheel message's checks.
#include <gtest/gtest.h>

#include "common/byte_io.h"
#include "common/errors.h"
#include "common/game_clock.h"
#include "gamebase/prize_values.h"
#include "handlers/msg_rcv_ctrl.h"
#include "minigames/mary_game.h"
#include "minigames/mary_table.h"
#include "net/net_message.h"
#include "panels/bag_fixture.h"
#include "shell/luck_bar_password.h"
#include "trade/lucky_bar_texts.h"
#include "ui/do_tag_button.h"
#include "ui/short_msg_form.h"

namespace qel {
namespace {

class WheelNotices : public TShortMsgForm {
 public:
  void ShowMessage(const std::string& text, int, bool) override { shown.push_back(text); }
  std::vector<std::string> shown;
};

std::string WheelMsg(std::uint8_t kind, std::uint16_t key, std::uint16_t item, std::uint16_t count, std::uint8_t cell,
                     std::int32_t points = 0) {
  ByteWriter w;
  w.U8(36), w.U8(kind), w.U16(key), w.U16(item), w.U16(count), w.U8(cell);
  if (kind == 2) w.I32(points);
  return w.TakeString();
}

std::string WheelRequest(std::uint8_t kind) { return TNetMessage(37, 37).Byte(kind).Bytes(); }

struct LotteryWheelTest : ::testing::Test {
  LotteryWheelTest() {
    world.role.BagCapacity = 100;
    PrizePoints = 100;
    LuckBarPassword.State = TLuckBarPassword::kNotUsed;
    GameClock::Set(1000);
  }
  ~LotteryWheelTest() override {
    Mary_FreeAll();
    PrizePoints = -1;
    LuckBarPassword.Clear();
    MaryResult = {};
  }
  TMaryForm& Open() {
    ctrl.Dispatch(40, std::string("\x24\x01", 2));
    EXPECT_NE(g_MaryForm, nullptr);
    return *g_MaryForm;
  }
  // Frames 10 ms apart while the wheel is open, until `done` or the limit.
  template <typename Done>
  void RunUntil(Done done, int frames = 5000) {
    for (int i = 0; i < frames && g_MaryForm && !done(); ++i) {
      GameClock::Set(GameClock::Now() + 10);
      g_MaryForm->Update(world.ui.handler);
    }
  }
  // Start pressed and the server's draw of `key` (item of the built-in table) in `cell`.
  void StartAndDraw(TMaryForm& wheel, std::uint16_t key, std::uint8_t cell) {
    wheel.StartButton->DoLeftButtonDown(0, 0, 0);
    EXPECT_EQ(world.link.Take(), std::vector<std::string>{WheelRequest(2)});
    ctrl.Dispatch(40, WheelMsg(2, key, MaryTable_ItemOf(key), MaryTable_CountOf(key), cell, 81));
  }

  test::BagWorld world;
  WheelNotices notices;
  test::ScopedGlobal<TShortMsgForm> noticesGuard{g_ShortMsgForm, &notices};
  Tcs_MsgRcvCtrl ctrl;
};

TEST(LotteryWheelRules, StepsIntervalsCountdownAndLabels) {
  EXPECT_EQ(TMaryForm::StepsRight(5, 3), 70);
  EXPECT_EQ(TMaryForm::StepsLeft(5, 3), 74);
  EXPECT_EQ(TMaryForm::StepsRight(0, 9), 81);
  EXPECT_EQ(TMaryForm::StepsLeft(0, 9), 63);
  const std::vector<std::pair<int, std::uint32_t>> intervals = {{1, 800}, {3, 800},  {4, 400}, {7, 400},
                                                                 {8, 100}, {11, 100}, {12, 5},  {16, 5}, {80, 5}};
  for (const auto& [steps, ms] : intervals) EXPECT_EQ(TMaryForm::StepInterval(steps), ms) << steps;
  const std::vector<std::pair<std::uint32_t, std::string>> digits = {
      {0, "10"}, {499, "10"}, {500, "9"}, {1499, "9"}, {1500, "8"}, {9000, "1"}, {9499, "1"}, {9500, "0"}, {10000, "0"}};
  for (const auto& [ms, shown] : digits) EXPECT_EQ(TMaryForm::CountdownDigits(ms), shown) << ms;
  EXPECT_EQ(TMaryForm::CellPos(1), (std::array<int, 2>{141, 109}));
  EXPECT_EQ(TMaryForm::CellPos(8), (std::array<int, 2>{381, 149}));
  EXPECT_EQ(TMaryForm::CellPos(19), (std::array<int, 2>{141, 349}));
  EXPECT_EQ(TMaryForm::CellPos(24), (std::array<int, 2>{141, 149}));
  EXPECT_THROW(TMaryForm::CellPos(25), RangeError);
  EXPECT_EQ(Help_ExpandLineBreaks("a>>b>>>c"), "a\rb\r>c");
  EXPECT_EQ(Help_ExpandLineBreaks(">>>>"), "\r\r");
}

TEST_F(LotteryWheelTest, TheLightLandsOnTheServersPrizeAndTheStopIsToldOnce) {
  TMaryForm& wheel = Open();
  struct Run {
    bool right;
    std::uint8_t cell;
    int lightBefore;
  };
  // From cell 0 (first run) and then onward from where the light stood.
  for (const Run& run : {Run{true, 3, 0}, Run{false, 17, 3}, Run{true, 24, 17}, Run{false, 1, 24}}) {
    SCOPED_TRACE(std::to_string(run.cell));
    ASSERT_EQ(wheel.LightCell, run.lightBefore);
    StartAndDraw(wheel, 52, run.cell);
    EXPECT_EQ(wheel.Choosing, 1);
    EXPECT_EQ(PrizePoints, 81);
    (run.right ? wheel.RightButton : wheel.LeftButton)->DoLeftButtonDown(0, 0, 0);
    const int steps = run.right ? TMaryForm::StepsRight(run.lightBefore, run.cell)
                                : TMaryForm::StepsLeft(run.lightBefore, run.cell);
    EXPECT_EQ(wheel.StepsLeftToGo, steps);
    RunUntil([&] { return !wheel.Spinning; });
    EXPECT_EQ(wheel.LightCell, run.cell);
    EXPECT_EQ(world.link.Take(), std::vector<std::string>{WheelRequest(4)});
    EXPECT_EQ(wheel.StartButton->Latched, 0);
    EXPECT_EQ(wheel.RightButton->Latched, 1);
    ASSERT_FALSE(notices.shown.empty());
    EXPECT_NE(notices.shown.back().find(slot_text::kWonHead), std::string::npos);
    // Kind 4: no blink.
    EXPECT_EQ(wheel.Blink, 0);
    RunUntil([] { return false; }, 50);
    EXPECT_TRUE(world.link.Take().empty());
  }
  // The whole ring was revealed, with the prize in its cell.
  EXPECT_EQ(wheel.Revealed, 1);
  EXPECT_EQ(MaryWheel[0].Key, 52);
}

TEST_F(LotteryWheelTest, WithoutAChoiceTheLightRunsClockwiseAfterTenSeconds) {
  TMaryForm& wheel = Open();
  StartAndDraw(wheel, 5, 9);  // a rare prize
  RunUntil([&] { return wheel.Spinning; });
  EXPECT_GE(GameClock::Now() - wheel.CountdownStamp, TMaryForm::kChoiceMs);
  EXPECT_EQ(wheel.Clockwise, 1);
  RunUntil([&] { return !wheel.Spinning; });
  EXPECT_EQ(wheel.LightCell, 9);
  EXPECT_EQ(wheel.Blink, 1);
}

TEST_F(LotteryWheelTest, OnlyKindsOneToThreeBlinkWhenTheSpinEnds) {
  // A prize file may hold a kind-0 record; the wheel loads its table when it opens.
  const std::vector<TMaryPrizeRec> file = {
      {900, 30001, 10, 0, 1}, {901, 30002, 10, 1, 1}, {902, 30003, 10, 3, 1}, {903, 30004, 10, 4, 1}};
  for (const auto& [key, blinks] : std::vector<std::pair<std::uint16_t, int>>{{900, 0}, {901, 1}, {902, 1}, {903, 0}}) {
    SCOPED_TRACE(key);
    TMaryForm& wheel = Open();
    MaryTable = file;
    StartAndDraw(wheel, key, 5);
    wheel.RightButton->DoLeftButtonDown(0, 0, 0);
    RunUntil([&] { return !wheel.Spinning; });
    EXPECT_EQ(wheel.Blink, blinks);
    Mary_FreeAll();
    world.link.Take();
  }
  MaryTable = MaryTable_BuiltIn();
}

TEST_F(LotteryWheelTest, AChangeIsOnePerStartAndLaysTheWheelOutAnew) {
  TMaryForm& wheel = Open();
  StartAndDraw(wheel, 52, 4);
  wheel.ChangeButton->DoLeftButtonDown(0, 0, 0);
  EXPECT_EQ(world.link.Take(), std::vector<std::string>{WheelRequest(3)});
  wheel.ChangeButton->DoLeftButtonDown(0, 0, 0);
  EXPECT_TRUE(world.link.Take().empty());
  ctrl.Dispatch(40, WheelMsg(3, 60, MaryTable_ItemOf(60), 3, 11));
  EXPECT_EQ(MaryWheel[10].Key, 60);
  EXPECT_EQ(wheel.Choosing, 1);
  wheel.LeftButton->DoLeftButtonDown(0, 0, 0);
  RunUntil([&] { return !wheel.Spinning; });
  EXPECT_EQ(wheel.LightCell, 11);
}

TEST_F(LotteryWheelTest, ClosingWhileChoosingIsRefusedAndWhileSpinningTellsTheStopOnce) {
  TMaryForm& wheel = Open();
  StartAndDraw(wheel, 52, 6);
  wheel.CloseClick();
  EXPECT_EQ(g_MaryForm, &wheel);
  EXPECT_NE(world.LastPrompt().find("\xB5L\xAAk\xB5\xB2\xA7\xF4"), std::string::npos);  // 無法結束
  wheel.RightButton->DoLeftButtonDown(0, 0, 0);
  RunUntil([&] { return wheel.StepsLeftToGo < 40; });
  wheel.CloseClick();
  EXPECT_EQ(g_MaryForm, nullptr);
  EXPECT_EQ(world.link.Take(), std::vector<std::string>{WheelRequest(4)});
  EXPECT_NE(notices.shown.back().find(slot_text::kWonHead), std::string::npos);
}

TEST_F(LotteryWheelTest, TheBagIsHiddenByTheWindowPassWhileTheWheelIsOpen) {
  TMaryForm& wheel = Open();
  world.ui.handler.ShowForm(&world.bag, true);
  wheel.Update(world.ui.handler);
  EXPECT_TRUE(world.bag.Visible);  // queued, not hidden inside the wheel's own pass
  world.ui.handler.RunQueues();
  EXPECT_FALSE(world.bag.Visible);
}

TEST_F(LotteryWheelTest, StartRefusals) {
  TMaryForm& wheel = Open();
  PrizePoints = 18;
  wheel.StartButton->DoLeftButtonDown(0, 0, 0);
  EXPECT_EQ(world.LastPrompt(), slot_text::kPointsShort19);
  EXPECT_EQ(world.link.Take(), std::vector<std::string>{TNetMessage(37, 14).Bytes()});
  EXPECT_EQ(wheel.StartButton->Latched, 0);
  // An unknown balance lets the start go on.
  PrizePoints = -1;
  wheel.StartButton->DoLeftButtonDown(0, 0, 0);
  EXPECT_EQ(world.link.Take(), std::vector<std::string>{WheelRequest(2)});
  EXPECT_EQ(wheel.StartButton->Latched, 1);
  // No password setting yet: nothing is sent.
  Mary_Open();
  LuckBarPassword.State = 0;
  g_MaryForm->StartButton->DoLeftButtonDown(0, 0, 0);
  EXPECT_TRUE(world.link.Take().empty());
  EXPECT_EQ(world.LastPrompt(), slot_text::kNoPassword);
}

TEST_F(LotteryWheelTest, TheWheelMessageIsChecked) {
  // A draw while the wheel is closed is only stored.
  ctrl.Dispatch(40, WheelMsg(2, 28, 65274, 6, 5, 50));
  EXPECT_EQ(g_MaryForm, nullptr);
  EXPECT_EQ(MaryResult.Cell, 5);
  EXPECT_EQ(PrizePoints, 50);
  // A negative balance ends the message after the result is stored.
  ctrl.Dispatch(40, WheelMsg(2, 29, 65278, 3, 7, -5));
  EXPECT_EQ(MaryResult.Key, 29);
  EXPECT_EQ(PrizePoints, 50);
  // A cell off the ring or a short draw is refused whole.
  EXPECT_THROW(ctrl.Dispatch(40, WheelMsg(3, 28, 65274, 3, 0)), RangeError);
  EXPECT_THROW(ctrl.Dispatch(40, WheelMsg(3, 28, 65274, 3, 25)), RangeError);
  EXPECT_THROW(ctrl.Dispatch(40, std::string("\x24\x02\x01\x00\x02", 5)), ReadError);
  EXPECT_EQ(MaryResult.Key, 29);
  // Errors, the spin count and the double sign.
  ctrl.Dispatch(40, std::string("\x24\x04\x02", 3));
  EXPECT_EQ(world.LastPrompt(), "\xA7I\xB4\xAB\xA6\xB8\xBC\xC6\xA4\xA3\xA8\xAC");  // 兌換次數不足
  ctrl.Dispatch(40, std::string("\x24\x05\x07\x01", 4));
  EXPECT_EQ(world.role.WheelSpinCount, 263);
  TMaryForm& wheel = Open();
  struct DoubleCase {
    std::uint16_t key, count;
    bool shown;
  };
  for (const DoubleCase& c : {DoubleCase{28, 6, true}, DoubleCase{43, 6, false}, DoubleCase{28, 3, false},
                              DoubleCase{33, 200, true}, DoubleCase{999, 2, true}}) {
    wheel.Double = 0;
    ctrl.Dispatch(40, WheelMsg(3, c.key, 1, c.count, 2));
    EXPECT_EQ(wheel.Double, c.shown ? 1 : 0) << c.key << " x" << c.count;
  }
  // A second open while one is shown keeps it.
  ctrl.Dispatch(40, std::string("\x24\x01", 2));
  EXPECT_EQ(g_MaryForm, &wheel);
}

}  // namespace
}  // namespace qel
