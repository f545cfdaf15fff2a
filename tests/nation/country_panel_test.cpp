// The command panel's militia tab and the founding procedures behind it: the refusal chains, the
// request bytes, the secret word's wipe, the buttons each rank sees, and the answers to
// invitations and win-over offers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameui/modal_menu_form.h"
#include "handlers/msg_rcv_ctrl.h"
#include "nation/country_form.h"
#include "nation/militia_founding.h"
#include "platform/locale.h"
#include "panels/running_form.h"
#include "support/headless_ui.h"
#include "support/nation_scope.h"
#include "support/practice_pets.h"
#include "support/practice_world.h"
#include "support/prompt_lines.h"
#include "support/scoped_global.h"
#include "ui/anim_button.h"
#include "shell/scene_ctrl.h"
#include "ui/cursor.h"
#include "ui/editor.h"
#include "ui/menu_handler.h"
#include "ui/message_form.h"
#include "ui/short_msg_form.h"
#include "world/world_fixture.h"

namespace qel {
namespace country_panel_test {

using test::Msg;

// 你的行動力不足, 頭銜不足，不能籌組, 定居地為新手城，不能成立義勇軍
constexpr const char* kNoPoints = "\xA7" "A\xAA\xBA\xA6\xE6\xB0\xCA\xA4O\xA4\xA3\xA8\xAC";
constexpr const char* kTitleLow = "\xC0Y\xBB\xCE\xA4\xA3\xA8\xAC\xA1" "A\xA4\xA3\xAF\xE0\xC4w\xB2\xD5";
constexpr const char* kBeginners =
    "\xA9w\xA9~\xA6" "a\xAC\xB0\xB7s\xA4\xE2\xAB\xB0\xA1" "A\xA4\xA3\xAF\xE0\xA6\xA8\xA5\xDF\xB8q\xABi\xADx";
// 你尚未取得籌組權, 軍費不足，無法成立
constexpr const char* kNoRight = "\xA7" "A\xA9|\xA5\xBC\xA8\xFA\xB1o\xC4w\xB2\xD5\xC5v";
constexpr const char* kNoChest = "\xADx\xB6O\xA4\xA3\xA8\xAC\xA1" "A\xB5L\xAAk\xA6\xA8\xA5\xDF";
// 你不為任何勢力成員, 因身分考量，你不能脫離該勢力。, 在營地裡不可歸隱
constexpr const char* kNoFaction = "\xA7" "A\xA4\xA3\xAC\xB0\xA5\xF4\xA6\xF3\xB6\xD5\xA4O\xA6\xA8\xAD\xFB";
constexpr const char* kHeadStays =
    "\xA6]\xA8\xAD\xA4\xC0\xA6\xD2\xB6q\xA1" "A\xA7" "A\xA4\xA3\xAF\xE0\xB2\xE6\xC2\xF7\xB8\xD3\xB6\xD5\xA4O\xA1" "C";
constexpr const char* kInCamp = "\xA6" "b\xC0\xE7\xA6" "a\xB8\xCC\xA4\xA3\xA5i\xC2k\xC1\xF4";
// 你的名聲太低，不具支持籌組義勇軍資格; 你不是在野身份，不能擁護豪傑
constexpr const char* kFameLow =
    "\xA7" "A\xAA\xBA\xA6W\xC1n\xA4\xD3\xA7" "C\xA1" "A\xA4\xA3\xA8\xE3\xA4\xE4\xAB\xF9\xC4w\xB2\xD5\xB8q\xABi\xADx\xB8\xEA\xAE\xE6";
constexpr const char* kNotFree =
    "\xA7" "A\xA4\xA3\xACO\xA6" "b\xB3\xA5\xA8\xAD\xA5\xF7\xA1" "A\xA4\xA3\xAF\xE0\xBE\xD6\xC5@\xBB\xA8\xB3\xC7";
// 未輸入暗號, 第二次暗號輸入不符
constexpr const char* kNoSecret = "\xA5\xBC\xBF\xE9\xA4J\xB7t\xB8\xB9";
constexpr const char* kSecretsDiffer = "\xB2\xC4\xA4G\xA6\xB8\xB7t\xB8\xB9\xBF\xE9\xA4J\xA4\xA3\xB2\xC5";

class CountryPanelTest : public ::testing::Test {
 protected:
  CountryPanelTest() {
    w.role.Name = "Me";
    w.role.MapNo = 2601;
    w.role.Level = 20;
    w.role.ActionPoints = 200;
    w.role.Title = 6;
    w.role.Reputation = 300;
    w.role.Money = 200000;
    w.role.Residence = 12;
    ui.handler.AddForm(&prompt);
    ui.handler.AddForm(&running);
    ui.handler.AddForm(&panel);
    w.link.Take();
  }
  std::vector<std::string> Lines() { return test::TakePromptLines(running); }
  void Press(Ti_AnimButton* b) { b->DoLeftButtonDown(0, 0, 0); }
  static void Type(Twb_Editor* field, const std::string& text) {
    for (char c : text) field->KeyPress(static_cast<std::uint8_t>(c));
  }

