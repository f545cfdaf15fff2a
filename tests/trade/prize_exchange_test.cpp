// The prize exchange: the menu of the system command, the window made by the server's counts, the
// prizes the owned counts allow, the distribution rules and the exchange as exact bytes.
#include <gtest/gtest.h>

#include "common/byte_io.h"
#include "common/errors.h"
#include "handlers/msg_rcv_ctrl.h"
#include "panels/bag_fixture.h"
#include "trade/letterykind_form.h"
#include "trade/lettery_form.h"
#include "trade/lottery_texts.h"
#include "ui/editor.h"
#include "ui/ok_cancel_form.h"

namespace qel {
namespace {

namespace lot = lottery_text;

// The counts message (code 40 sub-code 16) for 23 owned counts.
std::string CountsMsg(const std::array<std::uint16_t, 23>& owned) {
  // One sub-code byte and 23 counts of two bytes make 47 bytes.
  ByteWriter w;
  w.U8(16);
  for (std::uint16_t c : owned) w.U16(c);
  return w.TakeString();
}

// The exchange window and the menu are reached through globals, so they are freed here while
// `world` still exists; otherwise an open one would carry over into the next test.
struct PrizeExchangeTest : ::testing::Test {
  ~PrizeExchangeTest() override {
    Lettery_FreeAll();
    Tk_Letterykindform::FreeOpen();
  }
  // The old window has to go first, because a counts message is ignored while one exists and the
  // new counts would never arrive.
  Tk_LetteryForm& Open(const std::array<std::uint16_t, 23>& owned) {
    Lettery_FreeAll();
    ctrl.Dispatch(40, CountsMsg(owned));
    EXPECT_NE(g_LetteryForm, nullptr);
    return *g_LetteryForm;
  }
  test::BagWorld world;
  Tcs_MsgRcvCtrl ctrl;
};

// Rows count from 1: the balls are rows 1 to 12 and the cards 13 to 23, the last being the emperor
// card. Runs close into a ring, ball 12 leading on to ball 1 and card 22 to card 13, with the
// emperor card outside the ring.
TEST_F(PrizeExchangeTest, OwnedCountsDecideWhichPrizesMayBeChosen) {
  struct ChoiceCase {
    const char* name;
    int prize;
    std::array<std::uint16_t, 23> owned;
    bool allowed;
  };
  std::array<std::uint16_t, 23> none{};
  // Turns row numbers from 1 into array places from 0; rows that are not named stay at zero.
  auto with = [&](std::initializer_list<std::pair<int, int>> rows) {
    std::array<std::uint16_t, 23> a{};
    for (auto [row, count] : rows) a[static_cast<std::size_t>(row - 1)] = static_cast<std::uint16_t>(count);
    return a;
  };
  // Owning enough kinds is not enough for a run. The refused case of prize 2 has ten of the twelve
  // balls, but rows 3 and 11 are missing, which leaves runs of only seven (4 to 10) and three (12,
  // 1, 2).
  const std::vector<ChoiceCase> cases = {
      {"16: 4 roosters and 3 dogs", 16, with({{10, 4}, {11, 3}}), false},
      {"16: 4 roosters and 4 dogs", 16, with({{10, 4}, {11, 4}}), true},
      {"2: ten kinds across the wrap", 2, with({{11, 1}, {12, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}}), true},
      {"2: ten kinds with two apart missing", 2, with({{1, 1}, {2, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1}, {10, 1}, {12, 1}}), false},
      {"20: three emperor cards", 20, with({{23, 3}}), true},
      {"22: the first seven cards", 22, with({{13, 1}, {14, 1}, {15, 1}, {16, 1}, {17, 1}, {18, 1}, {19, 1}}), true},
      {"24: four cards across the wrap and two balls", 24, with({{21, 1}, {22, 1}, {13, 1}, {14, 1}, {1, 2}}), true},
      {"30: nothing owned", 30, none, false},
  };
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.name);
    Tk_LetteryForm& w = Open(c.owned);
    world.prompt.Lines.clear();
    // ChoosePrize takes a place from 0, while `Prize` holds the number from 1 and keeps 0 for no
    // prize: place 15 chooses prize 16.
    w.ChoosePrize(c.prize - 1);
    EXPECT_EQ(w.Prize, c.allowed ? c.prize : 0);
    EXPECT_EQ(world.LastPrompt(), c.allowed ? std::string() : std::string(lot::kCannotExchange));
  }
  // A second counts message while the window exists is ignored; more counts than kinds are refused.
  Tk_LetteryForm* first = g_LetteryForm;
  ctrl.Dispatch(40, CountsMsg(none));
  EXPECT_EQ(g_LetteryForm, first);
  Lettery_FreeAll();
  // Two more bytes make a 24th count. The window was freed just before, so the message is read as
  // one that would open a new window.
  EXPECT_THROW(ctrl.Dispatch(40, CountsMsg(none) + std::string(2, '\1')), RangeError);
  EXPECT_EQ(g_LetteryForm, nullptr);
}

