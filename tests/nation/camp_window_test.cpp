// The militia camp window: the rating button's day rules for the leader and the members, the
// place gate of the command buttons, the personnel button that opens and closes the function
// menu, and the camp's status queries sent once per visit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamebase/game_calendar.h"
#include "gamebase/place_info.h"
#include "nation/country_form.h"
#include "nation/function_form.h"
#include "nation/militia_camp_form.h"
#include "nation/nation_tables.h"
#include "panels/running_form.h"
#include "support/headless_ui.h"
#include "support/nation_scope.h"
#include "support/prompt_lines.h"
#include "world/role.h"
#include "world/world_fixture.h"

namespace qel::test {
namespace camp_window {
namespace {

constexpr std::uint16_t kOwnMilitia = 4, kAlly = 7, kStranger = 9;
constexpr int kJinyang = 25, kAllyCity = 19, kStrangerCity = 3;
constexpr int kFaction = 5;
constexpr std::uint16_t kCampMap = kJinyang * 100 + 33;

// 在每月1~6日，才可召開評定會議 / 在每月11~30日，才可進行工作提議 / 不在所屬城池無法開啟
const std::string kRatingDays =
    "\xA6" "b\xA8" "C\xA4\xEB" "1~6\xA4\xE9\xA1" "A\xA4~\xA5i\xA5l\xB6}\xB5\xFB\xA9w\xB7|\xC4\xB3";
const std::string kProposalDays =
    "\xA6" "b\xA8" "C\xA4\xEB" "11~30\xA4\xE9\xA1" "A\xA4~\xA5i\xB6i\xA6\xE6\xA4u\xA7@\xB4\xA3\xC4\xB3";
const std::string kNotOwnCity = "\xA4\xA3\xA6" "b\xA9\xD2\xC4\xDD\xAB\xB0\xA6\xC0\xB5L\xAAk\xB6}\xB1\xD2";

class CampWindowTest : public ::testing::Test {
 protected:
  CampWindowTest() {
    role.CharNo = 5000;
    role.MapNo = kCampMap;
    role.MilitiaNo = kOwnMilitia;
    role.MilitiaPost = 1;
    role.ActionPoints = 120;
    role.MaxActionPoints = 300;
    country.CampCity = kJinyang;
    OwnFaction = kFaction;
    NationScope::Faction(kFaction, {kOwnMilitia, kAlly});
    NationScope::Owner(kAllyCity, kAlly);
    NationScope::Owner(kStrangerCity, kStranger);
    ui.handler.AddForm(&running);
    ui.handler.AddForm(&menu);
    ui.handler.AddForm(&camp);
    menu.SetVisible(false);
    camp.SetVisible(false);
    City_ForgetRequests();
    g_OpenWorkProposal = [this](int work) { proposals.push_back(work); };
  }
  ~CampWindowTest() override {
    g_OpenWorkProposal = nullptr;
    g_GameCalendar = {};
    AlliedBarracksFlag = 0;
    City_ForgetRequests();
  }
  std::vector<std::string> Lines() { return TakePromptLines(running); }