  test::NationScope nation;
  test::HeadlessUi ui;
  test::WorldScope w;
  Tk_RunningForm running;
  Ti_ModalMenuForm prompt;
  Ti_CountryForm panel;
  Twb_MessageForm box;
  test::ScopedGlobal<Tk_RunningForm> runningScope{g_RunningForm, &running};
  test::ScopedGlobal<Ti_ModalMenuForm> promptScope{g_ModalMenuForm, &prompt};
  test::ScopedGlobal<Ti_CountryForm> panelScope{g_CountryForm, &panel};
  test::ScopedGlobal<Twb_MessageForm> boxScope{g_MessageForm, &box};
};

// Each command stops at its first refusal, says why and sends nothing.
TEST_F(CountryPanelTest, RefusalChainsStopAtTheFirstAndSendNothing) {
  struct Case {
    const char* what;
    int command;
    void (*setUp)(Tcs_Role&, Ti_CountryForm&);
    const char* line;     // on the prompt line, or null
    const char* boxText;  // in the message box, or null
  };
  const Case cases[] = {
      {"claim from a beginners' city", 0, [](Tcs_Role& r, Ti_CountryForm& p) { r.Residence = 26, r.Title = 0; },
       kBeginners, nullptr},
      {"claim without action points", 0, [](Tcs_Role& r, Ti_CountryForm&) { r.ActionPoints = 49, r.Title = 0; },
       kNoPoints, nullptr},
      {"claim with title 5", 0, [](Tcs_Role& r, Ti_CountryForm&) { r.Title = 5; }, kTitleLow, nullptr},
      {"claim while supporting", 0, [](Tcs_Role& r, Ti_CountryForm& p) { p.SupportedFounder = "Ann", r.ActionPoints = 0; },
       "\xA7" "A\xA5\xBF\xA4\xE4\xAB\xF9" "Ann\xC4w\xB2\xD5\xB8q\xABi\xADx\xA4\xA4", nullptr},
      {"support with fame 99", 1, [](Tcs_Role& r, Ti_CountryForm&) { r.Reputation = 99; }, kFameLow, nullptr},
      {"support from a militia", 1, [](Tcs_Role&, Ti_CountryForm& p) { p.MilitiaName = "Blue"; }, nullptr, kNotFree},
      {"found without the right", 3, [](Tcs_Role& r, Ti_CountryForm&) { r.ActionPoints = 0; }, kNoRight, nullptr},
      {"found without points", 3, [](Tcs_Role& r, Ti_CountryForm& p) { p.FoundingState = 10, r.ActionPoints = 49; },
       kNoPoints, nullptr},
      {"found with 199,999", 3, [](Tcs_Role& r, Ti_CountryForm& p) { p.FoundingState = 10, r.Money = 199999; },
       kNoChest, nullptr},
      {"leave without a militia", 4, [](Tcs_Role& r, Ti_CountryForm&) { r.ActionPoints = 0; }, kNoFaction, nullptr},
      {"leave as head", 4, [](Tcs_Role& r, Ti_CountryForm&) { r.MilitiaNo = 4, r.MilitiaPost = 1, r.MapNo = 2633; },
       kHeadStays, nullptr},
      {"leave in the camp", 4, [](Tcs_Role& r, Ti_CountryForm&) { r.MilitiaNo = 4, r.MapNo = 2633; }, kInCamp, nullptr},
  };
  for (const Case& c : cases) {
    w.role.ActionPoints = 200, w.role.Title = 6, w.role.Reputation = 300, w.role.Money = 200000;
    w.role.Residence = 12, w.role.MilitiaNo = 0, w.role.MilitiaPost = 0, w.role.MapNo = 2601;
    panel.FoundingState = 0, panel.SupportedFounder.clear(), panel.MilitiaName.clear();
    box.Caption.clear();
    prompt.SetVisible(false);
    c.setUp(w.role, panel);
    panel.ExecMilitiaCommand(c.command);
    EXPECT_FALSE(panel.Busy) << c.what;
    EXPECT_EQ(Lines(), c.line ? std::vector<std::string>{c.line} : std::vector<std::string>{}) << c.what;
    EXPECT_EQ(box.Caption, c.boxText ? c.boxText : "") << c.what;
    EXPECT_TRUE(w.link.Take().empty()) << c.what;
    EXPECT_FALSE(prompt.Visible) << c.what;
  }
}

class Notices : public TShortMsgForm {
 public:
  void ShowMessage(const std::string& text, int ms, bool) override {
    shown.push_back(text);
    durations.push_back(ms);
  }
  std::vector<std::string> shown;
  std::vector<int> durations;
};

// The action tab: the investigation asks only on a city's main scene without a general; the help
// call goes out once; following, trading, the team duel and riding together say why they may not
// start.
TEST_F(CountryPanelTest, TheActionTabsCommandsRefuseOrSend) {
  Notices notices;
  test::ScopedGlobal<TShortMsgForm> noticeScope{g_ShortMsgForm, &notices};
  Twb_Cursor cursor;
  test::ScopedGlobal<Twb_Cursor> cursorScope{g_Cursor, &cursor};
  // 此地無法調查, 目前狀態無法跟隨, 目前狀態無法交易, 盟戰中此指令無作用, 請至許昌練兵場進行對戰, 你需是隊長, 你不是騎在在馬上
  const std::string noInvestigation = "\xA6\xB9\xA6" "a\xB5L\xAAk\xBD\xD5\xAC" "d";
  const std::string noFollow = "\xA5\xD8\xAB" "e\xAA\xAC\xBA" "A\xB5L\xAAk\xB8\xF2\xC0H";
  const std::string pickLeader = "\xBD\xD0\xBF\xEF\xBE\xDC\xB8\xF2\xC0H\xB9\xEF\xB6H";  // 請選擇跟隨對象
  const std::string noTrade = "\xA5\xD8\xAB" "e\xAA\xAC\xBA" "A\xB5L\xAAk\xA5\xE6\xA9\xF6";
  const std::string allianceWar = "\xB7\xF9\xBE\xD4\xA4\xA4\xA6\xB9\xAB\xFC\xA5O\xB5L\xA7@\xA5\xCE";
  const std::string duelGround = "\xBD\xD0\xA6\xDC\xB3\x5C\xA9\xF7\xBDm\xA7L\xB3\xF5\xB6i\xA6\xE6\xB9\xEF\xBE\xD4";
  const std::string needLeader = "\xA7" "A\xBB\xDD\xACO\xB6\xA4\xAA\xF8";
  const std::string notOnHorse = "\xA7" "A\xA4\xA3\xACO\xC3M\xA6" "b\xA6" "b\xB0\xA8\xA4W";
  struct Case {
    const char* what;
    int command;
    std::uint16_t map;
    std::uint8_t workMode, allianceMode;
    std::string line, notice, sent;
  };
  const Case cases[] = {
      {"investigation off a main scene", 5, 2601, 0, 0, "", noInvestigation, ""},
      {"investigation on a main scene", 5, 2600, 0, 0, "", "", Msg({72, 1})},
      {"following while busy", 7, 2600, 2, 0, noFollow, "", ""},
      {"following arms the character table's leader pick", 7, 2600, 0, 0, pickLeader, "", ""},
      {"trading while busy", 8, 2600, 2, 0, noTrade, "", ""},
      {"trading in an alliance war", 8, 2600, 0, 1, allianceWar, "", ""},
      {"trading in a market's stall", 8, 2640, 0, 0, "", "", ""},
      {"a duel away from the ground", 11, 2600, 0, 0, duelGround, "", ""},
      {"a duel without leading a team", 11, 1907, 0, 0, needLeader, "", ""},
      {"riding together on foot", 12, 2600, 0, 0, notOnHorse, "", ""},
  };
  for (const Case& c : cases) {
    w.role.MapNo = c.map, w.role.WorkMode = c.workMode, w.role.AllianceMode = c.allianceMode;
    notices.shown.clear();
    panel.ExecCommand(c.command);
    EXPECT_EQ(Lines(), c.line.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.line}) << c.what;
    EXPECT_EQ(notices.shown, c.notice.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.notice}) << c.what;
    EXPECT_EQ(w.link.Take(), c.sent.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.sent}) << c.what;
  }
  // The pet and war-steed trades: busy, in an alliance war or with a window open that the trade
  // window may not join, the pet trade says why on the prompt line; a missing pet or steed is a
  // notice that stays, the steed's level and loyalty rules go to the prompt line.
  struct Trade {
    const char* what;
    int command;
    std::uint8_t workMode, allianceMode;
    int openSlot;  // a window slot shown during the command, 0 none
    int level, loyalty;
    std::string line, notice;
  };
  const std::string closeOthers = "\xBD\xD0\xC3\xF6\xB3\xAC\xA8\xE4\xA5L\xB5\xF8\xB5\xA1";  // 請關閉其他視窗
  const std::string noPet = "\xA8S\xA6\xB3\xC3" "d\xAA\xAB\xA4\xA3\xAF\xE0\xA5\xE6\xA9\xF6";  // 沒有寵物不能交易
  const std::string lowLevel = "10\xAF\xC5\xA5H\xA4U\xAA\xB1\xAE" "a\xA4\xA3\xB1o\xA5\xE6\xA9\xF6\xBE\xD4\xC3M";
  const std::string lowLoyalty = "\xBE\xD4\xC3M\xA9\xBE\xB8\xDB\xAB\xD7\xA5\xBC\xBA\xA1\xA4\xAD\xA4\xA3\xB1o\xA5\xE6\xA9\xF6";
  const Trade trades[] = {
      {"a pet trade while busy", 9, 2, 0, 0, 20, 9, noTrade, ""},
      {"a pet trade in an alliance war", 9, 0, 1, 0, 20, 9, allianceWar, ""},
      {"a pet trade during a player trade", 9, 0, 0, 1, 20, 9, closeOthers, ""},
      {"a pet trade during another pet trade", 9, 0, 0, 3, 20, 9, closeOthers, ""},
      {"a pet trade without a pet", 9, 0, 0, 0, 20, 9, "", noPet},
      {"a steed trade at level 10", 13, 0, 0, 0, 10, 9, lowLevel, ""},
      {"a steed trade with loyalty 4", 13, 0, 0, 0, 20, 4, lowLoyalty, ""},
  };
  w.role.MapNo = 2600;
  w.role.Steed.level = 30;
  for (const Trade& t : trades) {
    w.role.WorkMode = t.workMode, w.role.AllianceMode = t.allianceMode;
    w.role.Level = t.level, w.role.Steed.loyalty = t.loyalty;
    notices.shown.clear(), notices.durations.clear();
    if (t.openSlot) Ui_OpenSlots[static_cast<std::size_t>(t.openSlot - 1)] = 1;
    panel.ExecCommand(t.command);
    if (t.openSlot) Ui_OpenSlots[static_cast<std::size_t>(t.openSlot - 1)] = 0;
    EXPECT_EQ(Lines(), t.line.empty() ? std::vector<std::string>{} : std::vector<std::string>{t.line}) << t.what;
    EXPECT_EQ(notices.shown, t.notice.empty() ? std::vector<std::string>{} : std::vector<std::string>{t.notice}) << t.what;
    if (!t.notice.empty()) EXPECT_EQ(notices.durations, std::vector<int>{0}) << t.what;
    EXPECT_TRUE(w.link.Take().empty()) << t.what;
  }
  w.role.Level = 20;
  // The help call names the place once, on the speech channel.
  w.role.WorkMode = 0, w.role.AllianceMode = 0;
  panel.ExecCommand(6);
  const std::vector<std::string> call = w.link.Take();
  ASSERT_EQ(call.size(), 1u);
  EXPECT_NE(call[0].find("(X:"), std::string::npos);
  panel.ExecCommand(6);
  EXPECT_TRUE(w.link.Take().empty());
}

