// Code 103 from byte fixtures: the historic battles' results in the notice box and the chat, the
// ranking lists, the marks and scores of the characters on the map, the invitations answered with
// their exact bytes, the food contest's results shown once, and the event-point exchange.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/errors.h"
#include "events/event_hooks.h"
#include "handlers/event_result_texts.h"
#include "handlers/event_results.h"
#include "handlers/msg_rcv_ctrl.h"
#include "nation/bulletin_form.h"
#include "nation/list_board_form.h"
#include "panels/chat_texts.h"
#include "panels/npc_message_form.h"
#include "panels/running_form.h"
#include "panels/stalk_form2.h"
#include "support/chat_log.h"
#include "support/headless_ui.h"
#include "support/scoped_global.h"
#include "ui/short_msg_form.h"
#include "world/team.h"
#include "world/world_fixture.h"

namespace qel {
namespace event_results_test {

namespace rt = event_result_text;
using test::Msg;

constexpr std::uint32_t kOwn = 2000, kBo = 3001, kSkipped = 300;

std::string Long32(std::uint32_t v) {
  return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
}
std::string Word16(std::uint16_t v) { return {static_cast<char>(v), static_cast<char>(v >> 8)}; }
std::string Named(const std::string& name) { return static_cast<char>(name.size()) + name; }

class ResultBox : public TShortMsgForm {
 public:
  void ShowMessage(const std::string& text, int durationMs, bool) override {
    shown.push_back(text + "@" + std::to_string(durationMs));
  }
  std::vector<std::string> shown;
};

class EventResultsTest : public ::testing::Test {
 public:
  EventResultsTest() {
    w.role.CharNo = kOwn;
    w.role.Level = 10;
    w.men.GetMan(w.men.AddMan(kBo))->Name = "Bo";
    w.men.GetMan(w.men.AddMan(kSkipped))->Name = "Cy";
    g_EventShellHooks.battleName = [](int n) { return n == 2 ? std::string("Redcliff") : std::string(); };
    g_EventResultValues = {};
  }
  ~EventResultsTest() override { g_EventShellHooks.battleName = nullptr; }
  std::vector<std::string> Notices() { return std::exchange(box.shown, {}); }
  std::vector<std::string> ChatTexts() {
    std::vector<std::string> out;
    for (const test::ChatEntry& e : test::ChatLog(chat)) out.push_back(e.text);
    chat.ClearLog();
    return out;
  }
  std::string LastPrompt() const { return prompt.Lines.empty() ? "" : prompt.Lines.back().Text; }

