// The dice duel: the invitation's question and answer, the opening, the stakes of silver and items
// with their checks, the locks, confirmation and throws rolled to rest with the end of the throw
// reported once, the results' lines and pictures, and the practice world's duel between two players.
#include <gtest/gtest.h>

#include "common/byte_io.h"
#include "common/errors.h"
#include "common/game_clock.h"
#include "handlers/msg_rcv_ctrl.h"
#include "minigames/bett2p_form.h"
#include "net/net_message.h"
#include "panels/bag_fixture.h"
#include "support/practice_duel.h"
#include "support/practice_items.h"
#include "support/practice_trade.h"
#include "support/practice_world.h"
#include "ui/short_msg_form.h"

namespace qel {
namespace {

constexpr std::uint32_t kDuelOpponent = 55;

std::string DuelMsg(std::uint8_t sub, const std::string& fields = {}) { return std::string{1, static_cast<char>(sub)} + fields; }
std::string DuelU32(std::int64_t v) {
  ByteWriter w;
  w.I32(static_cast<std::int32_t>(v));
  return w.TakeString();
}
std::string DuelU16(std::uint16_t v) {
  ByteWriter w;
  w.U16(v);
  return w.TakeString();
}
std::string DuelKind(int kind) { return TNetMessage(44, 1, static_cast<std::uint8_t>(kind)).Bytes(); }
std::string DuelKindLong(int kind, std::int64_t v) { return TNetMessage(44, 1, static_cast<std::uint8_t>(kind)).Long(v).Bytes(); }

struct DiceDuelTest : ::testing::Test {
  DiceDuelTest() {
    world.role.Money = 800;
    world.role.Name = "Me";
    Tcs_Man* other = world.men.GetMan(world.men.AddMan(kDuelOpponent));
    other->Name = "Rival";
    GameClock::Set(5000);
  }
  ~DiceDuelTest() override { Bett2PForm_FreeAll(); }
  Tk_2PBettForm& Open(bool host = true) {
    ctrl.Dispatch(70, DuelMsg(2, DuelU32(kDuelOpponent) + std::string(1, host ? 1 : 0) + DuelU16(10) + DuelU16(50)));
    EXPECT_NE(g_2PBettForm, nullptr);
    world.link.Take();
    return *g_2PBettForm;
  }
  void Frames(int n) {
    for (int i = 0; i < n && g_2PBettForm; ++i) {
      GameClock::Set(GameClock::Now() + 20);
      g_2PBettForm->Update(world.ui.handler);
    }
  }
  std::vector<std::string> Prompts() const {
    std::vector<std::string> out;
    for (const auto& line : world.prompt.Lines) out.push_back(line.Text);
    return out;
  }