// The practice world's workshop rest seats the character in the busy state: the pet trade waits
// until a step ends the rest.
TEST_F(CountryPanelTest, APetTradeWaitsForTheWorkshopRestToEnd) {
  test::PracticeWorld world;
  world.Join(1);
  world.Receive(1, Msg({7, 4}), 1000);
  world.TakeOutbox();
  world.Receive(1, Msg({2, 7}) + test::PracticePets::kRestWord, 2000);
  w.role.MapNo = test::PracticePets::kWorkshopMap;
  Tcs_MsgRcvCtrl rcv;
  int workAnswers = 0;
  for (auto& [to, m] : world.TakeOutbox())
    if (to == 1 && m.code == 9) {
      rcv.Dispatch(m.code, m.payload);
      ++workAnswers;
    }
  EXPECT_EQ(workAnswers, 2);
  ASSERT_EQ(w.role.WorkMode, 2);
  Lines();
  panel.ExecCommand(9);
  EXPECT_EQ(Lines(), std::vector<std::string>{"\xA5\xD8\xAB" "e\xAA\xAC\xBA" "A\xB5L\xAAk\xA5\xE6\xA9\xF6"});  // 目前狀態無法交易
  EXPECT_TRUE(w.link.Take().empty());
}

// The requests: claim, the support count of a holder, support by name, giving up and withdrawing,
// and leaving after its confirmation.
TEST_F(CountryPanelTest, FoundingRequestBytes) {
  panel.ExecMilitiaCommand(0);
  EXPECT_EQ(w.link.TakeOne(), Msg({11, 1}));
  panel.FoundingState = 10;
  panel.ExecMilitiaCommand(0);
  EXPECT_EQ(w.link.TakeOne(), Msg({11, 36}));

  // Withdrawing while holding the right gives the founding up at once.
  panel.ExecMilitiaCommand(2);
  ASSERT_TRUE(prompt.Visible);
  Press(prompt.OkButton);
  EXPECT_EQ(w.link.TakeOne(), Msg({11, 20}));
  EXPECT_EQ(panel.FoundingState, 0);

  panel.ExecMilitiaCommand(1);
  ASSERT_EQ(prompt.Mode, 5);
  Type(prompt.InputField, "Ann");
  Press(prompt.OkButton);
  EXPECT_EQ(w.link.TakeOne(), Msg({11, 2, 3, 'A', 'n', 'n'}));
  EXPECT_EQ(prompt.GetInputText(), "");

  panel.SupportedFounder = "Ann";
  panel.ExecMilitiaCommand(2);
  EXPECT_EQ(prompt.Mode, 1);
  Press(prompt.OkButton);
  EXPECT_EQ(w.link.TakeOne(), Msg({11, 3}));

  w.role.MilitiaNo = 4;
  panel.ExecMilitiaCommand(4);
  Press(prompt.CancelButton);
  EXPECT_TRUE(w.link.Take().empty());
  panel.ExecMilitiaCommand(4);
  Press(prompt.OkButton);
  EXPECT_EQ(w.link.TakeOne(), Msg({11, 5}));
}

