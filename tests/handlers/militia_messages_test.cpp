// Code 12: the founding and membership answers and the resources and city government answers,
// from byte fixtures through the dispatcher.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/errors.h"
#include "gamebase/shell_globals.h"
#include "gamebase/game_sets.h"
#include "gameui/modal_menu_form.h"
#include "handlers/militia_handlers.h"
#include "handlers/msg_rcv_ctrl.h"
#include "nation/country_form.h"
#include "nation/militia_commands.h"
#include "nation/militia_info_form.h"
#include "nation/militia_members_form.h"
#include "nation/militia_rule_form.h"
#include "nation/nation_tables.h"
#include "nation/prop_page.h"
#include "panels/npc_message_form.h"
#include "panels/running_form.h"
#include "support/headless_ui.h"
#include "support/nation_scope.h"
#include "support/prompt_lines.h"
#include "support/scoped_global.h"
#include "ui/anim_button.h"
#include "ui/message_form.h"
#include "ui/short_msg_form.h"
#include "ui/static_text.h"
#include "war/war_ctrl.h"
#include "world/world_fixture.h"

namespace qel {
namespace militia_messages_test {

using test::Msg;

std::string Long(std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  return {static_cast<char>(u), static_cast<char>(u >> 8), static_cast<char>(u >> 16),
          static_cast<char>(u >> 24)};
}

class Notices : public TShortMsgForm {
 public:
  void ShowMessage(const std::string& text, int ms, bool) override {
    shown.push_back(text + "@" + std::to_string(ms));
  }
  std::vector<std::string> shown;
};

// 可以開始籌組義勇軍, 你成為 Blue 的義勇軍頭目, 邀你加入
constexpr const char* kMayOrganize = "\xA5i\xA5H\xB6}\xA9l\xC4w\xB2\xD5\xB8q\xABi\xADx";
constexpr const char* kYouBecome =
    "\xA7"
    "A\xA6\xA8\xAC\xB0";
constexpr const char* kHeadOf = "\xAA\xBA\xB8q\xABi\xADx\xC0Y\xA5\xD8";
constexpr const char* kInvitesYou =
    "\xC1\xDC\xA7"
    "A\xA5[\xA4J";

class MilitiaMessagesTest : public ::testing::Test {
 protected:
  MilitiaMessagesTest() {
    w.role.Name = "Me";
    w.role.MapNo = 2601;
    ui.handler.AddForm(&prompt);
    ui.handler.AddForm(&running);
  }
  std::vector<std::string> Lines() { return test::TakePromptLines(running); }

