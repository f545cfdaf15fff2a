// The own activities: the requirement tests and their prompts, the training checks in order, the
// combat training's approach, a meal restoring hit points, the inn's fees, the six-occupation team,
// and the seat answers and event requests that start them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamebase/city_taxes.h"
#include "handlers/msg_rcv_ctrl.h"
#include "panels/running_form.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "world/man_own.h"
#include "world/team.h"
#include "world_fixture.h"

namespace qel {
namespace {

struct ActivityTest : ::testing::Test {
  ActivityTest() {
    w.role.CharNo = 1;
    w.role.MapNo = 4507;  // sub-scene 7, the combat training place
    w.role.Hp = w.role.MaxHp = 100;
    w.role.Mp = w.role.MaxMp = 100;
    w.role.Sp = w.role.MaxSp = 100;
    w.role.Charm = w.role.Politics = 10;
    own = w.men.GetMan(w.men.AddMan(1));
    Ui_OpenSlots = {};
  }
  ~ActivityTest() override { Ui_OpenSlots = {}; }

  // A team of the numbers (the first the leader) with the levels.
  void Team(std::vector<std::pair<std::int32_t, std::uint8_t>> members) {
    team.ClearMembers();
    for (const auto& [number, level] : members) {
      team.AddMember(number, level);
      // A member away from this map keeps no level of his own; the tests give each one his level.
      if (const int i = team.IndexOfMember(number); i >= 0) team.Members[static_cast<std::size_t>(i)]->Level = level;
    }
    team.LeaderNo = members.empty() ? 0 : members.front().first;
  }
  std::string Shown() {
    std::string s;
    for (const TPromptLine& l : running.Lines) s += (s.empty() ? "" : "|") + l.Text;
    running.Lines.clear();
    return s;
  }