// Founding asks for the name and the secret word twice; the secret word travels once and no
// field of the prompt keeps it afterwards.
TEST_F(CountryPanelTest, FoundingSendsTheSecretWordOnceAndWipesIt) {
  panel.FoundingState = 10;
  panel.ExecMilitiaCommand(3);
  ASSERT_EQ(prompt.Mode, 1);
  Press(prompt.OkButton);
  ASSERT_EQ(prompt.Mode, 7);
  ASSERT_TRUE(prompt.Visible);
  EXPECT_TRUE(ui.handler.Modal);
  Type(prompt.InputField, "Red");
  Type(prompt.SecretWordField, "0123456789");  // ten characters, the most the field takes
  Type(prompt.SecretWordAgainField, "0123456789");
  prompt.SecretWordField->Draw();  // the field keeps what it last showed
  Press(prompt.OkButton);
  EXPECT_EQ(w.link.TakeOne(), Msg({11, 4, 3, 'R', 'e', 'd', 10}) + "0123456789");
  EXPECT_FALSE(prompt.Visible);
  EXPECT_FALSE(ui.handler.Modal);
  for (Twb_Editor* field : {static_cast<Twb_Editor*>(prompt.SecretWordField),
                            static_cast<Twb_Editor*>(prompt.SecretWordAgainField)}) {
    EXPECT_EQ(field->Text, "");
    EXPECT_EQ(field->VisibleText, "");
    EXPECT_EQ(field->PendingChar, "");
    EXPECT_EQ(field->TextLength, 0);
  }

  // Refusals of the details: an empty or mistyped secret word is refused and wiped too.
  struct Case {
    const char* first;
    const char* again;
    const char* boxText;
  };
  for (const Case& c : {Case{"", "", kNoSecret}, Case{"abc", "abd", kSecretsDiffer}}) {
    panel.ExecMilitiaCommand(3);
    Press(prompt.OkButton);
    Type(prompt.InputField, "Red");
    Type(prompt.SecretWordField, c.first);
    Type(prompt.SecretWordAgainField, c.again);
    Press(prompt.OkButton);
    EXPECT_EQ(box.Caption, c.boxText);
    EXPECT_TRUE(w.link.Take().empty());
    EXPECT_EQ(prompt.SecretWordField->Text, "");
    EXPECT_EQ(prompt.SecretWordAgainField->Text, "");
    // The prompt stays for the word to be typed again, and OK then founds.
    EXPECT_TRUE(prompt.Visible);
    Type(prompt.SecretWordField, "abc");
    Type(prompt.SecretWordAgainField, "abc");
    Press(prompt.OkButton);
    EXPECT_EQ(w.link.TakeOne(), Msg({11, 4, 3, 'R', 'e', 'd', 3}) + "abc");
    EXPECT_FALSE(prompt.Visible);
  }
}

