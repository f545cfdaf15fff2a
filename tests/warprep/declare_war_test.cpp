// The declare-war window: the numerals of army numbers, the schedule's rows, the battle report's
// words, the choice of departure and attack cities on the map, the war answers of groups 1 and 2
// read from their bytes, and a declaration made against the practice world.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gamebase/city_names.h"
#include "handlers/msg_rcv_ctrl.h"
#include "nation/militia_select_form.h"
#include "panels/panel_fixtures.h"
#include "panels/running_form.h"
#include "panels/stalk_form2.h"
#include "support/chat_log.h"
#include "support/headless_ui.h"
#include "support/nation_scope.h"
#include "support/practice_war.h"
#include "support/practice_world.h"
#include "support/prompt_lines.h"
#include "support/scoped_global.h"
#include "ui/memo.h"
#include "ui/ok_cancel_form.h"
#include "war/war_ctrl.h"
#include "war/war_texts.h"
#include "warprep/declare_war_form.h"
#include "warprep/war_city_table.h"
#include "warprep/lineup.h"
#include "warprep/lineup_answers.h"
#include "warprep/war_materiel.h"
#include "warprep/war_menu.h"
#include "world/world_fixture.h"

namespace qel {
namespace {

using test::Msg;

// 零 一 二 五 七 十 百
const std::string kZero = "\xB9s", kOne = "\xA4@", kTwo = "\xA4G", kFive = "\xA4\xAD", kSeven = "\xA4" "C",
                  kTen = "\xA4Q", kHundred = "\xA6\xCA";
const std::string kAttackersWon = "\xA7\xF0\xA4\xE8\xB3\xD3";  // 攻方勝
// 開始播放國戰戰役: and 大將、軍師、補給未出戰，導致整組織名聲下降、定居地被逐回許昌
const std::string kFilmStartText = "\xB6}\xA9l\xBC\xBD\xA9\xF1\xB0\xEA\xBE\xD4\xBE\xD4\xA7\xD0:";
constexpr const char* kAbsentLeadersTail =
    "\xA4j\xB1N\xA1\x42\xADx\xAEv\xA1\x42\xB8\xC9\xB5\xB9\xA5\xBC\xA5X\xBE\xD4\xA1\x41\xBE\xC9\xADP\xBE\xE3\xB2\xD5"
    "\xC2\xB4\xA6W\xC1n\xA4U\xAD\xB0\xA1\x42\xA9w\xA9~\xA6\x61\xB3Q\xB3v\xA6^\xB3\x5C\xA9\xF7";

TEST(WarNumeralText, WritesArmyNumbersInChineseNumerals) {
  const std::vector<std::pair<int, std::string>> cases = {
      {0, kZero},
      {7, kSeven},
      {10, kTen},
      {15, kTen + kFive},
      {20, kTwo + kTen},
      {105, kOne + kHundred + kZero + kFive},
      {120, kOne + kHundred + kTwo + kTen},
      {100, kOne + kHundred + kZero + kZero},
      {1000, ""},
      {-1, ""},
  };
  for (const auto& [n, text] : cases) EXPECT_EQ(War_NumeralText(n), text) << n;
}

class DeclareWarTest : public ::testing::Test {
 protected:
  DeclareWarTest() {
    w.role.MilitiaNo = kOwnMilitia;
    w.role.MilitiaPost = 1;
    w.role.MapNo = 140;  // the village of city 1
    militia.Funds = 500000;
    DeclareWar_ScheduleMode = 0;
  }
  ~DeclareWarTest() override { DeclareWar_Free(); }

  TSe_DeclareWarForm& Window() { return DeclareWar_Create(); }
  // The cities' states: own cities, every other city neutral and of scale 3.
  void States(std::initializer_list<int> own, int declared = 0, int declaredCity = 0) {
    std::string p = Msg({1, declared, declaredCity});
    for (int city = 1; city <= kWarCities; ++city) {
      const bool mine = std::find(own.begin(), own.end(), city) != own.end();
      p += Msg({city, 0, mine ? kOwnMilitia : 0, 0, 0, 0, 0, 3});
    }
    Rcv(1, p);
  }
  void Rcv(int group, const std::string& rest) { rcv.Dispatch(101, Msg({group}) + rest); }
  std::vector<int> Candidates() {
    std::vector<int> out;
    for (int c = 1; c <= kWarCities; ++c)
      if (Window().Marker(c)->State == 2) out.push_back(c);
    return out;
  }
  void Click(int city) { Window().Marker(city)->DoLeftButtonUp(0, 0, 0); }

