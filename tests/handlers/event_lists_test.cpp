// The lists the event and item answers fill: the tournament rows of the list board, the event
// exchange page with its refusals and the request its confirmation sends, the generals of a city
// with the city arrows, the historic battles of the list picker and the coach vote.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/errors.h"
#include "common/settings.h"
#include "events/event_hooks.h"
#include "gamebase/city_names.h"
#include "gamebase/npc_tables.h"
#include "gameui/modal_menu_form.h"
#include "handlers/event_results.h"
#include "handlers/msg_rcv_ctrl.h"
#include "minigames/game_status_form.h"
#include "minigames/work_obj_sts_form.h"
#include "maps/map_inquiry.h"
#include "nation/award_forms.h"
#include "nation/coach_form.h"
#include "options/present_form.h"
#include "nation/list_board_form.h"
#include "panels/running_form.h"
#include "shell/engine_hooks.h"
#include "support/headless_ui.h"
#include "support/item_table.h"
#include "support/scoped_global.h"
#include "support/shell_writers.h"
#include "ui/anim_button.h"
#include "ui/ex_button.h"
#include "ui/message_form.h"
#include "ui/short_msg_form.h"
#include "ui/static_text.h"
#include "world/work_obj.h"
#include "world/world_fixture.h"

namespace qel {
namespace event_lists_test {

using test::Msg;

std::string Word16(std::uint16_t v) { return {static_cast<char>(v), static_cast<char>(v >> 8)}; }
std::string Named(const std::string& name) { return static_cast<char>(name.size()) + name; }

class NoticeBox : public TShortMsgForm {
 public:
  void ShowMessage(const std::string& text, int, bool) override { shown.push_back(text); }
  std::vector<std::string> shown;
};

class EventListsTest : public ::testing::Test {
 public:
  EventListsTest() {
    w.role.CharNo = 2000;
    g_EventShellHooks.battleName = [](int n) { return n == 1 ? std::string("Redcliff") : std::string(); };
    g_EventResultValues = {};
    ListBoardExchangeRow = -2;
  }
  ~EventListsTest() override {
    g_EventShellHooks.battleName = nullptr;
    BattleList.clear();
    BattleIndex = 0;
  }
  std::string Row(int r) const { return board.Rows[static_cast<std::size_t>(r)]->Caption; }
  std::string LastPrompt() const { return prompt.Lines.empty() ? "" : prompt.Lines.back().Text; }