// The militia tab: the founding commands without a militia, the member commands by rank.
TEST_F(CountryPanelTest, TheMilitiaTabShowsTheCommandsOfTheRank) {
  struct Case {
    int militia, rank;
    std::vector<int> shown;
  };
  const Case cases[] = {
      {0, 0, {0, 1, 2, 3, 7}},  {4, 0, {4, 6, 7}},        {4, 1, {5, 6, 7, 8}},    {4, 3, {4, 5, 6, 7}},
      {4, 9, {4, 6, 7, 8}},     {4, 14, {4, 6, 7}},       {4, 17, {4, 5, 6, 7, 8}},
  };
  panel.SelectTab(1);
  for (const Case& c : cases) {
    w.role.MilitiaNo = static_cast<std::uint16_t>(c.militia);
    w.role.MilitiaPost = static_cast<std::uint8_t>(c.rank);
    panel.LayoutButtons();
    std::vector<int> shown;
    for (int n = 0; n < Ti_CountryForm::kMilitiaCommands; ++n)
      if (panel.MilitiaButtons[static_cast<std::size_t>(n)]->Visible) shown.push_back(n);
    EXPECT_EQ(shown, c.shown) << c.militia << " rank " << c.rank;
    for (const Ti_AnimButton* b : panel.ActionButtons) EXPECT_FALSE(b->Visible);
  }
  // The buttons close up in rows of five.
  EXPECT_EQ(panel.MilitiaButtons[4]->Left, 24);
  EXPECT_EQ(panel.MilitiaButtons[8]->Left, 24 + 36 * 4);
  // A staff character sees none.
  w.role.CharNo = 100;
  panel.LayoutButtons();
  for (const Ti_AnimButton* b : panel.MilitiaButtons) EXPECT_FALSE(b->Visible);
}

