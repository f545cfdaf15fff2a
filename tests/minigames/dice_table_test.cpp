// The dice table: opened by the server's seat answer in the casino scene only, the result's dice
// lighting their cells and the gain told only when the silver grew, the stake confirmations laying
// chips, the stake requests and their refusals, a typed amount, leaving during the roll, and the
// server's values checked.
#include <gtest/gtest.h>

#include "common/byte_io.h"
#include "common/errors.h"
#include "common/game_clock.h"
#include "handlers/msg_rcv_ctrl.h"
#include "minigames/betting_form.h"
#include "net/net_message.h"
#include "panels/bag_fixture.h"
#include "shell/scene_ctrl.h"
#include "ui/short_msg_form.h"

namespace qel {
namespace {

class DiceTableNotices : public TShortMsgForm {
 public:
  void ShowMessage(const std::string& text, int, bool) override { shown.push_back(text); }
  std::vector<std::string> shown;
};

// A message of group 2 (the dice table) with its sub-code and fields.
std::string TableMsg(std::uint8_t sub, const std::string& fields = {}) {
  return std::string{2, static_cast<char>(sub)} + fields;
}
std::string TableU32(std::int64_t v) {
  ByteWriter w;
  w.I32(static_cast<std::int32_t>(v));
  return w.TakeString();
}
std::string TableBytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s += static_cast<char>(b);
  return s;
}

struct DiceTableTest : ::testing::Test {
  DiceTableTest() {
    world.role.MapNo = 1416;
    world.role.Money = 5000;
    GameClock::Set(10000);
  }
  ~DiceTableTest() override { BettingForm_FreeAll(); }
  Tk_BettingForm& OpenBetting() {
    ctrl.Dispatch(70, TableMsg(1, TableBytes({1})));
    EXPECT_NE(g_BettingForm, nullptr);
    ctrl.Dispatch(70, TableMsg(3, TableBytes({1, 30})));
    world.link.Take();
    return *g_BettingForm;
  }
  static std::string Stake(int cellId, int op, std::int64_t amount, std::int64_t x = 0, std::int64_t y = 0) {
    TNetMessage m(44, 2, 2);
    m.Byte(cellId + 2).Byte(op).Long(amount);
    if (op == 1) m.Long(x).Long(y);
    return m.Bytes();
  }