  test::HeadlessUi ui;
  test::WorldScope w;
  ResultBox box;
  test::ScopedGlobal<TShortMsgForm> boxScope{g_ShortMsgForm, &box};
  Tk_STalkForm2 chat;
  test::ScopedGlobal<Tk_STalkForm2> chatScope{g_STalkForm2, &chat};
  Tk_NpcMessageForm rumours;
  test::ScopedGlobal<Tk_NpcMessageForm> rumoursScope{g_NpcMessageForm, &rumours};
  Tk_RunningForm prompt;
  test::ScopedGlobal<Tk_RunningForm> promptScope{g_RunningForm, &prompt};
  Tcs_MsgRcvCtrl rcv;
};

// A kind-3 result of battle 2: outcome, both heroes (with their ignored values), the rewards.
std::string BattleResult(int outcome, const std::string& attacker, const std::string& defender) {
  const std::string ignored = Msg({0}) + Word16(0) + Long32(0);
  return Msg({5, 1, 3}) + Word16(2) + Msg({outcome}) + Named(attacker) + ignored + Named(defender) + ignored +
         Msg({2}) + Long32(50) + Msg({1}) + Long32(300);
}

TEST_F(EventResultsTest, HistoricBattleResultsByOutcome) {
  const std::string report = std::string("Redcliff") + rt::kQuickReport;
  const std::string winners = std::string(rt::kWinnersGet) + rt::kMoney + "300" + rt::kTael + ",";
  struct Case {
    int outcome;
    std::string attacker, defender;
    const char* result;  // null: no notice
    std::string chat;
  } cases[] = {
      {15, "Guan", "Lu", rt::kAttackerWon,
       report + rt::kAttackerBeat + winners + "[Guan]" + rt::kIn + "Redcliff" + rt::kTigerTitle + rt::kFame + "50."},
      // 25 / 10 is a defender win; its hero is empty although the attacker's is given.
      {25, "Guan", "", rt::kDefenderWon, report + rt::kDefenderBeat + winners + rt::kNoTiger},
      {35, "Guan", "Lu", rt::kDraw, report + rt::kDraw},
      {45, "Guan", "Lu", nullptr, report},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.outcome);
    const std::size_t rumoursBefore = rumours.Lines.size();
    rcv.Dispatch(103, BattleResult(c.outcome, c.attacker, c.defender));
    // The chat's system notice also pops up for 20 s; the result's own notice waits for a click.
    std::vector<std::string> notices = Notices();
    ASSERT_FALSE(notices.empty());
    EXPECT_TRUE(notices.back().ends_with("@20000"));
    notices.pop_back();
    if (c.result) {
      ASSERT_EQ(notices.size(), 1u);
      EXPECT_EQ(notices[0], std::string(rt::kHistoricBattle) + "Redcliff]" + rt::kResultIs + c.result + "@0");
      EXPECT_GT(rumours.Lines.size(), rumoursBefore);
    } else {
      EXPECT_TRUE(notices.empty());
    }
    EXPECT_EQ(ChatTexts(), std::vector<std::string>{chat_text::kSystemNotice + c.chat});
  }
  // The announcement of a battle starting; a negative reward ends the message.
  rcv.Dispatch(103, Msg({5, 1, 2}) + Word16(2));
  EXPECT_EQ(Notices(), std::vector<std::string>{std::string("[Redcliff]") + rt::kBattleBegins + "@0"});
  std::string negative = BattleResult(15, "Guan", "Lu");
  negative.replace(negative.size() - 4, 4, Long32(0xFFFFFFFF));
  EXPECT_THROW(rcv.Dispatch(103, negative), RangeError);
  EXPECT_TRUE(ChatTexts().empty());
}

TEST_F(EventResultsTest, RankingListsPadNamesAndStopAtAnEmptyName) {
  std::string payload = Msg({6, 1, 2});
  for (int i = 1; i <= 10; ++i) payload += Named(i == 1 ? "Sixsix" : "P" + std::to_string(i)) + Long32(100 + i);
  payload += Named("") + Named("late") + Long32(1);
  rcv.Dispatch(103, payload);
  const std::vector<std::string> notices = Notices();
  ASSERT_EQ(notices.size(), 1u);
  const std::string& text = notices[0];
  EXPECT_TRUE(text.starts_with(std::string(" ") + rt::kSurvivalTop + "\r 1. Sixsix" + std::string(12, ' ') + "101\r"));
  EXPECT_TRUE(text.ends_with("\r10. P10" + std::string(15, ' ') + "110\r@0"));  // no leading blank
  EXPECT_EQ(text.find("late"), std::string::npos);
  // No entry: the list's empty text; the war-steed list reads 16-bit scores.
  rcv.Dispatch(103, Msg({6, 1, 2}));
  rcv.Dispatch(103, Msg({9, 1, 2}) + Named("Ann") + Word16(7));
  EXPECT_EQ(Notices(), (std::vector<std::string>{std::string(rt::kSurvivalNone) + "@0",
                                                 std::string(" ") + rt::kSteedTop + "\r 1. Ann" +
                                                     std::string(15, ' ') + "7\r@0"}));
}

TEST_F(EventResultsTest, MarksAndScoresOfTheCharactersOnTheMap) {
  Tcs_Man& bo = *w.men.ManById(kBo);
  Tcs_Man& cy = *w.men.ManById(kSkipped);
  // Survival scores skip the numbers 80..500 and the characters not on the map.
  rcv.Dispatch(103, Msg({6, 1, 4}) + Long32(kBo) + Long32(42) + Long32(kSkipped) + Long32(9) + Long32(7777) + Long32(5));
  EXPECT_EQ(bo.EventScore, 42);
  EXPECT_EQ(cy.EventScore, 0);
  rcv.Dispatch(103, Msg({2, 1, 4}) + Long32(kBo) + Long32(5) + Long32(kSkipped) + Long32(0));
  EXPECT_EQ(bo.EventFlagA, 1);
  EXPECT_EQ(cy.EventFlagA, 0);
  // War-steed marks are contest flag B; the side byte is taken when present and not 0. Neither
  // makes the men tournament fighters.
  rcv.Dispatch(103, Msg({9, 1, 4}) + Long32(kBo) + Long32(1) + Msg({2}) + Long32(kSkipped) + Long32(1));
  EXPECT_EQ(bo.EventFlagB, 1);
  EXPECT_EQ(bo.ContestTeam, 2);
  EXPECT_EQ(cy.EventFlagB, 1);
  EXPECT_EQ(bo.InContest, 0);
  rcv.Dispatch(103, Msg({9, 1, 4}) + Long32(kBo) + Long32(0));
  EXPECT_EQ(bo.EventFlagB, 0);
  // The own values and the in-event flags.
  rcv.Dispatch(103, Msg({2, 2, 1}));
  rcv.Dispatch(103, Msg({2, 1, 1}) + Word16(12));
  rcv.Dispatch(103, Msg({6, 1, 1}) + Long32(900));
  EXPECT_EQ(w.role.Gauges[1].Shown, 1);
  EXPECT_EQ(w.role.Gauges[1].Score, 12);
  EXPECT_EQ(w.role.Gauges[2].Score, 900);
  EXPECT_EQ(Notices(), std::vector<std::string>{std::string(rt::kChopStarts) + "@2000"});
  rcv.Dispatch(103, Msg({2, 2, 2}));
  EXPECT_EQ(w.role.Gauges[1].Shown, 0);
  EXPECT_EQ(DuelListOpen, 2);
  EXPECT_THROW(rcv.Dispatch(103, Msg({6, 1, 4}) + Long32(0x80000000u) + Long32(1)), RangeError);
}

TEST_F(EventResultsTest, InvitationsAreAnsweredWithTheirBytes) {
  struct Case {
    std::string message;
    bool yes;
    std::vector<std::string> sent;
  } cases[] = {
      {Msg({2, 3}), true, {Msg({103, 2, 2, 1})}},
      {Msg({9, 3}), false, {Msg({103, 8, 2, 2})}},
      {Msg({6, 3}), true, {Msg({103, 5, 2, 1})}},
      {Msg({8, 2}) + "Tigers", true, {Msg({103, 7, 2, 1})}},
      {Msg({8, 3}), true, {Msg({103, 7, 3})}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    rcv.Dispatch(103, c.message);
    ASSERT_EQ(prompt.QuestionCount(), 1);
    c.yes ? prompt.YesClick() : prompt.NoClick();
    EXPECT_EQ(w.link.Take(), c.sent);
  }
  EXPECT_EQ(prompt.Questions.size(), 0u);
  rcv.Dispatch(103, Msg({8, 2}) + "Tigers");
  EXPECT_EQ(prompt.Questions.front().Question, std::string(rt::kAcceptOpen) + "Tigers>");
  prompt.CloseQuestions(2);
  w.link.Take();
  // Refusing to enter the battle only tells how to enter later; the survival game asks from level 6.
  rcv.Dispatch(103, Msg({8, 3}));
  prompt.NoClick();
  EXPECT_TRUE(w.link.Take().empty());
  EXPECT_EQ(LastPrompt().substr(0, sizeof rt::kBattleStarted - 1), rt::kBattleStarted);
  w.role.Level = 5;
  rcv.Dispatch(103, Msg({6, 3}));
  EXPECT_EQ(prompt.QuestionCount(), 0);
  // The survival game's start leaves the own team; its leader dissolves it.
  TSe_Team team;
  test::ScopedGlobal<TSe_Team> teamScope{g_Team, &team};
  team.LeaderNo = kBo;
  rcv.Dispatch(103, Msg({6, 2, 1}));
  team.LeaderNo = kOwn;
  rcv.Dispatch(103, Msg({6, 2, 1}));
  EXPECT_EQ(w.link.Take(), (std::vector<std::string>{Msg({17, 5}), Msg({17, 2})}));
}

// The food contest sets each contestant's working or resting figure; the own figure differs.
TEST_F(EventResultsTest, ContestantsTakeTheirWorkPoses) {
  Tcs_Man& me = *w.men.GetMan(w.men.AddMan(kOwn));
  Tcs_Man& bo = *w.men.ManById(kBo);
  w.role.MapNo = 4711;
  struct Case {
    std::string message;
    std::int32_t myFigure, boFigure;
  };
  for (const Case& c : std::vector<Case>{{Msg({1, 2}) + Long32(kBo) + Msg({0}), 0, 61005},
                                         {Msg({1, 5}) + Long32(kOwn), 61004, 61005},
                                         {Msg({1, 4}) + Long32(kOwn) + Msg({0, 0}), 61001, 61005},
                                         {Msg({1, 9}) + Long32(kBo) + Msg({0}) + Word16(3), 61001, 61002}}) {
    rcv.Dispatch(103, c.message);
    EXPECT_EQ(me.BodyPic, c.myFigure);
    EXPECT_EQ(bo.BodyPic, c.boFigure);
  }
  // Away from the contest's map nothing changes.
  w.role.MapNo = 100;
  rcv.Dispatch(103, Msg({1, 5}) + Long32(kBo));
  EXPECT_EQ(bo.BodyPic, 61002);
}

TEST_F(EventResultsTest, ContestSummaryGiftsAndExchange) {
  // The food contest: orders away from map 4711 are ignored; the results are shown once anywhere.
  w.role.MapNo = 100;
  rcv.Dispatch(103, Msg({1, 6}) + Long32(kBo) + Msg({2}) + Word16(0));
  const std::string results = Msg({1, 7, 1}) + Long32(kBo) + Named("Bo") + Msg({1}) + Word16(8);
  rcv.Dispatch(103, results);
  rcv.Dispatch(103, results);
  EXPECT_EQ(Notices(), std::vector<std::string>{std::string(rt::kSoupResultsHead) + "\r" + rt::kRankPrefix + "1" +
                                                rt::kRankSuffix + " Bo (8" + rt::kPortions + ")\r\r" +
                                                rt::kSoupCongrats + "@30000"});
  w.role.MapNo = 4711;
  rcv.Dispatch(103, Msg({1, 6}) + Long32(kBo) + Msg({2}) + Word16(0));
  EXPECT_EQ(Notices(), std::vector<std::string>{std::string(rt::kSoupFailed) + "@2000"});

  // The nation-war summary needs its first byte 1.
  std::string summary;
  for (int i = 1; i <= 10; ++i) summary += Long32(static_cast<std::uint32_t>(i));
  rcv.Dispatch(103, Msg({3, 2}) + summary);
  EXPECT_TRUE(Notices().empty());
  rcv.Dispatch(103, Msg({3, 1}) + summary);
  const std::vector<std::string> war = Notices();
  ASSERT_EQ(war.size(), 1u);
  EXPECT_TRUE(war[0].starts_with(std::string(rt::kWarSummaryHead) + "1>;" + rt::kDefender + rt::kTroopsLeft + "<2>;"));
  EXPECT_TRUE(war[0].ends_with(std::string(rt::kDefender) + rt::kMoraleLeft + "<10>;@0"));

  // Table texts; an index outside its table ends the message.
  rcv.Dispatch(103, Msg({7, 2, 8}));
  rcv.Dispatch(103, Msg({8, 1, 11}));
  EXPECT_EQ(Notices(), (std::vector<std::string>{std::string(rt::kWelcome8) + "@0", std::string(rt::kMatch11) + "@0"}));
  EXPECT_THROW(rcv.Dispatch(103, Msg({7, 2, 10})), RangeError);
  EXPECT_THROW(rcv.Dispatch(103, Msg({6, 1, 5, 4}) + Named("a") + Msg({1}) + Named("b")), RangeError);

  // The exchange: the balance is kept even while the own character is busy.
  w.role.State = 3;
  rcv.Dispatch(103, Msg({10, 3, 40}));
  EXPECT_EQ(g_EventResultValues.eventPoints, 40);
  EXPECT_TRUE(LastPrompt().starts_with(rt::kStopOtherWork));
  rcv.Dispatch(103, Msg({10, 4, 1, 9, 12}));
  EXPECT_EQ(g_EventResultValues.eventPoints, 12);
  EXPECT_EQ(g_EventResultValues.lastReward, Ti_ListBoardForm::ExchangeRows()[8].Text);
  EXPECT_TRUE(LastPrompt().starts_with(std::string(rt::kGotReward) + Ti_ListBoardForm::ExchangeRows()[8].Text + rt::kPointsLeft + "12"));
  // Groups 1 to 9 wait for the own character; the exchange does not.
  test::ScopedGlobal<Tcs_Role> noRole{g_Role, nullptr};
  rcv.Dispatch(103, Msg({7, 2, 8}));
  EXPECT_TRUE(Notices().empty());
  rcv.Dispatch(103, Msg({10, 3, 7}));
  EXPECT_EQ(g_EventResultValues.eventPoints, 7);
}

}  // namespace event_results_test
}  // namespace qel