  NationScope nation;
  HeadlessUi ui;
  WorldScope w;
  Tcs_Role& role = w.role;
  LinkCapture& link = w.link;
  Tk_RunningForm running;
  Ti_CountryForm country;
  Ti_FunctionForm menu;
  Ti_MilitiaCampForm camp;
  ScopedGlobal<Tk_RunningForm> runningScope{g_RunningForm, &running};
  ScopedGlobal<Ti_CountryForm> countryScope{g_CountryForm, &country};
  ScopedGlobal<Ti_FunctionForm> menuScope{g_FunctionForm, &menu};
  ScopedGlobal<Ti_MilitiaCampForm> campScope{g_MilitiaCampForm, &camp};
  std::vector<int> proposals;
};

// The leader holds the rating meeting on days 1..6 only; the others propose work from day 11 on
// (day 31 too). A refused day is told on the prompt line and sends nothing.
TEST_F(CampWindowTest, TheRatingButtonKeepsToTheDaysOfTheMonth) {
  const std::vector<std::string> meeting{Msg({11, 39}), Msg({11, 38}), Msg({11, 18}), Msg({32, 2})};
  struct Case {
    int rank, day;
    std::vector<std::string> sent;
    std::string refusal;
    bool proposes;
  };
  const Case cases[] = {
      {1, 1, meeting, "", false},          {1, 6, meeting, "", false},       {1, 7, {}, kRatingDays, false},
      {1, 0, {}, kRatingDays, false},      {0, 10, {}, kProposalDays, false}, {0, 11, {}, "", true},
      {8, 31, {}, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("rank " + std::to_string(c.rank) + ", day " + std::to_string(c.day));
    role.MilitiaPost = static_cast<std::uint8_t>(c.rank);
    role.WorkProposal = 9;
    g_GameCalendar.Day = static_cast<std::uint8_t>(c.day);
    proposals.clear();
    camp.Command(Ti_MilitiaCampForm::kRatingTag);
    EXPECT_EQ(link.Take(), c.sent);
    EXPECT_EQ(Lines(), c.refusal.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.refusal});
    EXPECT_EQ(proposals, c.proposes ? std::vector<int>{9} : std::vector<int>{});
  }
}

// Which buttons work where: the own camp takes every button; an allied barracks all but the
// rating, personnel and shortcut buttons; a stranger's barracks only facility, affairs and leave,
// and its shortcut button says why.
TEST_F(CampWindowTest, TheButtonsFollowThePlace) {
  struct Place {
    const char* what;
    std::uint16_t map;
    std::uint8_t allied;
    std::vector<int> accepted;
  };
  const Place places[] = {
      {"own camp", kCampMap, 0, {101, 102, 103, 104, 105, 106, 107, 108, 109}},
      {"allied barracks", kAllyCity * 100 + 65, 1, {103, 104, 105, 106, 108, 109}},
      {"stranger's barracks", kStrangerCity * 100 + 66, 0, {104, 108, 109}},
  };
  for (const Place& p : places) {
    SCOPED_TRACE(p.what);
    role.MapNo = p.map;
    AlliedBarracksFlag = p.allied;
    std::vector<int> accepted;
    for (int tag = 101; tag <= 109; ++tag)
      if (camp.Accepts(tag)) accepted.push_back(tag);
    EXPECT_EQ(accepted, p.accepted);
    const bool told = p.map == kStrangerCity * 100 + 66;
    EXPECT_EQ(Lines(), told ? std::vector<std::string>{kNotOwnCity} : std::vector<std::string>{});
  }
}

// The personnel button asks for the militia's state and its member list and opens the function
// menu's militia affairs; pressed again while the menu shows, it closes the menu.
TEST_F(CampWindowTest, ThePersonnelButtonOpensAndClosesTheMenu) {
  camp.Command(102);
  // The member list is asked for before the menu opens (and asks for its city's pages).
  const std::vector<std::string> sent = link.Take();
  ASSERT_GE(sent.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(sent.begin(), sent.begin() + 2), (std::vector<std::string>{Msg({11, 21}), Msg({34, 6})}));
  EXPECT_TRUE(menu.Visible);
  EXPECT_EQ(menu.GetKind(), 2);
  camp.Command(102);
  EXPECT_FALSE(menu.Visible);
  EXPECT_TRUE(link.Take().empty());
  // Another menu's button opens its own kind.
  camp.Command(108);
  EXPECT_TRUE(menu.Visible);
  EXPECT_EQ(menu.GetKind(), 6);
}

// Entering the camp shows the window and, once the city table and the faction are known, sends the
// camp's queries in their order, once; leaving hides it and coming back sends them again.
TEST_F(CampWindowTest, TheCampQueriesGoOncePerVisit) {
  const std::vector<std::string> queries{
      Msg({11, 59, 1}), Msg({104, 1, 1}), Msg({104, 1, 2}), Msg({11, 11, 1}), Msg({34, 1}),  Msg({11, 53, 5}),
      Msg({11, 53, 4}), Msg({31, 3}),     Msg({11, 66}),     Msg({34, 3}),     Msg({34, 5}),  Msg({11, 39}),
      Msg({11, 50, 1}), Msg({11, 50, 2})};
  ui.Frame();
  EXPECT_TRUE(camp.Visible);
  EXPECT_TRUE(link.Take().empty());  // the tables are not known yet
  CityTableReceived = 1;
  OwnFactionReceived = 1;
  ui.Frame();
  EXPECT_EQ(link.Take(), queries);
  EXPECT_EQ(OwnFactionPosition, 1);
  ui.Frame();
  EXPECT_TRUE(link.Take().empty());
  role.MapNo = 140;
  ui.Tick();
  ui.Frame();
  ui.Tick();
  EXPECT_FALSE(camp.Visible);
  role.MapNo = kCampMap;
  City_ForgetRequests();
  ui.Frame();
  EXPECT_EQ(link.Take(), queries);
}

}  // namespace
}  // namespace camp_window
}  // namespace qel::test