  test::HeadlessUi ui;
  test::WorldScope w;
  NoticeBox box;
  test::ScopedGlobal<TShortMsgForm> boxScope{g_ShortMsgForm, &box};
  Tk_RunningForm prompt;
  test::ScopedGlobal<Tk_RunningForm> promptScope{g_RunningForm, &prompt};
  Ti_ModalMenuForm modal;
  test::ScopedGlobal<Ti_ModalMenuForm> modalScope{g_ModalMenuForm, &modal};
  Ti_ListBoardForm board;
  test::ScopedGlobal<Ti_ListBoardForm> boardScope{g_ListBoardForm, &board};
  Ti_CoachForm picker;
  test::ScopedGlobal<Ti_CoachForm> pickerScope{g_CoachForm, &picker};
  Tcs_MsgRcvCtrl rcv;
};

TEST_F(EventListsTest, TournamentRowsFillTheBoardOnlyWhileATournamentListIsShown) {
  std::string rows;
  for (int i = 1; i <= 11; ++i) rows += Named("p" + std::to_string(i)) + Word16(static_cast<std::uint16_t>(i == 2 ? 0 : 100 + i));
  // Kept while another list is shown; the rows stay as they were.
  board.ShowList(Ti_ListBoardForm::kCityGenerals);
  rcv.Dispatch(103, Msg({2, 1, 2}) + rows);
  EXPECT_EQ(board.TournamentBuffer, std::string(1, '\x0E') + rows);
  EXPECT_EQ(Row(1), "");
  board.ShowList(Ti_ListBoardForm::kDuelList);
  rcv.Dispatch(103, Msg({2, 1, 2}) + rows);
  const std::string dot = "\xA1" "E";
  // A blank, the numeral, the dot, the name padded so that name and value fill 29 bytes.
  EXPECT_EQ(Row(1), " \xA4@" + dot + "p1" + std::string(24, ' ') + "101");
  EXPECT_EQ(Row(2), " \xA4G" + dot + "p2" + std::string(27, ' '));  // a value of 0 is hidden
  EXPECT_EQ(Row(10), " \xA4Q" + dot + "p10" + std::string(23, ' ') + "110");
  EXPECT_EQ(Row(11), " " + dot + "p11" + std::string(23, ' ') + "111");  // single numbering
  EXPECT_EQ(Row(12), "");

  // The steed contest's rows go to the board while it is shown, else to the ranking notice.
  board.ShowList(Ti_ListBoardForm::kSteedContestList);
  board.SetVisible(true);
  // Rows past the window's bottom edge are neither drawn nor hit.
  board.Update(ui.handler);
  EXPECT_TRUE(board.Rows[13]->Visible);
  EXPECT_FALSE(board.Rows[14]->Visible);
  rcv.Dispatch(103, Msg({9, 1, 2}) + Named("q") + Word16(7));
  EXPECT_EQ(Row(1), " \xA4@" + dot + "q" + std::string(27, ' ') + "7");
  EXPECT_TRUE(box.shown.empty());
  board.SetVisible(false);
  rcv.Dispatch(103, Msg({9, 1, 2}) + Named("q") + Word16(7));
  EXPECT_EQ(box.shown.size(), 1u);
}

TEST_F(EventListsTest, TheExchangePageRefusesOrAsksAndItsConfirmationSendsTheRow) {
  w.role.Load = 10;
  w.role.MaxLoad = 100;
  w.role.BagCount = 3;
  w.role.BagCapacity = 20;
  rcv.Dispatch(103, Msg({10, 3, 5}));
  ASSERT_TRUE(board.Visible);
  EXPECT_EQ(board.ListKind, Ti_ListBoardForm::kEventExchange);
  EXPECT_EQ(board.ExchangeScore, 5);
  EXPECT_EQ(board.BagFull, 0);
  EXPECT_TRUE(Row(11).find(Ti_ListBoardForm::ExchangeRows()[10].Text) != std::string::npos);
  EXPECT_TRUE(Row(11).ends_with("\xBB\xDD\xADn" "80\xC2I"));  // right-aligned cost
  EXPECT_EQ(Row(11).size(), 40u);

  board.RowClick(4);  // costs 6
  EXPECT_EQ(LastPrompt(), "\xBFn\xA4\xC0\xA4\xA3\xA8\xAC");
  EXPECT_FALSE(modal.Visible);
  board.RowClick(3);  // costs 4
  ASSERT_TRUE(modal.Visible);
  EXPECT_EQ(modal.Mode, 28);
  EXPECT_EQ(ListBoardExchangeRow, 3);
  modal.OkButton->OnPress(0);
  EXPECT_EQ(w.link.TakeOne(), Msg({103, 9, 3, 3}));

  // Two free slots or fewer: every row is refused for room, whatever the score.
  w.role.BagCount = 18;
  rcv.Dispatch(103, Msg({10, 3, 80}));
  EXPECT_EQ(board.BagFull, 1);
  board.RowClick(1);
  EXPECT_EQ(LastPrompt(), "\xA8\xAD\xA4W\xC4\xE6\xA6\xEC\xADt\xAD\xAB\xA4\xA3\xA8\xAC\xA7I\xB4\xAB\xC4_\xAA\xAB");
  EXPECT_TRUE(w.link.Take().empty());
}

TEST_F(EventListsTest, ACitysGeneralsAreFilteredOrderedAndTheArrowsStepThroughTheCities) {
  // Table: 11 class 12, 12 class 3, 13 of the hidden kind, 14 class 5; id 99 is not in the table.
  Bytes plain;
  struct Gen {
    std::int32_t id;
    std::uint8_t kind, cls;
  };
  for (const Gen& g : {Gen{11, 0, 12}, Gen{12, 0, 3}, Gen{13, 3, 1}, Gen{14, 0, 5}}) {
    Bytes r = test::GeneralNpcRecord(g.id, "g" + std::to_string(g.id));
    r[110] = g.kind;
    r[115] = g.cls;
    plain.insert(plain.end(), r.begin(), r.end());
  }
  GenNpc_LoadBytes(test::GeneralNpcFile(5, plain));
  board.CityCycleMode = 1;
  board.CityCursor = 39;
  std::string list = Word16(5);
  for (int id : {11, 99, 12, 13, 14}) list += Word16(static_cast<std::uint16_t>(id)) + Msg({id == 14 ? 1 : 0});
  rcv.Dispatch(20, Msg({28, 2, 1}) + list);
  ASSERT_TRUE(board.Visible);
  EXPECT_EQ(board.ListKind, Ti_ListBoardForm::kCityGeneralsArrows);
  EXPECT_EQ(GeneralsLabelMode, 3);
  EXPECT_EQ((std::vector<std::int32_t>{board.GeneralAt(0), board.GeneralAt(1), board.GeneralAt(2), board.GeneralAt(3)}),
            (std::vector<std::int32_t>{12, 14, 11, 0}));
  // At most 30 generals: the down arrow asks for the next city at once, from 39 round to 1.
  board.ArrowClick(1);
  EXPECT_EQ(w.link.TakeOne(), Msg({19, 23, 2, 1}));
  EXPECT_EQ(board.CityCursor, 1);
  // The next city's list shows its first page; up on it goes back round to city 39.
  rcv.Dispatch(20, Msg({28, 2, 1}) + list);
  EXPECT_EQ(board.GeneralsPage, 0);
  board.ArrowClick(2);
  EXPECT_EQ(w.link.TakeOne(), Msg({19, 23, 2, 39}));
  EXPECT_EQ(board.CityNameText, City_Name(39));
  // A city without generals only says so.
  board.SetVisible(false);
  rcv.Dispatch(20, Msg({28, 2, 1, 0, 0}));
  EXPECT_FALSE(board.Visible);
  EXPECT_EQ(box.shown, std::vector<std::string>{"\xA6\xB9\xAB\xB0\xA8S\xA6\xB3\xAAZ\xB1N"});
  GenNpc_LoadBytes({});
}

TEST_F(EventListsTest, HistoricBattlesListTheirSidesAndAChosenSideIsJoinedWithItsBytes) {
  auto battle = [](int state, int instance, int attack, int defence, int full) {
    return Msg({state, 0}) + Word16(static_cast<std::uint16_t>(instance)) + Word16(1) + Msg({attack, defence, full});
  };
  // Both sides open give two rows; a full battle ends the list.
  rcv.Dispatch(103, Msg({5, 2, 3}) + battle(2, 7, 1, 1, 0) + battle(2, 8, 0, 0, 0) + battle(2, 9, 1, 0, 0));
  ASSERT_TRUE(picker.Visible);
  EXPECT_EQ(picker.Mode, Ti_CoachForm::kBattleMode);
  ASSERT_EQ(picker.Kept.size(), 3u);
  EXPECT_EQ(picker.Kept[0].Text, "Redcliff \xA7\xF0\xA4\xE8   ");
  EXPECT_EQ(picker.Kept[1].Text, "Redcliff \xA6u\xA4\xE8   ");
  EXPECT_TRUE(picker.Kept[2].Text.starts_with("Redcliff\xA4H\xBC\xC6\xA4w\xBA\xA1"));
  picker.Refill();
  EXPECT_TRUE(picker.Rows[2]->Caption.starts_with("2.Redcliff"));
  // The full row only explains; the defence row asks and sends the instance and the side.
  picker.ChooseRow(3);
  EXPECT_EQ(box.shown.size(), 1u);
  EXPECT_FALSE(modal.Visible);
  picker.ChooseRow(2);
  EXPECT_FALSE(picker.Visible);
  ASSERT_TRUE(modal.Visible);
  EXPECT_EQ(modal.Mode, 11);
  modal.OkButton->OnPress(0);
  EXPECT_EQ(w.link.TakeOne(), Msg({103, 4, 2, 7, 0, 2}));
  // A list of no battle only says so; a count larger than the payload reads what is whole.
  rcv.Dispatch(103, Msg({5, 2, 0}));
  EXPECT_EQ(box.shown.size(), 2u);
  rcv.Dispatch(103, Msg({5, 2, 9}) + battle(2, 7, 1, 0, 0) + Msg({1, 2, 3}));
  EXPECT_EQ(picker.Kept.size(), 1u);
}

TEST_F(EventListsTest, TheCoachVoteAsksForANameAfterThreeMinutesOnline) {
  Twb_MessageForm messages;
  test::ScopedGlobal<Twb_MessageForm> messagesScope{g_MessageForm, &messages};
  auto online = [](std::uint32_t seconds) {
    std::string m = Msg({5});
    for (int i = 0; i < 4; ++i) m.push_back(static_cast<char>(seconds >> (8 * i)));
    return m + std::string(8, '\0') + Msg({1});
  };
  rcv.Dispatch(40, online(179));
  EXPECT_FALSE(modal.Visible);
  rcv.Dispatch(40, online(180));
  ASSERT_TRUE(modal.Visible);
  EXPECT_EQ(modal.Mode, 5);
  modal.OkButton->OnPress(0);  // no name: nothing is sent
  EXPECT_TRUE(w.link.Take().empty());
  rcv.Dispatch(40, online(600));
  modal.SetInputText("Ann");
  modal.OkButton->OnPress(0);
  EXPECT_EQ(w.link.TakeOne(), Msg({40, 4, 3}) + "Ann");
}

TEST_F(EventListsTest, AGrantedTitleShowsTheAwardOrTheEmperorsAppointment) {
  Twb_MessageForm messages;
  test::ScopedGlobal<Twb_MessageForm> messagesScope{g_MessageForm, &messages};
  Ti_AwardForm award;
  test::ScopedGlobal<Ti_AwardForm> awardScope{g_AwardForm, &award};
  Ti_OfficialForm official;
  test::ScopedGlobal<Ti_OfficialForm> officialScope{g_OfficialForm, &official};
  struct Case {
    int title;
    std::uint16_t militia;
    bool award, official;
  } cases[] = {{5, 0, true, false}, {6, 0, false, true}, {6, 12, true, false}, {60, 12, true, false},
               {0, 0, false, false}, {61, 0, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    award.SetVisible(false);
    official.SetVisible(false);
    prompt.Lines.clear();
    w.role.MilitiaNo = c.militia;
    rcv.Dispatch(40, Msg({8, 1, c.title}));
    EXPECT_EQ(w.role.Title, c.title);
    EXPECT_EQ(award.Visible, c.award);
    EXPECT_EQ(official.Visible, c.official);
    EXPECT_EQ(prompt.Lines.empty(), !c.award && !c.official);
    if (c.award) {
      EXPECT_EQ(award.Banner->PageTexts[1], ImperialTitle_Name(c.title));
    }
  }
  // The award unrolls after a second and goes after eight more.
  ui.handler.AddForm(&award);
  award.Show(1);
  auto wait = [&](std::uint32_t ms) {
    w.clock.Advance(ms);
    ui.Tick(ms);
    award.Update(ui.handler);
  };
  wait(900);
  EXPECT_FALSE(award.Banner->Expanded);
  wait(200);
  EXPECT_TRUE(award.Banner->Expanded);
  wait(8100);
  ui.Tick();
  EXPECT_FALSE(award.Visible);
  ui.handler.RemoveForm(&award);
  EXPECT_EQ(ImperialTitle_Name(1), "\xAE\xD5\xB1L");         // 校尉
  EXPECT_EQ(ImperialTitle_Name(60), "\xA4j\xB1N\xADx");      // 大將軍
  rcv.Dispatch(40, Msg({8, 1, 6}));  // the appointment names the new title
  w.role.MilitiaNo = 0;
  official.SetMode(3);
  EXPECT_NE(official.ModeText().find(ImperialTitle_Name(6)), std::string::npos);
  // The relief instructions need a disaster in the current city.
  w.role.MapNo = 1203;
  official.SetVisible(false);
  official.SetMode(1);
  official.Open();
  EXPECT_FALSE(official.Visible);
  // Code 41's disaster list keeps the cities' disasters by kind: locusts (code 1) in city 3, a
  // drought (code 7) in city 12; a pair cut short ends the answer there, before any view is shown.
  InquiryAnswerKind = 0;
  EXPECT_THROW(rcv.Dispatch(41, Msg({5, 3, 1, 12, 7, 9})), ReadError);
  EXPECT_EQ(InquiryCities.size(), 2u);
  EXPECT_EQ(InquiryAnswerKind, 0);
  ASSERT_EQ(CityDisasterList.size(), 2u);
  EXPECT_EQ(CityDisasterList[0].Map, 300);
  EXPECT_EQ(CityDisasterList[0].Kind, 7);
  EXPECT_EQ(CityDisasterList[1].Kind, 6);
  rcv.Dispatch(41, Msg({2}));
  EXPECT_TRUE(official.Visible);
  EXPECT_EQ(official.DisasterPage, 3);
  CityDisasterList = {{1200, 99}};  // a kind without a page keeps the page
  official.Open();
  EXPECT_EQ(official.DisasterPage, 3);
  CityDisasterList.clear();
}

TEST_F(EventListsTest, TheContestsPanelShowsTheRecipeTheTimerAndTheOwnSuccesses) {
  std::vector<test::HeadlessUi::Picture> pictures;
  for (int d = 0; d < 10; ++d) pictures.push_back({"Yn" + std::to_string(d), 1, 1, {static_cast<std::uint16_t>(d)}});
  pictures.push_back({"b_Card-003", 1, 1, {7}});
  ui.UsePictures(pictures);
  auto digit = [&](int d) { return ui.PicId("Yn" + std::to_string(d)); };
  w.role.MapNo = 4711;
  FoodEvent_MapChanged(100, 4711);
  ASSERT_NE(g_GameStatusForm, nullptr);
  ASSERT_NE(g_WorkObjStsForm, nullptr);
  TB_GameStatusForm& panel = *g_GameStatusForm;
  // The first recipe until the server names one, each entry with its ingredient's picture.
  ASSERT_EQ(panel.Recipe.size(), 4u);
  EXPECT_EQ(panel.Recipe[2].Code, 3);
  EXPECT_EQ(panel.Recipe[2].Picture, ui.PicId("b_Card-003"));
  EXPECT_EQ(panel.RecipeCount, 0);
  rcv.Dispatch(103, Msg({1, 1, 2, 3, 8}));
  EXPECT_EQ(panel.RecipeCount, 2);
  ASSERT_EQ(panel.Recipe.size(), 2u);
  EXPECT_EQ(panel.Recipe[0].Code, 3);
  EXPECT_EQ(panel.Recipe[0].Picture, ui.PicId("b_Card-003"));
  EXPECT_EQ(g_WorkObjStsForm->Available, (std::array<std::uint8_t, 6>{0, 0, 1, 0, 0, 0}));  // code 8 is no stall's
  // An empty recipe keeps the first entry on the panel.
  rcv.Dispatch(103, Msg({1, 1, 0}));
  EXPECT_EQ(panel.RecipeCount, 0);
  EXPECT_EQ(panel.Recipe.size(), 1u);
  rcv.Dispatch(103, Msg({1, 8, 42}));
  EXPECT_EQ(panel.TimerDigits[0]->PicId, digit(4));
  EXPECT_EQ(panel.TimerDigits[1]->PicId, digit(2));
  rcv.Dispatch(103, Msg({1, 8, 100}));  // above 99 changes nothing
  EXPECT_EQ(panel.TimerDigits[1]->PicId, digit(2));
  // A success of another character or a failure counts nothing; the own success counts.
  const std::string own = Msg({0xD0, 0x07, 0, 0});
  rcv.Dispatch(103, Msg({1, 6, 1, 2, 0, 0, 1, 0, 0}));
  rcv.Dispatch(103, Msg({1, 6}) + own + Msg({2, 0, 0}));
  EXPECT_EQ(g_WorkObjStsForm->SuccessCount, 0);
  for (int i = 0; i < 12; ++i) rcv.Dispatch(103, Msg({1, 6}) + own + Msg({1, 0, 0}));
  EXPECT_EQ(g_WorkObjStsForm->SuccessCount, 12);
  EXPECT_EQ((std::vector<int>{panel.SuccessDigits[0]->PicId, panel.SuccessDigits[1]->PicId, panel.SuccessDigits[2]->PicId}),
            (std::vector<int>{digit(0), digit(1), digit(2)}));
  FoodEvent_MapChanged(4711, 100);
  EXPECT_EQ(g_GameStatusForm, nullptr);
  EXPECT_EQ(g_WorkObjStsForm, nullptr);
}

// The mouse moving over a spot of the event maps: over one of the pots of the pot area the panel
// shows that pot, in the pot areas of the spot's own map; elsewhere and over other spots none.
TEST_F(EventListsTest, ThePotUnderTheMouseShowsOnThePanel) {
  const TWorkSiteHooks savedHooks = g_WorkSiteHooks;
  EngineHooks_InstallWorkSites();
  w.role.MapNo = 4711;
  FoodEvent_MapChanged(100, 4711);
  ASSERT_NE(g_GameStatusForm, nullptr);
  struct Case {
    int map, kind, x, y, pot;
  };
  const Case cases[] = {
      {4711, 47, 400, 100, 0}, {4711, 47, 519, 189, 0}, {4711, 47, 520, 150, -1}, {4711, 47, 300, 300, 2},
      {4711, 47, 200, 400, 3}, {4711, 47, 80, 160, -1},  {4712, 57, 80, 160, 0},   {4712, 57, 300, 300, 2},
      {4712, 57, 20, 350, 1},  {4711, 47, 450, 250, 1},  {4711, 41, 450, 250, -1}, {4711, 47, 450, 250, 1},
      {1470, 47, 300, 300, 1},  // off the event maps the mouse changes nothing
  };
  for (const Case& c : cases) {
    w.role.MapNo = static_cast<std::uint16_t>(c.map);
    Tcs_WorkObj spot(1, "spot.bmp", static_cast<std::uint8_t>(c.kind));
    ui.handler.MouseX = c.x;
    ui.handler.MouseY = c.y;
    spot.OnHover(0, c.x, c.y);
    EXPECT_EQ(g_GameStatusForm->HoveredPot, c.pot) << c.map << " kind " << c.kind << " at " << c.x << "," << c.y;
  }
  FoodEvent_MapChanged(4711, 100);
  g_WorkSiteHooks = savedHooks;
}

TEST_F(EventListsTest, AGiftOfferIsAnsweredWithTheChosenPositions) {
  test::ItemTable items;
  items.Add(0);  // the table's empty first record, which unknown ids read
  items.Add(101).name = "tea";
  items.Add(102).name = "silk";
  items.Add(103).name = "jade";
  auto pick = [](int row) {
    g_PresentForm->HoveredRow = static_cast<std::uint8_t>(row);
    g_PresentForm->DoLeftButtonDown(0, 0, 0);
  };
  // One gift: an unnamed id and the unknown special id leave no entry; 65400 has its own name.
  rcv.Dispatch(40, Msg({21, 9}) + Word16(101) + Word16(999) + Word16(65401) + Word16(65400) + Word16(102));
  ASSERT_NE(g_PresentForm, nullptr);
  EXPECT_EQ(g_PresentForm->Entries.size(), 3u);
  EXPECT_EQ(g_PresentForm->Entries[1], "\xAF\xAB\xAB\xAC\xB2\xC5" "100\xA6\xB8&\xC1\xD9\xBB\xEE\xA4\xA6*5");
  EXPECT_EQ(g_PresentForm->Height, 190);
  g_PresentForm->OkClick();  // nothing chosen: nothing happens
  EXPECT_TRUE(w.link.Take().empty());
  pick(3);
  g_PresentForm->OkClick();
  EXPECT_EQ(w.link.TakeOne(), Msg({37, 22, 9, 3}));
  EXPECT_EQ(g_PresentForm, nullptr);
  // As many as the offer says: a wrong count is refused on the prompt line.
  rcv.Dispatch(40, Msg({24, 4, 2}) + Word16(101) + Word16(102) + Word16(103) + Word16(101) + Word16(102));
  ASSERT_NE(g_PresentForm, nullptr);
  EXPECT_EQ(g_PresentForm->Height, 300);
  EXPECT_EQ(g_PresentForm->CaptionText, "\xBD\xD0\xBF\xEF\xBE\xDC" "2\xBC\xCB\xC3\xD8\xAB~");
  pick(4);
  g_PresentForm->OkClick();
  EXPECT_EQ(LastPrompt(), "\xBF\xEF\xBE\xDC\xBC\xC6\xB6q\xA4\xA3\xB2\xC5");
  pick(2);
  pick(5);
  pick(5);
  g_PresentForm->OkClick();
  EXPECT_EQ(w.link.TakeOne(), Msg({37, 25, 4, 2, 4}));
  EXPECT_EQ(g_PresentForm, nullptr);
  // A count of 1 in the counted offer answers as a single choice.
  rcv.Dispatch(40, Msg({24, 5, 1}) + Word16(103));
  pick(1);
  g_PresentForm->OkClick();
  EXPECT_EQ(w.link.TakeOne(), Msg({37, 22, 5, 1}));
}

TEST_F(EventListsTest, OnlyTheRightAnswersOfThePromotionQuizAskForTheReward) {
  rcv.Dispatch(40, Msg({35, 9, 0, 0, 2}));  // taken before: only the notice
  EXPECT_FALSE(board.Visible);
  EXPECT_EQ(box.shown.size(), 1u);
  struct Case {
    std::vector<int> clicks;
    int stage;
    bool reward;
  } cases[] = {{{1, 4, 1, 1}, 5, true}, {{2, 1}, 4, false}, {{3, 4, 2}, 4, false}, {{1, 4, 1, 2}, 4, false}};
  for (const Case& c : cases) {
    rcv.Dispatch(40, Msg({35, 9, 0, 0, 1}));
    ASSERT_TRUE(board.Visible);
    EXPECT_EQ(board.ListKind, Ti_ListBoardForm::kPromotionQuiz);
    EXPECT_EQ(board.QuizStage, 0);
    for (int row : c.clicks) board.RowClick(row);
    EXPECT_EQ(board.QuizStage, c.stage);
    EXPECT_EQ(w.link.Take(), c.reward ? std::vector<std::string>{Msg({37, 36, 3})} : std::vector<std::string>{});
    board.RowClick(1);  // the last page closes on a click
    EXPECT_EQ(board.QuizStage, c.stage);
    EXPECT_TRUE(w.link.Take().empty());
  }
  // The first question offers four answers.
  board.ShowList(Ti_ListBoardForm::kPromotionQuiz);
  board.RowClick(1);
  EXPECT_FALSE(Row(4).empty());
  EXPECT_TRUE(Row(5).empty());
}

// The goods sale from its message: rows by quantity and sale, the last in red, a click asks and the
// confirmation buys the goods number and item; a busy character or a count above five opens nothing.
TEST_F(EventListsTest, TheGoodsSaleListsItsGoodsAndBuysTheClickedOne) {
  test::ItemTable items;
  items.Add(0);
  items.Add(101).name = "tea";
  items.Add(102).name = "silk";
  w.role.Load = 10;
  w.role.MaxLoad = 100;
  w.role.BagCount = 19;
  w.role.BagCapacity = 20;
  const int sub = GetSettings().virtualGoodsSubCode;
  auto goods = [](int number, int item, int price, int quantity, int onSale) {
    return Msg({number}) + Word16(static_cast<std::uint16_t>(item)) + Word16(static_cast<std::uint16_t>(price)) + Msg({quantity}) +
           Word16(static_cast<std::uint16_t>(onSale));
  };
  w.role.State = 3;
  rcv.Dispatch(40, Msg({sub, 1}) + goods(7, 101, 30, 1, 1));
  EXPECT_FALSE(board.Visible);
  EXPECT_EQ(LastPrompt(), "\xB0\xB1\xA4\xEE\xA8\xE4\xA5\xA6\xA4u\xA7@\xAA\xAC\xBA" "A\xA4~\xAF\xE0\xA8\xCF\xA5\xCE");
  w.role.State = 0;
  EXPECT_THROW(rcv.Dispatch(40, Msg({sub, 6}) + std::string(48, '\x01')), RangeError);
  EXPECT_THROW(rcv.Dispatch(40, Msg({sub, 2}) + goods(7, 101, 30, 1, 1)), ReadError);
  EXPECT_FALSE(board.Visible);

  rcv.Dispatch(40, Msg({sub, 2}) + goods(7, 101, 30, 1, 1) + goods(8, 102, 120, 5, 0));
  ASSERT_TRUE(board.Visible);
  EXPECT_EQ(board.ListKind, Ti_ListBoardForm::kVirtualGoods);
  EXPECT_EQ(board.BagFull, 1);  // one free slot is not room for the goods
  const std::string need = "\xBB\xDD\xADn", point = "\xC2I";
  EXPECT_EQ(Row(1), "    tea" + std::string(7, ' ') + std::string(4, ' ') + need + "30" + point);
  EXPECT_EQ(Row(2), " silk5\xAD\xD3" + std::string(6, ' ') + std::string(3, ' ') + need + "120" + point + std::string(8, ' ') +
                        "\xA4w\xB0\xE2\xA7\xB9");
  EXPECT_EQ(board.Rows[2]->TextColor, 0xF800);
  EXPECT_EQ(board.Rows[1]->TextColor, 0x0015);
  EXPECT_EQ(Row(3), "");
  board.RowClick(3);  // no goods there
  EXPECT_FALSE(modal.Visible);
  board.RowClick(2);
  ASSERT_TRUE(modal.Visible);
  EXPECT_EQ(modal.Mode, 26);
  modal.OkButton->OnPress(0);
  EXPECT_EQ(w.link.TakeOne(), Msg({37, 31}) + Word16(8) + Word16(102));
}

// The spins exchange: the lottery wheel's answer opens it; too few spins are refused, enough send
// the row; the board closes either way.
TEST_F(EventListsTest, TheSpinsExchangeChecksTheSpinsAndSendsTheRow) {
  w.role.Load = 0;
  w.role.MaxLoad = 100;
  w.role.BagCount = 0;
  w.role.BagCapacity = 20;
  rcv.Dispatch(40, Msg({36, 6}));
  ASSERT_TRUE(board.Visible);
  EXPECT_EQ(board.ListKind, Ti_ListBoardForm::kLotteryExchange);
  EXPECT_TRUE(Row(9).starts_with("1000"));
  EXPECT_EQ(Row(10), "");
  w.role.WheelSpinCount = 99;
  board.RowClick(2);
  EXPECT_EQ(LastPrompt(), "\xA7I\xB4\xAB\xA6\xB8\xBC\xC6\xA4\xA3\xA8\xAC");
  EXPECT_TRUE(w.link.Take().empty());
  w.role.WheelSpinCount = 100;
  board.RowClick(2);
  EXPECT_EQ(w.link.TakeOne(), Msg({37, 37, 5, 2}));
  EXPECT_EQ(Ti_ListBoardForm::LotterySpinsNeeded(9), 1000);
}

}  // namespace event_lists_test
}  // namespace qel