  static constexpr int kOwnMilitia = 4;
  test::NationScope nation;
  test::HeadlessUi ui;
  test::WorldScope w;
  std::unique_ptr<Tcs_WarCtrl> war = std::make_unique<Tcs_WarCtrl>();
  test::ScopedGlobal<Tcs_WarCtrl> warScope{g_WarCtrl, war.get()};
  test::RecordingNotice notice;
  test::ScopedGlobal<TShortMsgForm> noticeScope{g_ShortMsgForm, &notice};
  test::RecordingNotice notice2;
  test::ScopedGlobal<TShortMsgForm> notice2Scope{g_ShortMsgForm2, &notice2};
  Twb_OKCancelForm question;
  test::ScopedGlobal<Twb_OKCancelForm> questionScope{g_OKCancelForm, &question};
  Tk_RunningForm running;
  test::ScopedGlobal<Tk_RunningForm> runningScope{g_RunningForm, &running};
  Ti_MilitiaSelectForm militia;
  test::ScopedGlobal<Ti_MilitiaSelectForm> militiaScope{g_MilitiaSelectForm, &militia};
  Tcs_MsgRcvCtrl rcv;
};

TEST_F(DeclareWarTest, ScheduleRowsAreLaidOutByColumn) {
  TSe_DeclareWarForm& win = Window();
  win.AddScheduleRow(31, 1, 5, false, 0, 0, 44, 43, "A", 1, "", 2, 10);
  ASSERT_EQ(win.Schedule.size(), 1u);
  const std::string& row = win.Schedule[0];
  EXPECT_EQ(row.substr(0, 13), "  1/05 1030  ");
  EXPECT_EQ(row.substr(13, kAttackersWon.size()), kAttackersWon);
  EXPECT_NE(row.find(City_Name(43)), std::string::npos);
  EXPECT_NE(row.find("\xA4\xA3\xA9\xFA\xA6" "a\xC2I"), std::string::npos);  // 不明地點 for city 44
  EXPECT_LE(row.size(), 76u);
  // An explicit time is written as it came; the 151st row is dropped.
  win.AddScheduleRow(1, 12, 25, true, 9, 5, 1, 2, "A", 1, "B", 1, 0);
  EXPECT_EQ(win.Schedule[1].substr(0, 12), " 12/25 0905 ");
  for (int i = 0; i < 160; ++i) win.AddScheduleRow(2, 1, 1, false, 0, 0, 1, 2, "A", 1, "B", 1, 0);
  EXPECT_EQ(win.Schedule.size(), TSe_DeclareWarForm::kMaxRows);

  const std::vector<std::pair<int, std::string>> slots = {{1, "1830"}, {6, "2330"}, {7, "1830"}, {30, "2330"},
                                                          {31, "1030"}, {42, "1030"}, {32, "1330"}, {35, "1630"},
                                                          {36, "1830"}, {41, "2330"}, {46, "1630"}, {50, "2130"},
                                                          {0, "????"}, {51, "????"}};
  for (const auto& [slot, time] : slots) EXPECT_EQ(TSe_DeclareWarForm::SlotTimeText(slot), time) << slot;
}

TEST_F(DeclareWarTest, TheReportTellsEachSideItsOutcomeAndLeavesOutLossesOfAnUndecidedWar) {
  EXPECT_EQ(TSe_DeclareWarForm::OutcomeText(23, true), "\xBE\xD4\xB1\xD1--\xA7\xDA\xA4\xE8\xA5\xFE\xB7\xC0");  // 戰敗--我方全滅
  EXPECT_EQ(TSe_DeclareWarForm::OutcomeText(23, false), "\xB3\xD3\xA7Q--\xBC\xC4\xA4\xE8\xA5\xFE\xB7\xC0");  // 勝利--敵方全滅
  EXPECT_EQ(TSe_DeclareWarForm::OutcomeText(31, true), "\xA4\xA3\xA4\xC0\xB3\xD3\xADt--\xAE\xC9\xB6\xA1\xB5\xB2\xA7\xF4");
  EXPECT_EQ(TSe_DeclareWarForm::OutcomeText(32, true), "\xA4\xA3\xA4\xC0\xB3\xD3\xADt");  // nothing appended to a draw
  EXPECT_EQ(TSe_DeclareWarForm::OutcomeText(0, false), "\xA5\xBC\xAA\xBE");              // 未知

  TSe_DeclareWarForm& win = Window();
  win.ReportAttackerArmy = 15;
  win.AddBattleReport(1, 0, 9, 9, 9, "R", 9, 300, 9, 4, "S", "C", "N");
  win.AddBattleReport(0, 13, 9, 9, 9, "R", 9, 300, 9, 4, "S", "C", "N");
  const std::string attacker = win.News->AttackerMemo->WholeText, defender = win.News->DefenderMemo->WholeText;
  EXPECT_NE(attacker.find("N(" + kTen + kFive + "\xADx)"), std::string::npos);
  EXPECT_EQ(attacker.find("\xB0}\xA4`"), std::string::npos);  // no 陣亡 lines while undecided
  EXPECT_NE(defender.find("\xB0}\xA4`"), std::string::npos);
}

TEST_F(DeclareWarTest, AnOwnCityChoosesItsLinkedCitiesAndOneOfThemIsAttacked) {
  States({2, 6});
  EXPECT_EQ(Window().Marker(2)->State, 1);
  Click(2);
  EXPECT_EQ(Window().Departure, 2);
  // 6 is the militia's own city: it is no candidate.
  EXPECT_EQ(Candidates(), (std::vector<int>{1, 3}));
  Click(3);
  EXPECT_EQ(Window().AttackCity, 3);
  EXPECT_EQ(Candidates(), std::vector<int>{3});
  Window().DeclareClick();
  EXPECT_NE(question.Question.find(City_Name(3)), std::string::npos);
  w.link.Take();
  question.OnAnswer(true, question.A);
  EXPECT_EQ(w.link.Take(), std::vector<std::string>{Msg({101, 1, 2, 1, 2, 3})});
  EXPECT_FALSE(notice.shown.empty());

  // Links need not be mutual: 40 reaches 37, 38, 41 and 31.
  States({40});
  Click(40);
  EXPECT_EQ(Candidates(), (std::vector<int>{31, 37, 38, 41}));
  // Without the deposit in the treasury nothing is sent and the prompt line says why.
  Click(38);
  militia.Funds = 499999;
  Window().DeclareClick();
  w.link.Take();
  test::TakePromptLines(running);
  question.OnAnswer(true, question.A);
  EXPECT_TRUE(w.link.Take().empty());
  EXPECT_EQ(test::TakePromptLines(running).size(), 1u);
}

TEST_F(DeclareWarTest, AnswersFillTheWindowFromTheirBytes) {
  // A record of city 44 is passed over and the next one still read; the window opens.
  Rcv(1, Msg({1, 0, 0, 44, 0, 9, 0, 0, 0, 0, 5, 2, 0, kOwnMilitia, 0, 0, 0, 0, 4}));
  TSe_DeclareWarForm& win = Window();
  EXPECT_TRUE(win.Visible);
  EXPECT_EQ(win.Marker(2)->State, 1);
  EXPECT_EQ(win.Marker(2)->Data.Scale, 4);
  EXPECT_EQ(win.DeclareAllowed, 1);
  // A click asks for the details, which are stored on the city clicked last.
  w.link.Take();
  Click(5);
  Click(2);
  EXPECT_EQ(w.link.Take(), (std::vector<std::string>{Msg({101, 1, 3, 5}), Msg({101, 1, 3, 2})}));
  Rcv(1, Msg({3, 0, 2, 0, 0, 0, 0x10, 0x27, 0, 0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0}));
  EXPECT_EQ(win.Marker(2)->DetailsReceived, 1);
  EXPECT_EQ(win.Marker(5)->DetailsReceived, 0);
  ASSERT_EQ(win.InfoLines.size(), 14u);
  EXPECT_NE(win.InfoLines[6].find("10000"), std::string::npos);

  // The schedule: rows of status 4 and 5 are cancelled wars whatever their result; status 0 is empty.
  const auto row = [](int slot, int status, int result) {
    return Msg({slot, status, 3, 9, 25, 3, 1, 'A', 1, 1, 'B', 2, result});
  };
  Rcv(2, Msg({1, 7, 4}) + row(1, 1, 13) + row(2, 4, 13) + row(3, 5, 0) + Msg({4, 0}));
  ASSERT_EQ(win.Rows.size(), 3u);
  EXPECT_EQ(win.Rows[0].Result, 13);
  EXPECT_EQ(win.Rows[1].Result, 41);
  EXPECT_EQ(win.Rows[2].Result, 51);
  EXPECT_EQ(win.Rows[2].Block, 7);
  EXPECT_EQ(DeclareWar_ScheduleMode, 1);
  EXPECT_EQ(win.Page, 1);
  // A cancellation empties the schedule and asks for it again.
  w.link.Take();
  Rcv(1, Msg({4, 1}));
  EXPECT_TRUE(win.Rows.empty());
  EXPECT_EQ(w.link.Take(), std::vector<std::string>{Msg({101, 2, 1})});
}

// The answers that name someone: the battle film by its record in the battle file, the militia
// whose leaders stayed away (the own one as "我方"), a refused support list by the player
// directory's name, and the members window's answer flashed in the first box for 3 ms.
TEST_F(DeclareWarTest, AnswersNameTheBattleTheMilitiaAndThePlayer) {
  const TWarStageHooks saved = g_WarStageHooks;
  g_WarStageHooks.BattleName = [](std::uint16_t n) { return n == 2 ? std::string("Chibi") : std::string(); };
  Tk_STalkForm2 chat;
  test::ScopedGlobal<Tk_STalkForm2> chatScope{g_STalkForm2, &chat};
  w.players.SetPlayer("Lu", 9001);
  const std::string absent(kAbsentLeadersTail);
  const std::string lineupError(War_Text(WarTable::Lineup, 1));
  struct Case {
    const char* what;
    int group;
    std::string rest;
    std::string notice, notice2, chatTail;
  } cases[] = {
      {"film of a battle", 2, Msg({6, 3, 0, 2, 0}), "", kFilmStartText + "2-Chibi@5000", ""},
      {"film of no battle", 2, Msg({6, 3, 0, 7, 0}), "", kFilmStartText + "7-@5000", ""},
      {"own militia absent", 2, Msg({8, 1, kOwnMilitia, 0, 1, 'X'}), "", "", "\xA7\xDA\xA4\xE8\xAA\xBA" + absent},
      {"other militia absent", 2, Msg({8, 1, 9, 0, 3, 'A', 'B', 'C'}), "", "", "ABC\xAA\xBA" + absent},
      {"absence of another kind", 2, Msg({8, 2, 9, 0, 1, 'A'}), "", "", ""},
      {"support refused for a known player", 3, Msg({3, 2, 1, 3, 0x29, 0x23, 0, 0}), "", lineupError + ":Lu@3000", ""},
      {"support refused for an unknown one", 3, Msg({3, 2, 1, 3, 5, 0, 0, 0}), "", lineupError + "@3000", ""},
      {"members' answer", 4, Msg({9, 2, 3, 'o', 'k'}), "ok@3", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    notice.shown.clear();
    notice2.shown.clear();
    chat.Lines.clear();
    chat.Records = {};
    Rcv(c.group, c.rest);
    EXPECT_EQ(notice.shown, c.notice.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.notice});
    EXPECT_EQ(notice2.shown, c.notice2.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.notice2});
    const std::vector<test::ChatEntry> log = test::ChatLog(chat);
    if (c.chatTail.empty()) {
      EXPECT_TRUE(log.empty());
    } else {
      ASSERT_EQ(log.size(), 1u);
      EXPECT_TRUE(log[0].text.ends_with(c.chatTail)) << log[0].text;
    }
  }
  g_WarStageHooks = saved;
}

TEST_F(DeclareWarTest, TheWarMenuSetsTheDispatchModeAfterItsRequests) {
  DispatchAmy_Mode = 0;
  WarMenu_Dispatch(1);
  WarMenu_Dispatch(0);
  EXPECT_EQ(DispatchAmy_Mode, 1);
  WarMenu_Declare();
  WarMenu_Schedule();
  EXPECT_EQ(DispatchAmy_Mode, 1);
  WarMenu_Dispatch(2);
  EXPECT_EQ(DispatchAmy_Mode, 3);
  EXPECT_EQ(w.link.Take(), (std::vector<std::string>{Msg({101, 3, 10, 1}), Msg({101, 3, 8, 1}), Msg({101, 3, 10, 1}),
                                                     Msg({101, 3, 1}), Msg({101, 1, 1}), Msg({101, 2, 1}),
                                                     Msg({101, 3, 10, 1}), Msg({101, 3, 8, 1}), Msg({101, 3, 9, 1})}));
  DispatchAmy_Mode = 0;
}

// The chief stands in Jinyang, which no militia of his faction holds: he declares war on it
// against the practice world, which schedules the war; a row asks for the sides' report, and the
// line-up for it is accepted, and the practice battle fights the declared war.
TEST_F(DeclareWarTest, AChiefDeclaresWarOnTheCityHeStandsInAndTheWorldSchedulesIt) {
  test::PracticeWorld world;
  world.Join(1);
  world.Receive(1, Msg({7, 4}), 1000);
  world.TakeOutbox();
  const auto exchange = [&] {
    for (const std::string& m : w.link.Take()) world.Receive(1, m, 2000);
    for (auto& [client, m] : world.TakeOutbox())
      if (client == 1) rcv.Dispatch(m.code, m.payload);
  };
  w.role.MapNo = 2501;
  WarMenu_Declare();
  exchange();
  TSe_DeclareWarForm& win = Window();
  ASSERT_TRUE(win.Visible);
  EXPECT_EQ(win.Marker(25)->State, 3);
  Click(25);
  win.DeclareClick();
  question.OnAnswer(true, question.A);
  exchange();
  EXPECT_EQ(notice2.shown.back(), std::string("\xAB\xC5\xBE\xD4\xA6\xA8\xA5\x5C") + "@2000");  // 宣戰成功

  WarMenu_Schedule();
  exchange();
  ASSERT_EQ(win.Rows.size(), 3u);
  EXPECT_EQ(win.Rows[2].To, 25);
  EXPECT_EQ(win.Rows[2].Result, 0);
  war->RequestBattleDetail(1, win.Rows[0].Slot);
  exchange();
  EXPECT_TRUE(win.News->Visible);
  EXPECT_NE(win.News->DefenderMemo->WholeText.find(win.Rows[0].Defender), std::string::npos);

  // The militia's line-up for the war: a commander, a strategist and a supply officer with the
  // practice militia's supply wagon; the world accepts it.
  w.sender.SendWarSupplyCmd(7);
  exchange();
  std::vector<TLineupGeneral> generals(3);
  std::vector<TLineupArmy> armies(3);
  for (std::size_t i = 0; i < 3; ++i) {
    generals[i] = {600 + static_cast<std::uint32_t>(i), "G", static_cast<std::uint8_t>(i + 2), 1, 0};
    armies[i].Units[0] = {5, 2000, {}};
  }
  generals[2].Title = 5;
  armies[2].Units[1].Kind = kWagonTroopKind;
  armies[2].Units[1].Soldiers = 100;
  armies[2].Units[1].Materiel[0] = {MaterielState.Finished.at(0).Seq, MaterielState.Finished.at(0).Kind, {}};
  const TLineupCheck check = Lineup_Validate(generals, armies, 1, false);
  ASSERT_TRUE(check.Passed) << check.Message;
  LineupSubmission = {};
  war->SaveLineup(1, 0, 0, 0, 0, generals, check.Armies, check.Slots);
  exchange();
  EXPECT_TRUE(LineupSubmission.Accepted);
  LineupSubmission = {};
  MaterielState = {};

  // The declared war is fought in the practice battle: leaving the field ends it as a withdrawal,
  // which the schedule then shows.
  w.sender.SendChat(7, test::PracticeWar::kWarWord);
  for (const std::string& m : w.link.Take()) world.Receive(1, m, 3000);
  world.Receive(1, Msg({101, 4, 7}), 3000);
  world.TakeOutbox();
  WarMenu_Schedule();
  exchange();
  ASSERT_EQ(win.Rows.size(), 3u);
  EXPECT_EQ(win.Rows[2].Result, 22);
}

}  // namespace
}  // namespace qel