  test::NationScope nation;
  test::HeadlessUi ui;
  test::WorldScope w;
  Tk_RunningForm running;
  Ti_ModalMenuForm prompt;
  Ti_CountryForm panel;
  Twb_MessageForm box;
  Notices notices;
  test::ScopedGlobal<Tk_RunningForm> runningScope{g_RunningForm, &running};
  test::ScopedGlobal<Ti_ModalMenuForm> promptScope{g_ModalMenuForm, &prompt};
  test::ScopedGlobal<Ti_CountryForm> panelScope{g_CountryForm, &panel};
  test::ScopedGlobal<Twb_MessageForm> boxScope{g_MessageForm, &box};
  test::ScopedGlobal<TShortMsgForm> noticeScope{g_ShortMsgForm, &notices};
  Tcs_MsgRcvCtrl rcv;
};

TEST_F(MilitiaMessagesTest, FoundingSetsThePanelAndAsksForTheStatus) {
  panel.Busy = true;
  rcv.Dispatch(12, Msg({1}));
  EXPECT_FALSE(panel.Busy);
  EXPECT_EQ(panel.FoundingState, 10);
  EXPECT_EQ(Lines(), std::vector<std::string>{kMayOrganize});
  // A refusal keeps its reason as the state.
  rcv.Dispatch(12, Msg({2, 4}));
  EXPECT_EQ(panel.FoundingState, 4);
  EXPECT_EQ(Lines(),
            std::vector<std::string>{"\xA7"
                                     "A\xAA\xBA\xA6\xE6\xB0\xCA\xA4O\xA4\xA3\xA8\xAC"});  // 你的行動力不足
  rcv.Dispatch(12, Msg({3, 3}) + "Ann");
  EXPECT_EQ(panel.SupportedFounder, "Ann");
  Lines();
  // Sub-code 4 reason 1 names the stored founder.
  rcv.Dispatch(12, Msg({4, 1}));
  EXPECT_EQ(Lines(), std::vector<std::string>{"\xA7"
                                              "A\xA5\xBF\xA6"
                                              "b\xA4\xE4\xAB\xF9"
                                              "Ann\xC4w\xB2\xD5\xB8q\xABi\xADx"});

  w.role.MilitiaNo = 7;
  rcv.Dispatch(12, Msg({9, 4}) + "Blue");
  EXPECT_EQ(panel.MilitiaName, "Blue");
  EXPECT_EQ(Lines(), std::vector<std::string>{std::string(kYouBecome) + "Blue" + kHeadOf});
  // The status requests: militia, facilities, city information, nation state, then with a
  // militia the camp query, the faction lists, the rights and the facility list.
  const std::vector<std::string> sent = w.link.Take();
  const std::vector<std::string> expected = {std::string("\x0B\x15", 2),     std::string("\x0B\x42", 2),
                                             std::string("\x0B\x36", 2),     std::string("\x0B\x25", 2),
                                             std::string("\x68\x01\x01", 3), std::string("\x0B\x0B\x01", 3),
                                             std::string("\x1F\x03", 2)};
  for (const std::string& m : expected)
    EXPECT_NE(std::find(sent.begin(), sent.end(), m), sent.end()) << m.size();
  EXPECT_EQ(OwnFactionPosition, 1);

  // Leaving empties the name; a dissolution clears the camp city too.
  panel.ExpelledMark = 1;
  rcv.Dispatch(12, Msg({12}));
  EXPECT_EQ(panel.MilitiaName, "");
  EXPECT_EQ(panel.ExpelledMark, 0);
  panel.MilitiaName = "Blue";
  panel.CampCity = 26;
  rcv.Dispatch(12, Msg({74}));
  EXPECT_EQ(panel.CampCity, 0);
  EXPECT_EQ(panel.MilitiaName, "");
  // Kind 3 of sub-code 26 names the own militia, kind 1 clears both names.
  rcv.Dispatch(12, Msg({26, 3, 0}) + "Green");
  EXPECT_EQ(panel.MilitiaName, "Green");
  rcv.Dispatch(12, Msg({26, 1, 1}));
  EXPECT_EQ(panel.FoundingState, 10);
  EXPECT_EQ(panel.MilitiaName, "");
}

TEST_F(MilitiaMessagesTest, AnInvitationIsAnsweredWithItsRequestNumber) {
  // The mutual option "militia" (the fifth) off: refused at once, no question.
  Tcs_GameSets sets;
  test::ScopedGlobal<Tcs_GameSets> setsScope{g_GameSets, &sets};
  sets.SetByte(Tcs_GameSets::kDisplaySwitches + 4, 0);
  w.link.Take();
  rcv.Dispatch(12, Msg({15}) + Long(0x0A0B0C0D) + Msg({0}) + "Blue");
  EXPECT_FALSE(prompt.Visible);
  EXPECT_EQ(w.link.TakeOne(), std::string("\x0B\x08\x0D\x0C\x0B\x0A\x02", 7));
  EXPECT_EQ(prompt.PendingValue, 0u);
  // The other mutual options do not open it.
  for (std::size_t i = 0; i < Tcs_GameSets::kDisplaySwitchCount; ++i)
    sets.SetByte(Tcs_GameSets::kDisplaySwitches + i, i == 4 ? 0 : 1);
  rcv.Dispatch(12, Msg({15}) + Long(5) + Msg({0}) + "Blue");
  EXPECT_FALSE(prompt.Visible);
  EXPECT_EQ(w.link.TakeOne(), std::string("\x0B\x08\x05\x00\x00\x00\x02", 7));
  sets.SetByte(Tcs_GameSets::kDisplaySwitches + 4, 1);
  rcv.Dispatch(12, Msg({15}) + Long(0x01020304) + Msg({0}) + "Blue");
  ASSERT_TRUE(prompt.Visible);
  EXPECT_EQ(prompt.Mode, 4);
  w.link.Take();
  prompt.CancelButton->DoLeftButtonDown(0, 0, 0);
  EXPECT_EQ(w.link.TakeOne(), std::string("\x0B\x08\x04\x03\x02\x01\x02", 7));
  EXPECT_EQ(prompt.PendingValue, 0u);
  rcv.Dispatch(12, Msg({15}) + Long(9) + Msg({0}) + "Blue");
  prompt.OkButton->DoLeftButtonDown(0, 0, 0);
  EXPECT_EQ(w.link.TakeOne(), std::string("\x0B\x08\x09\x00\x00\x00\x01", 7));
  // A negative request number ends the message before anything opens.
  prompt.SetVisible(false);
  EXPECT_THROW(rcv.Dispatch(12, Msg({15}) + Long(-1) + Msg({0}) + "X"), RangeError);
  EXPECT_FALSE(prompt.Visible);
}

TEST_F(MilitiaMessagesTest, RefusalsAndReportsByReason) {
  struct Case {
    std::string payload;
    const char* prompt;   // or null
    const char* boxText;  // or null
  };
  Shell().ContentLevel = 4;
  const Case cases[] = {
      {Msg({10, 1}),
       "\xA4\xE4\xAB\xF9\xA4H\xBC\xC6\xA4\xA3\xA8\xAC\xA1"
       "A\xA4\xA3\xAF\xE0\xB4\xA6\xAC\xF1\xB0_\xB8q",
       nullptr},
      {Msg({10, 3}), nullptr,
       "\xB8q\xABi\xADx\xA6W\xBA\xD9\xA4w\xA6s\xA6"
       "b\xA1"
       "A\xBD\xD0\xA5t\xA8\xFA\xA6W\xBA\xD9\xA1I"},
      {Msg({14, 3}), "\xB0\xEA\xBE\xD4\xB4\xC1\xB6\xA1\xB5L\xAAk\xB0\xF5\xA6\xE6\xB3o\xB6\xB5\xAB\xFC\xA5O",
       nullptr},
      {Msg({73, 2}), nullptr, "\xBF\xE9\xA4J\xB1K\xA5O\xBF\xF9\xBB~"},
      {Msg({65, 3}), nullptr,
       "\xAB\xC5\xBE\xD4\xB4\xC1\xB6\xA1\xA1"
       "A\xB5L\xAAk\xBE"
       "E\xB2\xBE\xC0\xE7\xA6"
       "a"},
      {Msg({81}), nullptr, nullptr},
      {Msg({82, 1}), nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(static_cast<std::uint8_t>(c.payload[0])));
    box.Caption.clear();
    rcv.Dispatch(12, c.payload);
    const std::vector<std::string> lines = Lines();
    EXPECT_EQ(lines, c.prompt ? std::vector<std::string>{c.prompt} : std::vector<std::string>{});
    EXPECT_EQ(box.Caption, c.boxText ? c.boxText : "");
  }
  // Below content level 4 the nation-war refusal of leaving says nothing.
  Shell().ContentLevel = 3;
  rcv.Dispatch(12, Msg({14, 3}));
  EXPECT_TRUE(Lines().empty());
  Shell().ContentLevel = 4;
}

TEST_F(MilitiaMessagesTest, CityGovernmentAnswersFillTheTablesAndCheckTheirCities) {
  rcv.Dispatch(12, Msg({64, 0, 0, 7, 0}));
  EXPECT_EQ(CityTable[2].OwnerMilitia, 7);
  rcv.Dispatch(12, Msg({71, 7, 0, 4}) + "Blue");
  EXPECT_EQ(CityOwnerNames[2], "Blue");
  EXPECT_THROW(rcv.Dispatch(12, Msg({71})), ReadError);
  rcv.Dispatch(12, Msg({75, 1, 2}));
  EXPECT_EQ(CityActivityFlagsShown[11], 2);
  // The camp's city: 1..43 only; the head tells the militia where it moved.
  w.role.MilitiaPost = 1;
  w.link.Take();
  rcv.Dispatch(12, Msg({66, 19}));
  EXPECT_EQ(panel.CampCity, 19);
  ASSERT_EQ(w.link.Take().size(), 1u);
  EXPECT_THROW(rcv.Dispatch(12, Msg({66, 44})), RangeError);
  EXPECT_THROW(rcv.Dispatch(12, Msg({45, 0})), RangeError);
  EXPECT_THROW(rcv.Dispatch(12, Msg({45, 44})), RangeError);
  EXPECT_THROW(rcv.Dispatch(12, Msg({91, 1, 0})), RangeError);
  EXPECT_EQ(panel.CampCity, 19);
  // The salary reports the difference to the money carried.
  w.role.Money = 100;
  rcv.Dispatch(12, Msg({51, 1}) + Long(350));
  EXPECT_EQ(w.role.Money, 350);
  EXPECT_EQ(Lines(), std::vector<std::string>{"\xBB\xE2\xA8\xFA\xA5\xBB\xA4\xEB\xAD\xC4\xB8S"
                                              "250\xA8\xE2"});
  EXPECT_THROW(rcv.Dispatch(12, Msg({51, 1}) + Long(-5)), RangeError);
  EXPECT_EQ(w.role.Money, 350);
  // Soldiers discharged: before and after.
  rcv.Dispatch(12, Msg({69, 1}) + Long(900) + Long(600));
  ASSERT_FALSE(notices.shown.empty());
  EXPECT_NE(notices.shown.back().find("300\r"), std::string::npos);
}

TEST_F(MilitiaMessagesTest, FacilityUpgradesAndFactionData) {
  // Code 33: the levels, a start (facilities above 10 only get the mark), progress and completion.
  rcv.Dispatch(33, Msg({4, 2, 1, 3, 0}));
  EXPECT_EQ(FacilityTable_Level(1), 2);
  EXPECT_EQ(FacilityTable[1].Upgrading, 1);
  w.link.Take();
  rcv.Dispatch(33, Msg({2, 3}));
  EXPECT_EQ(FacilityTable[3].Upgrading, 1);
  EXPECT_EQ(w.link.Take().size(), 1u);  // the militia is told
  EXPECT_THROW(rcv.Dispatch(33, Msg({2, 12})), RangeError);
  EXPECT_EQ(FacilityTable[12].Upgrading, 1);
  // The levels clear every facility's mark, those beyond the ten too.
  rcv.Dispatch(33, Msg({4, 2, 1, 3, 0}));
  EXPECT_EQ(FacilityTable[12].Upgrading, 0);
  EXPECT_EQ(FacilityTable[3].Upgrading, 0);
  EXPECT_THROW(rcv.Dispatch(33, Msg({2, 41})), RangeError);
  rcv.Dispatch(33, Msg({5, 3, 40, 70, 6}));
  EXPECT_EQ(FacilityTable[3].Rate, 70);
  rcv.Dispatch(33, Msg({6, 3}));
  // The completion notice names the facility and its first effect.
  ASSERT_FALSE(notices.shown.empty());
  EXPECT_EQ(notices.shown.back(), Facility_UpgradeText(3, false) + "@5000");
  EXPECT_EQ(FacilityTable_Level(3), 1);
  EXPECT_EQ(FacilityTable[3].Upgrading, 0);
  // Code 12 sub-codes 77 (built or failed) and 78 (the flag): the training hall's mark is its level
  // in the facility table, which the castle laws and the function menu read.
  rcv.Dispatch(12, Msg({77, 1}));
  EXPECT_EQ(FacilityTable_Level(kFacilityTrainingHall), 1);
  rcv.Dispatch(12, Msg({78, 0}));
  EXPECT_EQ(FacilityTable_Level(kFacilityTrainingHall), 0);
  rcv.Dispatch(12, Msg({78, 1}));
  EXPECT_EQ(FacilityTable_Level(kFacilityTrainingHall), 1);
  rcv.Dispatch(12, Msg({77, 2}));
  EXPECT_EQ(FacilityTable_Level(kFacilityTrainingHall), 0);

  // Code 104 kind 1: the faction lists and the own faction; the look-ups read them at once.
  w.role.MilitiaNo = 9;
  rcv.Dispatch(104, Msg({1, 2, 4, 2, 7, 0, 9, 0}));
  rcv.Dispatch(104, Msg({1, 1, 4, 1, 7, 0, 9, 0}));
  EXPECT_EQ(OwnFaction, 4);
  EXPECT_EQ(OwnFactionPosition, 2);
  EXPECT_EQ(FactionListsReceived, 1);
  EXPECT_EQ(Nation_FindFactionOfMilitia(7, false), 4);
}

// Code 33 cut short acts on zeros, and a facility index read as 0 still ends the handling; code 12
// takes its fields whole, so a salary cut short ends the message with the money untouched.
TEST_F(MilitiaMessagesTest, ShortFacilityReportsActOnZerosAndAShortSalaryChangesNothing) {
  rcv.Dispatch(33, Msg({5, 4, 40}));
  EXPECT_EQ(FacilityTable[4].Completion, 40);
  EXPECT_EQ(FacilityTable[4].Rate, 0);
  EXPECT_THROW(rcv.Dispatch(33, Msg({2})), RangeError);
  EXPECT_THROW(rcv.Dispatch(33, Msg({5})), RangeError);
  w.role.Money = 100;
  EXPECT_THROW(rcv.Dispatch(12, Msg({51, 1, 0x5E, 0x01})), ReadError);
  EXPECT_EQ(w.role.Money, 100);
  EXPECT_TRUE(Lines().empty());
}

// Code 12 sub-code 19 hands the information to the information window and the members' posts and
// the boards to the rules window, each shown; the war message's prisoners and a city's officers
// (code 104 group 5) fill the members window; a cut prisoner entry is a read error.
TEST_F(MilitiaMessagesTest, InformationBoardsPrisonersAndCityOfficersReachTheirWindows) {
  MilitiaInfo_Create();
  MilitiaRule_Create();
  RuleChange_Create();
  Ti_MilitiaMembersForm members;
  test::ScopedGlobal<Ti_MilitiaMembersForm> membersScope{g_MilitiaMembersForm, &members};
  auto war = std::make_unique<Tcs_WarCtrl>();
  test::ScopedGlobal<Tcs_WarCtrl> warScope{g_WarCtrl, war.get()};
  rcv.Dispatch(12, Msg({19, 1, 3}) + "Ann" + Msg({2}));
  EXPECT_TRUE(g_MilitiaInfoForm->Visible);
  EXPECT_EQ(g_MilitiaInfoForm->OfficeLabels[5]->Caption, "Ann");
  EXPECT_EQ(members.PostName(6), "Ann");
  rcv.Dispatch(12, Msg({19, 3, 4, 2}) + "Go");
  EXPECT_TRUE(g_MilitiaRuleForm->Visible);
  ASSERT_EQ(g_MilitiaRuleForm->Texts.size(), 15u);
  EXPECT_EQ(g_MilitiaRuleForm->Texts[3], "Go");
  members.SetMode(6);
  rcv.Dispatch(101, Msg({4, 9, 1, 9, 0, 0, 0, 2}) + "Wu" + Msg({0, 3, 11, 2, 0, 4, 40, 0}));
  EXPECT_TRUE(members.Visible);
  ASSERT_EQ(members.Members.size(), 1u);
  EXPECT_EQ(members.PrisonerNumber(0), 9u);
  EXPECT_THROW(rcv.Dispatch(101, Msg({4, 9, 1, 9, 0, 0, 0, 2}) + "Wu" + Msg({0, 3})), ReadError);
  members.SetMode(7);
  rcv.Dispatch(104, Msg({5, 1, 1, 0, 3}) + "Han" + Msg({2, 3, 11, 4, 0, 0, 10, 0, 0, 0}));
  ASSERT_EQ(members.Members.size(), 1u);
  EXPECT_EQ(members.Members[0].Name, "Han");
  MilitiaRule_Free();
  MilitiaInfo_Free();
}

// The armoury's loans, the wanted players' news, the move lock of a refused trip to the camp and
// the leader's recall.
TEST_F(MilitiaMessagesTest, LoansWantedNewsAndTheRecallAreTold) {
  Tk_NpcMessageForm rumours;
  test::ScopedGlobal<Tk_NpcMessageForm> rumourScope{g_NpcMessageForm, &rumours};
  rcv.Dispatch(12, Msg({38, 2}));
  rcv.Dispatch(12, Msg({39}));
  // 無法租借此裝備, 歸還所有裝備
  EXPECT_EQ(notices.shown, (std::vector<std::string>{"\xB5L\xAAk\xAF\xB2\xAD\xC9\xA6\xB9\xB8\xCB\xB3\xC6@4000",
                                                      "\xC2k\xC1\xD9\xA9\xD2\xA6\xB3\xB8\xCB\xB3\xC6@4000"}));
  rcv.Dispatch(12, Msg({38, 1, 0x31, 0x75}));
  EXPECT_EQ(notices.shown.back().substr(0, 6), "\xA4w\xAD\xC9\xA6^");  // 已借回
  rcv.Dispatch(12, Msg({41, 0x31, 0x75}));
  EXPECT_TRUE(prompt.Visible);
  EXPECT_EQ(prompt.Mode, 4);
  rcv.Dispatch(12, Msg({42, 2, 0x31, 0x75}));
  EXPECT_EQ(box.Caption.substr(0, 8), "\xB5L\xAAk\xA5\xE1\xB1\xF3");  // 無法丟棄
  box.Caption.clear();
  rcv.Dispatch(12, Msg({42, 2}));  // no item: nothing
  EXPECT_EQ(box.Caption, "");

  w.role.ActionLock[4] = 1;
  rcv.Dispatch(12, Msg({43}));
  EXPECT_EQ(w.role.ActionLock[4], 0);

  // 84 kind 2: the city's head padded to 26 bytes, then the name and the bounty.
  rcv.Dispatch(12, Msg({84, 2, 19, 1, 'x', 3, 'B', 'a', 'd'}) + Long(5000));
  ASSERT_FALSE(rumours.Lines.empty());
  std::string all;
  for (const std::string& l : rumours.Lines) all += l;
  EXPECT_NE(all.find("Bad"), std::string::npos) << all;
  EXPECT_NE(all.find("5000"), std::string::npos) << all;
  EXPECT_THROW(rcv.Dispatch(12, Msg({84, 2, 44, 0, 0}) + Long(1)), RangeError);
  rcv.Dispatch(12, Msg({84, 4, 2, 'M', 'e', 3, 'B', 'a', 'd'}));
  EXPECT_EQ(notices.shown.back().substr(notices.shown.back().size() - 5), "@3000");

  // The recall is asked on the prompt line; its answer goes back as 11/73/3.
  w.link.Take();
  rcv.Dispatch(12, Msg({88, 2}));
  ASSERT_EQ(running.QuestionCount(), 1);
  running.CloseQuestions(2);
  EXPECT_EQ(w.link.Take(), (std::vector<std::string>{Msg({11, 73, 3, 2})}));
}

// The work reports: what the work gave, the performance bonus in front for the member assigned to
// it, and the new soldier and horse counts.
TEST_F(MilitiaMessagesTest, WorkReportsTellTheGainAndTheBonus) {
  struct Case {
    std::string message;
    int work;
    std::string front;  // the start of the notice
    std::string inside;
  };
  // 績效+, 訓練達成率：, 每日消耗軍糧：2單位
  const std::string bonus = "\xC1Z\xAE\xC4+";
  const Case cases[] = {
      {Msg({57, 1, 3, 20, 2, 90}), 16, bonus + "10\r", "\xB0V\xBDm\xB9" "F\xA6\xA8\xB2v\xA1G" "20(+30)"},
      {Msg({57, 1, 3, 20, 2, 90}), 0, "\xAC" "F\xAAv", "(+1)\r"},
      {Msg({58}) + Long(10000) + Long(12000), 19, bonus + "6\r", "\xA8" "C\xA4\xE9\xAE\xF8\xAF\xD3\xADx\xC2\xB3\xA1G" "2\xB3\xE6\xA6\xEC"},
      {Msg({59}) + Long(0) + Long(3000) + Msg({4, 50}), 18, bonus + "6\r", "3000(+3000)\r"},
  };
  for (const Case& c : cases) {
    w.role.AssignedWork = static_cast<std::uint8_t>(c.work);
    notices.shown.clear();
    rcv.Dispatch(12, c.message);
    ASSERT_EQ(notices.shown.size(), 1u) << c.work;
    const std::string& text = notices.shown[0];
    EXPECT_EQ(text.rfind(c.front, 0), 0u) << text;
    EXPECT_NE(text.find(c.inside), std::string::npos) << text;
    EXPECT_EQ(text.substr(text.size() - 6), "@10000");
  }
  EXPECT_EQ(MilitiaFunds.Horses, 12000);
  EXPECT_EQ(MilitiaFunds.Soldiers, 3000);
  // Nobody to train: the message box says so and nothing else shows.
  notices.shown.clear();
  rcv.Dispatch(12, Msg({57, 2}));
  EXPECT_TRUE(notices.shown.empty());
  EXPECT_EQ(box.Caption, "\xA5\xD8\xAB" "e\xA8S\xA6\xB3\xA4h\xA7L\xA5i\xB0V\xBDm");
  EXPECT_THROW(rcv.Dispatch(12, Msg({58}) + Long(-1) + Long(5)), RangeError);
  MilitiaFunds = {};
}

}  // namespace militia_messages_test
}  // namespace qel