  test::BagWorld world;
  Tcs_MsgRcvCtrl ctrl;
};

TEST_F(DiceDuelTest, AnInvitationIsAskedAndItsYesAccepted) {
  ctrl.Dispatch(70, DuelMsg(1, DuelU32(999)));  // not on the map
  EXPECT_TRUE(world.prompt.Questions.empty());
  ctrl.Dispatch(70, DuelMsg(1, DuelU32(kDuelOpponent)));
  ASSERT_EQ(world.prompt.Questions.size(), 1u);
  EXPECT_EQ(world.prompt.Questions.back().Question, "Rival\xC1\xDC\xB1z\xB6i\xA6\xE6\xB9\xEF\xBD\xE4");  // 邀您進行對賭
  world.prompt.Questions.back().OnValue(false, world.prompt.Questions.back().Value);
  EXPECT_TRUE(world.link.Take().empty());
  world.prompt.Questions.back().OnValue(true, world.prompt.Questions.back().Value);
  EXPECT_EQ(world.link.Take(), std::vector<std::string>{DuelKindLong(2, kDuelOpponent)});
  // Not while a duel window shows.
  Open();
  Tk_2PBettForm::AnswerInvitation(true, kDuelOpponent);
  EXPECT_TRUE(world.link.Take().empty());
  EXPECT_EQ(world.LastPrompt(), "\xB5L\xAAk\xB6}\xB1\xD2...");  // 無法開啟...
}

TEST_F(DiceDuelTest, SilverAndItemStakesAreCheckedBeforeTheyGo) {
  ObjDataRecord& stack = world.items.Add(3001, 0);
  stack.unitWeight = 4;
  stack.stackMode = 2;
  world.Fill({{.id = 3001, .hi = 0, .lo = 5, .count = 5, .stackMode = 2}, {.id = 3002}, {.id = 65002}});
  Tk_2PBettForm& duel = Open();
  // The window stands at x 100, and at 0 while the bag window is open.
  world.bag.SetVisible(true);
  duel.Update(world.ui.handler);
  EXPECT_EQ(duel.Left, 0);
  world.bag.SetVisible(false);
  duel.Update(world.ui.handler);
  EXPECT_EQ(duel.Left, 100);
  duel.AskSilver();
  ASSERT_TRUE(world.input.OnNumber);
  world.input.OnNumber(true, 900);
  EXPECT_EQ(world.LastPrompt(), "\xBB\xC8\xA8\xE2\xA4\xA3\xA8\xAC");  // 銀兩不足
  world.input.OnNumber(true, 300);
  EXPECT_EQ(world.link.Take(), std::vector<std::string>{DuelKindLong(3, 300)});
  ctrl.Dispatch(70, DuelMsg(3, DuelU32(7) + DuelU32(300)));
  ctrl.Dispatch(70, DuelMsg(3, DuelU32(kDuelOpponent) + DuelU32(120)));
  EXPECT_EQ(duel.OwnSilver, 300u);
  EXPECT_EQ(duel.OpponentSilver, 120u);
  // A stack asks its count; the count goes high byte first; more than the opponent carries is refused.
  duel.PutBagItem(1, 0);
  world.input.OnNumber(true, 11);
  EXPECT_EQ(world.LastPrompt(), "\xB9\xEF\xA4\xE2\xADt\xAD\xAB\xA4\xA3\xA8\xAC");  // 對手負重不足
  world.input.OnNumber(true, 3);
  EXPECT_EQ(world.link.Take(), std::vector<std::string>{TNetMessage(44, 1, 4).Raw(TItemRec5{3001, 0, 3, 0}.Wire()).Byte(1).Bytes()});
  // A single piece goes at once; item 65002 never.
  duel.PutBagItem(2, 1);
  EXPECT_EQ(world.link.Take().size(), 1u);
  TShortMsgForm notices;
  test::ScopedGlobal<TShortMsgForm> noticesGuard{g_ShortMsgForm, &notices};
  duel.PutBagItem(3, 2);
  EXPECT_TRUE(world.link.Take().empty());
  // The server's word shows the stake and takes it out of the bag.
  ctrl.Dispatch(70, DuelMsg(4, DuelU32(7) + DuelU16(3001) + std::string("\x00\x03\x00\x01", 4)));
  EXPECT_EQ(duel.Places[0]->ItemId, 3001u);
  EXPECT_EQ(duel.Places[0]->Count, 3u);
  EXPECT_EQ(world.role.Bag[0].Count, 2);
  EXPECT_EQ(duel.StakedWeight, 10 + 3 * 4);
  ctrl.Dispatch(70, DuelMsg(4, DuelU32(kDuelOpponent) + DuelU16(3002) + std::string("\x0A\x14\x00\x02", 4)));
  EXPECT_EQ(duel.Places[16]->ItemId, 3002u);
  EXPECT_EQ(duel.OpponentItems, 1);
  // A seventeenth item on one side is out of range.
  for (int i = 1; i < 16; ++i) ctrl.Dispatch(70, DuelMsg(4, DuelU32(kDuelOpponent) + DuelU16(3002) + std::string("\x0A\x14\x00\x02", 4)));
  EXPECT_THROW(ctrl.Dispatch(70, DuelMsg(4, DuelU32(kDuelOpponent) + DuelU16(3002) + std::string("\x0A\x14\x00\x02", 4))), RangeError);
  EXPECT_THROW(ctrl.Dispatch(70, DuelMsg(3, DuelU32(kDuelOpponent) + DuelU32(-1))), RangeError);
}

TEST_F(DiceDuelTest, LocksConfirmationAndThrowsRunToTheResult) {
  Tk_2PBettForm& duel = Open();
  duel.LockStakes();
  EXPECT_EQ(world.link.Take(), std::vector<std::string>{DuelKind(5)});
  ctrl.Dispatch(70, DuelMsg(5, DuelU32(7)));
  EXPECT_FALSE(duel.LockButton->Visible);
  EXPECT_EQ(duel.State, 0);
  ctrl.Dispatch(70, DuelMsg(5, DuelU32(kDuelOpponent)));
  EXPECT_EQ(duel.State, 1);
  duel.ConfirmStakes();
  EXPECT_EQ(world.link.Take(), std::vector<std::string>{DuelKind(9)});
  EXPECT_EQ(duel.State, 6);
  duel.Throw();  // not yet allowed
  EXPECT_TRUE(world.link.Take().empty());
  ctrl.Dispatch(70, DuelMsg(13, std::string(1, 3)));
  EXPECT_EQ(duel.CountdownEnd - duel.CountdownStart, 30000u);
  ctrl.Dispatch(70, DuelMsg(10));
  EXPECT_EQ(duel.State, 4);
  duel.Throw();
  duel.Throw();
  EXPECT_EQ(world.link.Take(), std::vector<std::string>{DuelKind(7)});
  ctrl.Dispatch(70, DuelMsg(7, DuelU32(7) + std::string("\x04\x03\x03", 3)));
  EXPECT_EQ(duel.State, 3);
  EXPECT_EQ(duel.CountdownEnd, 0u);
  // The dice roll along their paths to rest; the end of the throw is told 5 s later, once.
  Frames(300);
  ASSERT_TRUE(duel.DieAtRest(0) && duel.DieAtRest(1) && duel.DieAtRest(2));
  EXPECT_EQ(duel.OwnTotal, 10);
  const std::uint32_t rest = duel.RestAt;
  while (GameClock::Now() - rest < Tk_2PBettForm::kShowThrowMs - 40) Frames(1);
  EXPECT_TRUE(world.link.Take().empty());
  Frames(300);
  EXPECT_EQ(world.link.Take(), std::vector<std::string>{DuelKind(8)});
  ctrl.Dispatch(70, DuelMsg(7, DuelU32(kDuelOpponent) + std::string("\x03\x03\x03", 3)));
  EXPECT_EQ(duel.State, 2);
  Frames(300);
  EXPECT_EQ(duel.OpponentTotal, 9);
  EXPECT_TRUE(world.link.Take().empty());
  // The win: the silver line alone (the opponent staked no item), then the picture.
  ctrl.Dispatch(70, DuelMsg(8, DuelU32(120) + DuelU16(10) + DuelU16(60)));
  EXPECT_EQ(world.LastPrompt(), "\xC0\xF2\xB1o\xBB\xC8\xA8\xE2<120>..");  // 獲得銀兩<120>..
  EXPECT_EQ(duel.State, 5);
  EXPECT_EQ(duel.Counters, (std::array<std::uint16_t, 6>{0, 1, 1, 1, 0, 1}));
  EXPECT_EQ(duel.ResultPicture(), "bt2pwin");
  EXPECT_EQ(duel.OpponentWeightLimit, 60);
  // 8 s later the round starts afresh with the same opponent.
  Frames(Tk_2PBettForm::kResultMs / 20 + 2);
  EXPECT_EQ(duel.State, 0);
  EXPECT_EQ(duel.OwnTotal, 0);
  EXPECT_TRUE(duel.LockButton->Visible);
  EXPECT_EQ(duel.Counters[5], 1);
}

TEST_F(DiceDuelTest, TheResultsLinesAndPictures) {
  world.items.Add(3003, 0).name = "Gem";
  world.items.Add(3004, 0).name = "Ore";
  Tk_2PBettForm& duel = Open(false);
  duel.OpponentItems = 2;
  world.prompt.Lines.clear();
  ctrl.Dispatch(70, DuelMsg(14, DuelU32(50) + DuelU16(3003) + DuelU16(3004) + DuelU16(0) + DuelU16(0)));
  // Two item lines, the first starting with the silver line (the prompt line keeps the start of a
  // long line).
  const std::vector<std::string> lines = Prompts();
  ASSERT_EQ(lines.size(), 2u);
  const std::string silverLine =
      "\xAD\xCB\xBC\xC6\xAE\xC9\xB6\xA1\xA8\xEC\xA1" "A\xA6]\xB9\xEF\xA4\xE8\xA5\xBC\xC2Y\xBB\xEB\xA4l\xC0\xF2\xB1o\xBB\xC8\xA8\xE2<5";
  EXPECT_EQ(lines[0].substr(0, silverLine.size()), silverLine);
  EXPECT_EQ(lines[1], "\xC0\xF2\xB1o<Ore> ");  // 獲得<Ore>
  struct Case {
    int own, opponent;
    bool host;
    std::string picture;
  };
  for (const Case& c : {Case{10, 9, false, "bt2pwin"}, Case{9, 10, false, "bt2plose"}, Case{9, 9, false, ""},
                        Case{0, 0, true, "bt2plose"}, Case{0, 0, false, "bt2pwin"}}) {
    duel.OwnTotal = static_cast<std::uint8_t>(c.own);
    duel.OpponentTotal = static_cast<std::uint8_t>(c.opponent);
    duel.Host = c.host;
    EXPECT_EQ(duel.ResultPicture(), c.picture) << c.own << " " << c.opponent;
  }
  // The opponent leaving closes the window.
  ctrl.Dispatch(70, DuelMsg(6, DuelU32(kDuelOpponent)));
  EXPECT_EQ(g_2PBettForm, nullptr);
}

// Two players of the practice world: the invitation, the stakes, the throws and the settlement.
TEST(PracticeDuelTest, TwoPlayersDuelAndTheWinnerTakesTheSilver) {
  test::PracticeWorld world;
  for (int c : {1, 2}) {
    world.Join(c);
    world.Receive(c, std::string("\x07\x04", 2), 1000);
  }
  world.TakeOutbox();
  const auto duelOf = [&world](int client) {
    std::vector<std::string> out;
    for (auto& [to, m] : world.TakeOutbox())
      if (to == client && m.code == 70 && !m.payload.empty() && m.payload[0] == 1) out.push_back(m.payload);
    return out;
  };
  const std::uint32_t one = test::PracticeWorld::PlayerNumber(1), two = test::PracticeWorld::PlayerNumber(2);
  world.Receive(1, DuelKindLong(1, two), 2000);
  EXPECT_EQ(duelOf(2), std::vector<std::string>{DuelMsg(1, DuelU32(one))});
  world.Receive(2, DuelKindLong(2, one), 2100);
  world.TakeOutbox();
  EXPECT_TRUE(world.Receive(1, DuelKind(9), 2150) == "a confirmation before both locked");
  world.Receive(1, DuelKindLong(3, 200), 2200);
  world.Receive(2, DuelKindLong(3, 100000), 2200);  // more than in hand
  for (int c : {1, 2}) world.Receive(c, DuelKind(5), 2300);
  for (int c : {1, 2}) world.Receive(c, DuelKind(9), 2400);
  const std::vector<std::string> hostSees = duelOf(1);
  ASSERT_FALSE(hostSees.empty());
  EXPECT_EQ(hostSees.back(), DuelMsg(10));  // the host throws first
  world.Receive(1, DuelKind(7), 2500);
  world.Receive(1, DuelKind(7), 2550);  // one throw each
  world.Receive(2, DuelKind(7), 2600);
  const std::vector<std::string> throws = duelOf(1);
  ASSERT_EQ(throws.size(), 2u);
  const auto total = [](const std::string& t) { return t[6] + t[7] + t[8]; };
  const int first = total(throws[0]), second = total(throws[1]);
  world.Receive(1, DuelKind(8), 8000);
  EXPECT_TRUE(duelOf(1).empty());  // the result waits for both throws to be shown
  world.Receive(2, DuelKind(8), 8000);
  const std::vector<std::string> result = duelOf(1);
  ASSERT_FALSE(result.empty());
  const std::int32_t m1 = world.Trade().Find(1)->money, m2 = world.Trade().Find(2)->money;
  const std::int32_t start = test::trade_code::kStartMoney;
  if (first == second) {
    EXPECT_EQ(result.back()[1], 11);
    EXPECT_EQ(m1, start);
  } else if (first > second) {
    EXPECT_EQ(result.back(), DuelMsg(8, DuelU32(0) + DuelU16(0) + DuelU16(test::PracticeDuel::kWeightLimit)));
    EXPECT_EQ(m1, start);
  } else {
    EXPECT_EQ(result.back(), DuelMsg(9, DuelU32(200) + DuelU16(0) + DuelU16(test::PracticeDuel::kWeightLimit)));
    EXPECT_EQ(m1, start - 200);
  }
  EXPECT_EQ(m1 + m2, 2 * start);
}

// "/duel" hands the player the duel token that the player menu's duel entry asks for.
TEST(PracticeDuelTest, TheChatWordHandsOutTheToken) {
  test::PracticeWorld world;
  world.Join(1);
  world.Receive(1, std::string("\x07\x04", 2), 1000);
  world.TakeOutbox();
  EXPECT_EQ(world.Receive(1, std::string("\x02\x07") + test::PracticeDuel::kWord, 2000), "the duel token given");
  bool given = false;
  for (auto& [to, m] : world.TakeOutbox())
    given = given || (to == 1 && m.code == test::World_ItemGained(test::PracticeDuel::kToken, 1).code &&
                      m.payload == test::World_ItemGained(test::PracticeDuel::kToken, 1).payload);
  EXPECT_TRUE(given);
}

}  // namespace
}  // namespace qel