  test::WorldScope w;
  Tk_RunningForm running;
  test::ScopedGlobal<Tk_RunningForm> runningScope{g_RunningForm, &running};
  TSe_Team team;
  test::ScopedGlobal<TSe_Team> teamScope{g_Team, &team};
  Tk_ManOwn manOwn;
  test::ScopedGlobal<Tk_ManOwn> ownScope{g_ManOwn, &manOwn};
  Tcs_Man* own = nullptr;
};

constexpr const char* kSpLow = "\xB1z\xAA\xBA\xC5\xE9\xA4O(SP)\xA4\xA3\xA8\xAC";  // 您的體力(SP)不足
constexpr const char* kWrongScene = "\xB3\xF5\xB4\xBA\xA4\xA3\xB2\xC5";           // 場景不符
constexpr const char* kMealDone = "\xA6Y\xB9\xA1\xA4" "F";                        // 吃飽了

TEST_F(ActivityTest, RequirementCodesAndTheirPrompts) {
  Team({{1, 10}, {2, 3}});
  struct Case {
    int code, value;
    bool pass;
    std::string prompt;
  } cases[] = {
      {1, 0, true, ""},
      {2, 2, true, ""},
      {2, 6, false, "\xBB\xDD\xB2\xD5\xB6\xA4\xA4\xBB\xA4H\xB0\xD1\xA5["},  // 需組隊六人參加
      {2, 3, false, ""},                                                    // no prompt for other counts
      {3, 100, true, ""},
      {4, 101, false, "\xB1z\xAA\xBAMP\xA4\xA3\xA8\xAC"},
      {5, 99, true, ""},
      {5, 100, false, kSpLow},
      {6, 7, true, ""},
      {6, 5, false, kWrongScene},
      {7, 5, true, ""},   // the second member is below 5
      {7, 3, false, "\xA7" "A\xAA\xBA\xB5\xA5\xAF\xC5\xA4\xA3\xB2\xC5"},
      {8, 4, true, ""},
      {9, 11, true, ""},
      {10, 10, false, "\xAC" "F\xAAv\xA4O\xA4w\xB5L\xAAk\xA6" "b\xA6\xB9\xB4\xA3\xAA@"},
      {11, 0, true, ""},
      {12, 0, false, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(manOwn.CheckRequirement(c.code, c.value), c.pass) << c.code << "/" << c.value;
    EXPECT_EQ(Shown(), c.prompt) << c.code << "/" << c.value;
  }
  // Not the leader.
  team.LeaderNo = 2;
  EXPECT_FALSE(manOwn.CheckRequirement(11, 0));
  EXPECT_EQ(Shown(), "\xA7" "A\xBB\xDD\xACO\xB6\xA4\xAA\xF8");
}

TEST_F(ActivityTest, TrainingChecksStopAtTheFirstFailure) {
  Team({{1, 3}, {2, 3}});
  // Stamina exactly 5 fails the last combat test; 6 passes.
  w.role.Sp = 5;
  EXPECT_FALSE(manOwn.CanStartTraining(1));
  EXPECT_EQ(Shown(), kSpLow);
  w.role.Sp = 6;
  EXPECT_TRUE(manOwn.CanStartTraining(1));
  // Politics on the wrong place: the scene test fails before stamina is asked.
  w.role.Sp = 0;
  EXPECT_FALSE(manOwn.CanStartTraining(2));
  EXPECT_EQ(Shown(), kWrongScene);
  // While an activity runs nothing is tested and nothing is shown.
  manOwn.ActivityMode = 4;
  EXPECT_FALSE(manOwn.CanStartTraining(3));
  EXPECT_EQ(Shown(), "");
  manOwn.ActivityMode = 0;
  EXPECT_FALSE(manOwn.CanStartTraining(9));
}

// Two members 65 pixels apart start at once; 66 apart the own character walks beside the partner.
TEST_F(ActivityTest, CombatTrainingStartsWithinReachAndApproachesBeyond) {
  Team({{1, 3}, {2, 3}});
  Tcs_Man* partner = w.men.GetMan(w.men.AddMan(2));
  own->X = 300;
  own->Y = partner->Y = 300;
  for (int gap : {65, 66}) {
    partner->X = own->X + gap;
    manOwn.ActivityMode = 0;
    manOwn.ApproachFlag = 0;
    w.link.Take();
    manOwn.StartCombatTraining();
    EXPECT_EQ(manOwn.ApproachFlag, 1) << gap;
    const auto sent = w.link.Take();
    if (gap == 65) {
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(sent[0], test::Msg({29, 1, 1}));
      EXPECT_EQ(manOwn.ActivityMode, 1);
      EXPECT_EQ(Ui_OpenSlots[34], 1);
    } else {
      EXPECT_TRUE(sent.empty() || sent[0] != test::Msg({29, 1, 1})) << gap;
      EXPECT_EQ(manOwn.ActivityMode, 0);
    }
  }
  // A partner not on the map.
  w.men.RemoveMan(2);
  manOwn.ApproachFlag = 0;
  manOwn.StartCombatTraining();
  EXPECT_EQ(manOwn.ApproachFlag, 0);
  EXPECT_NE(Shown().find("\xB6\xA4\xAD\xFB\xA4\xA3\xA6" "b\xB3\xF5\xB4\xBA\xA4\xBA"), std::string::npos);
}

// A meal with 101 of 500 hit points: 201, 301, 401 every 3 s; the step to 501 fills and ends it.
TEST_F(ActivityTest, AMealRestoresAFifthEveryThreeSecondsUntilFull) {
  w.role.Hp = 101;
  w.role.MaxHp = 500;
  manOwn.ActivityMode = 4;
  manOwn.SetTraining(4, 1);
  own->State = 5;
  std::vector<int> seen;
  for (int i = 0; i < 5; ++i) {
    w.clock.Advance(2999);
    manOwn.UpdateActivity();
    EXPECT_EQ(static_cast<int>(w.role.Hp), seen.empty() ? 101 : seen.back());
    w.clock.Advance(1);
    manOwn.UpdateActivity();
    seen.push_back(w.role.Hp);
  }
  EXPECT_EQ(seen, (std::vector<int>{201, 301, 401, 500, 500}));
  EXPECT_EQ(manOwn.ActivityMode, 0);
  EXPECT_EQ(own->State, 0);
  EXPECT_NE(Shown().find(kMealDone), std::string::npos);
  EXPECT_EQ(Ui_OpenSlots[34], 0);
}

// Meal and tea begun with the gauge already full end at their first round, freeing the windows.
TEST_F(ActivityTest, AMealOrTeaBegunFullEndsAtItsFirstRound) {
  for (const int mode : {4, 5}) {
    w.role.Hp = w.role.MaxHp = 500;
    w.role.Mp = w.role.MaxMp = 300;
    manOwn.ActivityMode = static_cast<std::uint8_t>(mode);
    manOwn.SetTraining(mode, 1);
    w.clock.Advance(3000);
    manOwn.UpdateActivity();
    EXPECT_EQ(manOwn.ActivityMode, 0) << mode;
    EXPECT_EQ(Ui_OpenSlots[34], 0) << mode;
    EXPECT_EQ(w.role.Hp, 500);
    EXPECT_EQ(w.role.Mp, 300);
  }
}

// The city's rest tax, as the server tells a change of it, is added to every inn fee.
TEST_F(ActivityTest, InnFeesWithTheCityTax) {
  Tcs_MsgRcvCtrl rcv;
  rcv.Dispatch(12, test::Msg({63, 3, 7, 0, 0, 0}));
  struct Case {
    int hp, mp, sp, drink, service;
    std::string fee;
  } cases[] = {
      {100, 100, 100, 100, 0, "27"},
      {0, 0, 0, 0, 0, "55"},    // trunc(6 + 20 + 6 + 6 + 10) + 7
      {100, 0, 0, 0, 1, "17"},
      {0, 0, 0, 0, 1, "23"},    // trunc(100 / 5 * 0.3 + 10) + 7
      {0, 100, 0, 100, 2, "12"},
      {0, 0, 0, 0, 2, "72"},    // trunc(30 + 5 + 30) + 7
      {0, 0, 0, 0, 3, "9999"},
  };
  for (const Case& c : cases) {
    w.role.Hp = static_cast<std::uint16_t>(c.hp);
    w.role.Mp = static_cast<std::uint16_t>(c.mp);
    w.role.Sp = static_cast<std::uint16_t>(c.sp);
    w.role.Drink = static_cast<std::uint8_t>(c.drink);
    EXPECT_EQ(manOwn.GetInnFee(c.service), c.fee) << c.service << " " << c.hp;
  }
  TaxValues.fill(0);
}

TEST_F(ActivityTest, TheSixOccupationTeam) {
  Team({{1, 9}, {2, 9}, {3, 9}, {4, 9}, {5, 9}, {6, 9}});
  for (std::uint32_t n = 2; n <= 6; ++n) w.men.AddMan(n);
  for (std::uint32_t n = 1; n <= 6; ++n) w.men.ManById(n)->LookUnits = static_cast<std::uint8_t>(n);
  EXPECT_TRUE(manOwn.CheckSixClassTeam());
  w.men.ManById(6)->LookUnits = 1;  // the sixth of the first one's occupation
  EXPECT_FALSE(manOwn.CheckSixClassTeam());
  EXPECT_EQ(Shown(), "\xB6\xA4\xA5\xEE\xA6\xA8\xAD\xFB\xC2\xBE\xB7~\xA4\xA3\xB2\xC5");
  team.Members[3]->Level = 4;
  EXPECT_FALSE(manOwn.CheckSixClassTeam());
  EXPECT_EQ(Shown(), "\xB6\xA4\xA5\xEE\xA6\xA8\xAD\xFB\xB5\xA5\xAF\xC5\xA4\xA3\xB2\xC5");
}

// The training answer starts and stops; stopping the own training tells the server and frees the
// window slot, and an armed pick is cancelled.
TEST_F(ActivityTest, TrainingAnswersAndStopping) {
  manOwn.SetTraining(2, 1);  // no seat answer has set the mode: nothing starts
  EXPECT_EQ(manOwn.ActivityMode, 0);
  manOwn.ActivityMode = 2;
  manOwn.SetTraining(2, 1);
  EXPECT_EQ(Ui_OpenSlots[34], 1);
  EXPECT_EQ(Shown(), "\xAC" "F\xA7M\xAD\xD7\xBDm\xA4\xA4");
  Twb_Cursor cursor;
  test::ScopedGlobal<Twb_Cursor> cursorScope{g_Cursor, &cursor};
  cursor.BeginTargeting([](TObject*) {});
  w.link.Take();
  manOwn.StopActivity(0);
  EXPECT_EQ(w.link.TakeOne(), test::Msg({29, 2, 2}));
  EXPECT_EQ(manOwn.ActivityMode, 0);
  EXPECT_EQ(Ui_OpenSlots[34], 0);
  EXPECT_FALSE(cursor.PickArmed);
  manOwn.ActivityMode = 1;
  manOwn.SetTraining(1, 2);
  EXPECT_EQ(manOwn.ActivityMode, 0);
  EXPECT_EQ(Shown(), "\xB2\xD7\xA4\xEE\xC1\xEB\xC1\xE5");
}

// The server's start of combat training for a pair: the leader whose partner stands more than
// 70 pixels away asks to stop, stops (which asks again) and shows "隊員不在位置上"; within 70 the
// training starts.
TEST_F(ActivityTest, PairedCombatTrainingStartsOnlyWithThePartnerInPlace) {
  Tcs_MsgRcvCtrl rcv;
  Team({{1, 3}, {2, 3}});
  Tcs_Man* partner = w.men.GetMan(w.men.AddMan(2));
  own->X = own->Y = partner->Y = 300;
  partner->X = 371;
  manOwn.ActivityMode = 1;  // the leader asked to train
  w.link.Take();
  rcv.Dispatch(31, test::Msg({1, 1}));
  EXPECT_EQ(w.link.Take(), (std::vector<std::string>{test::Msg({29, 1, 2}), test::Msg({29, 1, 2})}));
  EXPECT_EQ(Shown().find("\xB6\xA4\xAD\xFB\xA4\xA3\xA6\x62\xA6\xEC\xB8\x6D\xA4\x57") != std::string::npos, true);
  EXPECT_EQ(manOwn.ActivityMode, 0);
  partner->X = 370;
  manOwn.ActivityMode = 1;
  rcv.Dispatch(31, test::Msg({1, 1}));
  EXPECT_TRUE(w.link.Take().empty());
  EXPECT_EQ(manOwn.ActivityMode, 1);
  EXPECT_EQ(Ui_OpenSlots[34], 1);
  manOwn.ActivityMode = 0;
}

// Without a pair, the stop answer reports the own position only while an activity runs: by its
// mode or by the running flag alone; an approach without either is ended without a report. A
// member who is not the leader starts with the running flag set and the approach ended.
TEST_F(ActivityTest, TrainingAnswersReadTheRunningFlagApartFromTheApproach) {
  Tcs_MsgRcvCtrl rcv;
  w.role.PosX = 300;
  w.role.PosY = 200;
  struct Case {
    const char* name;
    std::uint8_t mode;
    bool running, approach, reported;
  } cases[] = {
      {"mode", 1, false, false, true},
      {"running flag", 0, true, false, true},
      {"approach only", 0, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    manOwn.ActivityMode = c.mode;
    manOwn.SetRunningFlag(c.running);
    manOwn.ApproachFlag = c.approach ? 1 : 0;
    w.link.Take();
    rcv.Dispatch(31, test::Msg({1, 2}));
    const std::vector<std::string> sent = w.link.Take();
    EXPECT_EQ(sent.size(), c.reported ? 1u : 0u);
    if (!sent.empty()) EXPECT_EQ(sent[0].substr(0, 6), test::Msg({4, 2, 44, 1, 200, 0}));
    EXPECT_EQ(manOwn.ActivityMode, 0);
    EXPECT_FALSE(manOwn.RunningFlag());
    EXPECT_EQ(manOwn.ApproachFlag, 0);
  }

  Team({{2, 3}, {1, 3}});  // the partner leads
  Tcs_Man* partner = w.men.GetMan(w.men.AddMan(2));
  own->X = own->Y = partner->Y = 300;
  partner->X = 340;
  manOwn.ActivityMode = 0;
  manOwn.ApproachFlag = 1;
  rcv.Dispatch(31, test::Msg({1, 1}));
  EXPECT_EQ(manOwn.ActivityMode, 1);
  EXPECT_TRUE(manOwn.RunningFlag());
  EXPECT_EQ(manOwn.ApproachFlag, 0);
  manOwn.ActivityMode = 0;
}

// The work tally (code 49) keeps the last ten numbers of eleven.
TEST_F(ActivityTest, TheWorkTallyKeepsTheLastTen) {
  Tcs_MsgRcvCtrl rcv;
  for (int n = 1; n <= 11; ++n) rcv.Dispatch(49, test::Msg({1, n, 0, 0, 0}));
  rcv.Dispatch(49, test::Msg({2, 99, 0, 0, 0}));
  ASSERT_EQ(manOwn.RecentNumbers.size(), 10u);
  EXPECT_EQ(manOwn.RecentNumbers.front(), "2");
  EXPECT_EQ(manOwn.RecentNumbers.back(), "11");
}

}  // namespace
}  // namespace qel