// A simplified-Chinese system takes its own pictures for the worded buttons of the first tab, the
// six against six button among them; the others keep theirs.
TEST_F(CountryPanelTest, ASimplifiedSystemTakesItsOwnButtonPictures) {
  std::vector<test::HeadlessUi::Picture> pictures;
  for (const char* name : {"ksbtn303", "cksbtn303", "KSbtn318", "cKSbtn318", "KSbtn320", "cKSbtn320"})
    pictures.push_back({name, 32, 32, std::vector<std::uint16_t>(32 * 32, 0x1234)});
  ui.UsePictures(pictures);
  struct Restore {
    ~Restore() { Locale_Override(std::nullopt); }
  } restore;
  Locale_Override(SystemLocale{4, 2});
  const Ti_CountryForm simplified;
  EXPECT_EQ(simplified.ActionButtons[3]->PicId, ui.PicId("ksbtn303"));
  EXPECT_EQ(simplified.ActionButtons[10]->PicId, ui.PicId("cKSbtn318"));
  EXPECT_EQ(simplified.ActionButtons[11]->PicId, ui.PicId("cKSbtn320"));
}

// Invitations and win-over offers are answered with their request numbers; the lure's result
// names the player being won over.
TEST_F(CountryPanelTest, InvitationsAndLures) {
  Tcs_MsgRcvCtrl rcv;
  rcv.Dispatch(12, Msg({67, 5, 0, 0, 0, 0}) + "Blue");
  ASSERT_TRUE(prompt.Visible);
  Press(prompt.OkButton);
  EXPECT_EQ(w.link.TakeOne(), Msg({11, 57, 5, 0, 0, 0, 1}));
  rcv.Dispatch(12, Msg({67, 6, 0, 0, 0, 0}) + "Blue");
  panel.LureTarget = 3;
  Press(prompt.CancelButton);
  EXPECT_EQ(w.link.TakeOne(), Msg({11, 57, 6, 0, 0, 0, 2}));
  EXPECT_EQ(panel.LureTarget, -1);

  panel.LureTarget = -1;
  rcv.Dispatch(12, Msg({68, 5}));
  EXPECT_EQ(Lines(), std::vector<std::string>{"\xADx\xB8\xEA\xA4\xA3\xA8\xAC"});  // 軍資不足
  // A result outside the list shows nothing.
  rcv.Dispatch(12, Msg({68, 10}));
  EXPECT_TRUE(Lines().empty());
}