// Checks the rules on the pieces handed over, apart from those on the pieces owned. The code sent
// is not the prize number: prize 2 sends 2, but prize 10 sends 13 and prize 24 sends 27.
TEST_F(PrizeExchangeTest, DistributionIsCheckedAndSentWithThePrizeCode) {
  std::array<std::uint16_t, 23> owned{};
  // Four of every kind let each prize in the table be chosen, so a refusal can only come from the
  // distribution.
  owned.fill(4);
  struct SendCase {
    const char* name;
    int prize;
    std::vector<std::pair<int, int>> rows;
    int code;  // 0: refused
  };
  // The refused case has the right amounts, four cards and two balls, but rows 13, 15, 17 and 19
  // leave gaps and form no run.
  const std::vector<SendCase> cases = {
      {"24: red to green and two balls", 24, {{13, 1}, {14, 1}, {15, 1}, {16, 1}, {1, 1}, {2, 1}}, 27},
      {"24: white, grey, red, orange and two balls", 24, {{21, 1}, {22, 1}, {13, 1}, {14, 1}, {5, 2}}, 27},
      {"24: four cards not in a run", 24, {{13, 1}, {15, 1}, {17, 1}, {19, 1}, {1, 2}}, 0},
      {"2: ten kinds across the wrap", 2, {{11, 1}, {12, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}}, 2},
      {"10: three balls", 10, {{1, 3}}, 13},
      {"16: four and four", 16, {{10, 4}, {11, 4}}, 19},
      {"20: three emperor cards", 20, {{23, 3}}, 23},
  };
  for (const SendCase& c : cases) {
    SCOPED_TRACE(c.name);
    Tk_LetteryForm& w = Open(owned);
    // Empties the link so that the comparison below sees only what the exchange sends.
    world.link.Take();
    w.ChoosePrize(c.prize - 1);
    ASSERT_EQ(w.Prize, c.prize);
    // Written straight into the window, past the count editor and its limits, so that `Exchange`
    // alone has to judge the distribution.
    for (auto [row, n] : c.rows) w.Distribution[static_cast<std::size_t>(row - 1)] = static_cast<std::uint16_t>(n);
    w.Exchange();
    // A refusal sends nothing and leaves the window open for a correction, so the checks for a
    // finished exchange are skipped.
    if (c.code == 0) {
      EXPECT_TRUE(world.link.Take().empty());
      EXPECT_NE(g_LetteryForm, nullptr);
      continue;
    }
    ByteWriter b;
    b.U8(37), b.U8(19), b.U16(static_cast<std::uint16_t>(c.code));
    for (std::uint16_t d : w.Distribution) b.U16(d);
    EXPECT_EQ(world.link.Take(), std::vector<std::string>{b.TakeString()});
    EXPECT_EQ(g_LetteryForm, nullptr);
  }
}