  test::BagWorld world;
  DiceTableNotices notices;
  test::ScopedGlobal<TShortMsgForm> noticesGuard{g_ShortMsgForm, &notices};
  Tcs_SceneCtrl scene;
  test::ScopedGlobal<Tcs_SceneCtrl> sceneGuard{g_SceneCtrl, &scene};
  Tcs_MsgRcvCtrl ctrl;
};

TEST_F(DiceTableTest, TheSeatAnswerOpensTheTableOnlyInTheCasinoAndLeavingRestoresTheScene) {
  world.role.MapNo = 140;
  ctrl.Dispatch(70, TableMsg(1, TableBytes({1})));
  ctrl.Dispatch(70, TableMsg(4, TableU32(7)));
  EXPECT_EQ(g_BettingForm, nullptr);
  ctrl.Dispatch(70, TableMsg(1, TableBytes({2})));
  EXPECT_EQ(world.LastPrompt(), "\xBD\xE4\xB3\xF5\xA4H\xBC\xC6\xA4w\xBA\xA1");  // 賭場人數已滿

  world.role.MapNo = 1416;
  scene.SceneType = 0;
  ctrl.Dispatch(70, TableMsg(4, TableU32(7)));
  ASSERT_NE(g_BettingForm, nullptr);
  EXPECT_EQ(scene.SceneType, Tk_BettingForm::kSceneType);
  EXPECT_EQ(g_BettingForm->IndexOfPlayer(7), 0);
  ctrl.Dispatch(70, TableMsg(2, TableU32(7) + TableU32(8) + TableU32(9)));
  EXPECT_EQ(g_BettingForm->Players.size(), 3u);
  EXPECT_EQ(g_BettingForm->Rows, 2);
  ctrl.Dispatch(70, TableMsg(5, TableU32(8)));
  EXPECT_EQ(g_BettingForm->Players.size(), 2u);
  EXPECT_EQ(g_BettingForm->Rows, 2);  // the scroll range stays until another sits down

  g_BettingForm->Leave();
  EXPECT_EQ(world.link.Take(), std::vector<std::string>{TNetMessage(44, 2, 3).Bytes()});
  EXPECT_EQ(g_BettingForm, nullptr);
  EXPECT_EQ(scene.SceneType, 0);
}

TEST_F(DiceTableTest, TheResultLightsItsCellsAndTellsOnlyAGain) {
  struct Case {
    std::array<int, 3> dice;
    std::array<int, 3> lit;
  };
  const Case cases[] = {
      {{4, 4, 4}, {17, 10, 22}}, {{6, 6, 6}, {17, 16, 24}}, {{1, 1, 1}, {18, 1, 19}},
      {{1, 2, 3}, {18, 4, 0}},   {{5, 5, 1}, {17, 9, 0}},
  };
  Tk_BettingForm& table = OpenBetting();
  for (const Case& c : cases) {
    ctrl.Dispatch(70, TableMsg(3, TableBytes({1, 30})));
    ctrl.Dispatch(70, TableMsg(8, TableBytes({c.dice[0], c.dice[1], c.dice[2]}) + TableU32(5000) + TableBytes({0})));
    std::vector<int> lit;
    for (int id = 1; id <= 24; ++id)
      if (table.Cell(id)->Highlight) lit.push_back(id);
    std::vector<int> expected;
    for (int id : c.lit)
      if (id) expected.push_back(id);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(lit, expected) << c.dice[0] << c.dice[1] << c.dice[2];
    EXPECT_EQ(table.Phase, 3);
  }
  EXPECT_TRUE(notices.shown.empty());
  ctrl.Dispatch(70, TableMsg(3, TableBytes({1, 30})));
  ctrl.Dispatch(70, TableMsg(8, TableBytes({2, 3, 4}) + TableU32(4000) + TableBytes({0})));
  EXPECT_TRUE(notices.shown.empty());
  EXPECT_EQ(world.role.Money, 5000);
  ctrl.Dispatch(70, TableMsg(3, TableBytes({1, 30})));
  ctrl.Dispatch(70, TableMsg(8, TableBytes({2, 3, 4}) + TableU32(6200) + TableBytes({0})));
  EXPECT_EQ(notices.shown, std::vector<std::string>{"\xC0\xF2\xB1o\xBB\xC8\xA8\xE2<1200>"});  // 獲得銀兩<1200>
  EXPECT_EQ(world.role.Money, 6200);
  EXPECT_EQ(table.NetBalance, 1200);
  // The next betting puts the lights out and clears the round.
  ctrl.Dispatch(70, TableMsg(3, TableBytes({1, 30})));
  for (int id = 1; id <= 24; ++id) EXPECT_FALSE(table.Cell(id)->Highlight);
  EXPECT_EQ(table.Dice, (std::array<std::uint8_t, 3>{6, 6, 6}));
}

TEST_F(DiceTableTest, ConfirmedStakesLayChipsUpToTwentyACell) {
  Tk_BettingForm& table = OpenBetting();
  ctrl.Dispatch(70, TableMsg(9, TableBytes({3}) + TableU32(250) + TableU32(250) + TableU32(140)));
  EXPECT_EQ(table.Stake[1], 200);
  EXPECT_EQ(table.Chips.size(), 2u);
  for (const TBettingChip& chip : table.Chips) {
    EXPECT_GE(chip.X, 238);
    EXPECT_LE(chip.X, 293);  // moved into cell 1
    EXPECT_GE(chip.Y, 125);
    EXPECT_LE(chip.Y, 148);
  }
  EXPECT_EQ(table.TotalStake, 250u);
  EXPECT_EQ(table.NetBalance, -250);
  ctrl.Dispatch(70, TableMsg(9, TableBytes({4}) + TableU32(50) + TableU32(300) + TableU32(150)));
  EXPECT_EQ(table.Stake[2], 100);
  EXPECT_EQ(table.Chips.size(), 3u);
  ctrl.Dispatch(70, TableMsg(9, TableBytes({19}) + TableU32(2000) + TableU32(100) + TableU32(200)));
  EXPECT_EQ(table.Chips.size(), 23u);
  ctrl.Dispatch(70, TableMsg(9, TableBytes({19}) + TableU32(2500) + TableU32(100) + TableU32(200)));
  EXPECT_EQ(table.Chips.size(), 23u);
  EXPECT_EQ(table.Cell(17)->Caption, "2500");
  // Taken back: the caption follows; chips go only while the cell holds 2,000 or less.
  ctrl.Dispatch(70, TableMsg(9, TableBytes({4}) + TableU32(0)));
  EXPECT_EQ(table.Stake[2], 0);
  EXPECT_EQ(table.Chips.size(), 22u);
  EXPECT_EQ(table.TotalStake, 250u + 50u + 2500u - 100u);  // each change counts as the server told it
  // The table's figures: a list, then single changes (a cell code outside 3..26 is ignored).
  ctrl.Dispatch(70, TableMsg(10, TableU32(9) + TableU32(9) + TableU32(500) + TableU32(700)));
  EXPECT_EQ(table.Cell(1)->CornerLabel, "500");
  EXPECT_EQ(table.Cell(2)->CornerLabel, "700");
  ctrl.Dispatch(70, TableMsg(16, TableBytes({1, 3}) + TableU32(100)));
  ctrl.Dispatch(70, TableMsg(16, TableBytes({2, 4}) + TableU32(200)));
  ctrl.Dispatch(70, TableMsg(16, TableBytes({1, 27}) + TableU32(200)));
  EXPECT_EQ(table.Cell(1)->CornerLabel, "600");
  EXPECT_EQ(table.Cell(2)->CornerLabel, "500");
}

TEST_F(DiceTableTest, StakesAreAskedOfTheServerWithinTheCellsLimit) {
  Tk_BettingForm& table = OpenBetting();
  table.PlaceBet(5, 100);
  EXPECT_EQ(world.LastPrompt(), "\xBD\xD0\xA5\xFD\xBF\xEF\xBE\xDC\xA4U\xAA`");  // 請先選擇下注
  EXPECT_TRUE(world.link.Take().empty());
  table.ToggleBetMode();
  ctrl.Dispatch(70, TableMsg(9, TableBytes({7}) + TableU32(1000) + TableU32(240) + TableU32(130)));
  table.ClickX = 400, table.ClickY = 200;
  table.PlaceBet(5, 9500);
  EXPECT_EQ(world.LastPrompt(), "\xB6W\xB9L\xB3\xE6\xAE\xE6\xA9\xE3\xAA`\xA4W\xAD\xAD");  // 超過單格押注上限
  EXPECT_TRUE(world.link.Take().empty());
  table.PlaceBet(5, 9000);
  EXPECT_EQ(world.link.Take(), std::vector<std::string>{Stake(5, 1, 9000, 400, 200)});
  table.TakeBackBet(5, 300);
  EXPECT_EQ(world.link.Take(), std::vector<std::string>{Stake(5, 2, 300)});
  table.TakeBackBet(6, 300);  // nothing staked there
  // A click of the chosen chip on a cell, then the chip of 1,000.
  Tk_BettingImage* cell = table.Cell(2);
  cell->DoLeftButtonDown(0, 330, 140);
  cell->DoLeftButtonUp(0, 330, 140);
  table.ChipSelectors[1]->DoLeftButtonDown(0, 0, 0);
  EXPECT_EQ(table.Chip, 2);
  EXPECT_TRUE(table.ChipSelectors[1]->Highlight);
  EXPECT_FALSE(table.ChipSelectors[0]->Highlight);
  cell->DoLeftButtonDown(0, 330, 140);
  cell->DoLeftButtonUp(0, 330, 140);
  EXPECT_EQ(world.link.Take(), (std::vector<std::string>{Stake(2, 1, 100, 330, 140), Stake(2, 1, 1000, 330, 140)}));
  // Locked stakes send nothing more.
  table.LockBets();
  table.PlaceBet(5, 100);
  table.TakeBackBet(5, 100);
  EXPECT_TRUE(world.link.Take().empty());
}

TEST_F(DiceTableTest, AHeldCellAsksTheAmountAndPlacesItWhereTheBoxOpened) {
  Tk_BettingForm& table = OpenBetting();
  table.ToggleBetMode();
  world.ui.handler.MouseX = 500, world.ui.handler.MouseY = 180;
  Tk_BettingImage* cell = table.Cell(10);
  cell->DoLeftButtonDown(0, 500, 180);
  GameClock::Set(GameClock::Now() + 999);
  cell->Draw();
  EXPECT_FALSE(world.input.OnNumber);
  GameClock::Set(GameClock::Now() + 1);
  cell->Draw();
  ASSERT_TRUE(world.input.OnNumber);
  cell->DoLeftButtonUp(0, 600, 300);  // the release places nothing
  EXPECT_TRUE(world.link.Take().empty());
  world.input.OnNumber(true, 150);
  EXPECT_EQ(world.LastPrompt(), "\xB3\xCC\xA4p\xB3\xE6\xA6\xEC(100)\xA8\xE2");  // 最小單位(100)兩
  world.input.OnNumber(true, -1);
  world.input.OnNumber(false, 300);
  EXPECT_TRUE(world.link.Take().empty());
  for (int nothing : {0, -100}) {  // hundreds, but no stake: the unit's line again
    world.prompt.Lines.clear();
    world.input.OnNumber(true, nothing);
    EXPECT_EQ(world.LastPrompt(), "\xB3\xCC\xA4p\xB3\xE6\xA6\xEC(100)\xA8\xE2") << nothing;
    EXPECT_TRUE(world.link.Take().empty()) << nothing;
  }
  world.input.OnNumber(true, 300);
  EXPECT_EQ(world.link.Take(), std::vector<std::string>{Stake(10, 1, 300, 500, 180)});
}

// A map entry closes the table while the number box is still open; the box must not answer to a
// cell of the closed table when OK is pressed after a new table has opened (the old one is freed).
TEST_F(DiceTableTest, TheNumberBoxOfAClosedTableAnswersToNothing) {
  Tk_BettingForm& table = OpenBetting();
  table.ToggleBetMode();
  Tk_BettingImage* cell = table.Cell(10);
  cell->DoLeftButtonDown(0, 500, 180);
  GameClock::Set(GameClock::Now() + 1000);
  cell->Draw();
  ASSERT_TRUE(world.input.OnNumber);
  world.ui.handler.SetModal(true, &world.input);

  ctrl.Dispatch(14, std::string(1, '\0'));  // a map entry leaves the table
  EXPECT_EQ(g_BettingForm, nullptr);
  EXPECT_EQ(world.link.Take(), std::vector<std::string>{TNetMessage(44, 2, 3).Bytes()});
  EXPECT_FALSE(world.input.OnNumber);
  EXPECT_FALSE(world.ui.handler.Modal);

  Tk_BettingForm& next = OpenBetting();  // frees the closed table
  next.ToggleBetMode();
  for (char c : std::string("300")) world.input.Field->KeyPress(static_cast<std::uint8_t>(c));
  world.input.OkButton->DoLeftButtonDown(0, 0, 0);
  EXPECT_TRUE(world.link.Take().empty());
}

TEST_F(DiceTableTest, LeavingDuringTheRollWithStakesAsksFirst) {
  Tk_BettingForm& table = OpenBetting();
  ctrl.Dispatch(70, TableMsg(9, TableBytes({7}) + TableU32(500) + TableU32(240) + TableU32(130)));
  ctrl.Dispatch(70, TableMsg(6));
  EXPECT_EQ(table.Phase, 2);
  table.Leave();
  EXPECT_TRUE(world.link.Take().empty());
  ASSERT_TRUE(world.question.OnAnswer);
  world.question.OnAnswer(false, 0);
  EXPECT_NE(g_BettingForm, nullptr);
  world.question.OnAnswer(true, 0);
  EXPECT_EQ(world.link.Take(), std::vector<std::string>{TNetMessage(44, 2, 3).Bytes()});
  EXPECT_EQ(g_BettingForm, nullptr);
  // During the betting the leave goes at once.
  Tk_BettingForm& again = OpenBetting();
  ctrl.Dispatch(70, TableMsg(9, TableBytes({7}) + TableU32(500) + TableU32(240) + TableU32(130)));
  again.Leave();
  EXPECT_EQ(world.link.Take(), std::vector<std::string>{TNetMessage(44, 2, 3).Bytes()});
}

TEST_F(DiceTableTest, TheServersCellCodesDiceAndCountsAreChecked) {
  OpenBetting();
  const std::string bad[] = {
      TableMsg(9, TableBytes({2}) + TableU32(100) + TableU32(0) + TableU32(0)),     // cell code below 3
      TableMsg(9, TableBytes({27}) + TableU32(100) + TableU32(0) + TableU32(0)),    // above 26
      TableMsg(9, TableBytes({5}) + TableU32(-100)),                      // a negative stake
      TableMsg(8, TableBytes({1, 2, 3}) + TableU32(-5) + TableBytes({0})),     // negative silver
      TableMsg(8, TableBytes({0, 2, 7}) + TableU32(5) + TableBytes({0})),      // no die face
  };
  for (const std::string& payload : bad) EXPECT_THROW(ctrl.Dispatch(70, payload), RangeError) << payload.size();
  EXPECT_EQ(world.role.Money, 5000);
  EXPECT_TRUE(g_BettingForm->Chips.empty());
}

// A duel invitation is declined unasked only while the player sits at the dice table.
TEST_F(DiceTableTest, ADuelInvitationIsDeclinedUnaskedOnlyAtTheTable) {
  world.men.GetMan(world.men.AddMan(55))->Name = "Rival";
  const std::string invite = std::string("\x01\x01", 2) + TableU32(55);
  scene.SceneType = Tk_BettingForm::kSceneType;
  ctrl.Dispatch(70, invite);
  EXPECT_EQ(world.prompt.Questions.size(), 1u);
  OpenBetting();
  ctrl.Dispatch(70, invite);
  EXPECT_EQ(world.prompt.Questions.size(), 1u);
  EXPECT_TRUE(world.link.Take().empty());
}

}  // namespace
}  // namespace qel