// A recruiting pick on open ground picks nothing: the panel goes on waiting with its cursor, and a
// press on the ground arms the pick again after it was disarmed; a pick the player gives up ends
// the wait for good.
TEST_F(CountryPanelTest, ThePickWaitsOnForATarget) {
  Twb_Cursor cursor;
  test::ScopedGlobal<Twb_Cursor> cursorScope{g_Cursor, &cursor};
  panel.StartPick();
  EXPECT_TRUE(panel.WaitsForTarget());
  cursor.PickArmed = false;  // the click takes the pick
  cursor.FinishTarget(nullptr);
  EXPECT_TRUE(cursor.PickArmed);
  EXPECT_EQ(cursor.Shape, 25);
  EXPECT_TRUE(panel.WaitsForTarget());
  EXPECT_TRUE(w.link.Take().empty());
  // Disarmed, then a press on open ground: armed again.
  cursor.PickArmed = false;
  cursor.SetShape(0);
  Tcs_SceneCtrl scene;
  scene.LeftButtonDown(0, 300, 300);
  EXPECT_TRUE(cursor.PickArmed);
  EXPECT_EQ(cursor.Shape, 25);
  // Given up (right button, Space): the panel stops waiting and takes commands again, and a press
  // on the ground brings nothing back.
  cursor.CancelTargeting();
  EXPECT_FALSE(panel.WaitsForTarget());
  EXPECT_FALSE(panel.Busy);
  cursor.SetShape(0);
  scene.LeftButtonDown(0, 300, 300);
  EXPECT_FALSE(cursor.PickArmed);
  EXPECT_TRUE(w.link.Take().empty());
}

// A name from the server is cut to 16 bytes without splitting a two-byte character.
TEST_F(CountryPanelTest, NamesKeepTheirCharactersWhole) {
  Tcs_MsgRcvCtrl rcv;
  // Fifteen plain bytes, then a two-byte character whose lead is byte 16.
  const std::string name = std::string(15, 'a') + "\xA4\x40";
  rcv.Dispatch(12, Msg({26, 2, 0}) + name);
  EXPECT_EQ(panel.SupportedFounder, std::string(15, 'a'));
  rcv.Dispatch(12, Msg({26, 3, 0}) + std::string(14, 'b') + "\xA4\x40" + "c");
  EXPECT_EQ(panel.MilitiaName, std::string(14, 'b') + "\xA4\x40");
  EXPECT_EQ(Militia_JoinName("ab", "\xA4\x40\xA4\x41", "!", 5, 8), "ab\xA4\x40!");
}

}  // namespace country_panel_test
}  // namespace qel