TEST_F(PrizeExchangeTest, ClicksTypingAndTheEmperorCard) {
  std::array<std::uint16_t, 23> owned{};
  owned[0] = 4;
  owned[22] = 1;
  Tk_LetteryForm& w = Open(owned);
  // Before a prize is chosen a click only reminds.
  w.DoLeftButtonDown(0, w.Left + 100, w.Top + 40);
  EXPECT_EQ(world.LastPrompt(), lot::kChooseFirst);
  w.ChoosePrize(29);  // any three cards: not allowed
  w.ChoosePrize(13);  // five balls: not allowed with four
  // Counts are read when a window is made, so a change to `owned` takes effect only through the
  // new window opened below.
  owned[1] = 3;
  Lettery_FreeAll();
  Tk_LetteryForm& v = Open(owned);
  v.ChoosePrize(9);  // three balls
  ASSERT_EQ(v.Prize, 10);
  // The click that follows passes 0, 0 and still hits the first row, so the row is found from the
  // handler's mouse position and not from the arguments.
  world.ui.handler.MouseX = v.Left + 100;
  world.ui.handler.MouseY = v.Top + 40;  // the first ball row
  v.DoLeftButtonDown(0, 0, 0);
  EXPECT_EQ(v.EditingRow, 1);
  EXPECT_TRUE(v.CountEditor->Visible);
  v.CountEditor->SetText("5");  // more than the four owned: nothing changes
  // The refused count leaves row 1 in editing, which is why the 3 below can be entered without
  // another click.
  v.OnCountEntered();
  EXPECT_EQ(v.Distribution[0], 0);
  v.CountEditor->SetText("3");
  v.OnCountEntered();
  EXPECT_EQ(v.Distribution[0], 3);
  // An accepted count ends the editing, and 0 stands for no row.
  EXPECT_EQ(v.EditingRow, 0);
  // A ball prize cannot take cards.
  v.TogglePage();
  world.prompt.Lines.clear();
  v.DoLeftButtonDown(0, 0, 0);
  EXPECT_EQ(world.LastPrompt(), lot::kWrongPage);
  // The emperor card for a ball: the question, then 37/26 with the target.
  v.ToggleEmperorGrid();
  ASSERT_TRUE(v.EmperorGrid);
  world.link.Take();
  // Agreeing sends the request at once with the chosen ball, 5, and closes the window without a
  // distribution.
  v.OnEmperorAnswer(true, 5);
  EXPECT_EQ(world.link.Take(), std::vector<std::string>{TNetMessage(37, 26).Byte(5).Bytes()});
  EXPECT_EQ(g_LetteryForm, nullptr);
}

// Opening the menu twice keeps the first one. Running its first entry sends only the request for
// the counts and removes the menu, so `menu` must not be used after that; the exchange window is
// made by the server's answer.
TEST_F(PrizeExchangeTest, MenuAsksForTheCountsAndGoes) {
  Tk_Letterykindform::OpenNew();
  Tk_Letterykindform* menu = g_Letterykindform;
  Tk_Letterykindform::OpenNew();
  ASSERT_EQ(g_Letterykindform, menu);
  EXPECT_EQ(menu->EntryAt(menu->Left + 40, menu->Top + 45), 1);
  EXPECT_EQ(menu->EntryAt(menu->Left + 40, menu->Top + 70), 2);
  // The left edge belongs to the entry: 40 from the side hits it and 39 misses, which gives 0.
  EXPECT_EQ(menu->EntryAt(menu->Left + 39, menu->Top + 45), 0);
  world.link.Take();
  menu->RunEntry(1);
  EXPECT_EQ(world.link.Take(), std::vector<std::string>{TNetMessage(37, 18).Bytes()});
  EXPECT_EQ(g_Letterykindform, nullptr);
}

}  // namespace
}  // namespace qel
