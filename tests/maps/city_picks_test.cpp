// The function menu's commands that pick a city on the world map: the pages open the map in
// their pick mode, a picked place goes back to the menu, which checks the city's owner and asks
// or sends the merge, city-lord and city-generals requests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameui/modal_menu_form.h"
#include "items/contribute_form.h"
#include "items/high_level_job.h"
#include "items/select_skill_form.h"
#include "media/cache_pic_db.h"
#include "maps/big_map.h"
#include "nation/function_form.h"
#include "nation/nation_tables.h"
#include "panels/running_form.h"
#include "support/headless_ui.h"
#include "support/nation_scope.h"
#include "support/practice_maps.h"
#include "support/prompt_lines.h"
#include "ui/ex_button.h"
#include "ui/memo.h"
#include "ui/message_form.h"
#include "world/role.h"
#include "world/world_fixture.h"

namespace qel::test {
namespace {

// Militia 7 heads faction 2 (which holds city 19 through militia 5); militia 9 is second in
// faction 3, which militia 5 heads; militia 5's later list wins its look-ups.
void SetFactions() {
  NationScope::Faction(2, {7, 5, 11});
  NationScope::Faction(3, {5, 9});
}

constexpr const char* kSameForce = "\xA6\xB9\xAB\xB0\xA4w\xC4\xDD\xA6P\xB6\xD5\xA4O\xA1""A\xB5L\xAAk\xA6X\xA8\xD6";
constexpr const char* kNoForce = "\xA6\xB9\xAB\xB0\xB5L\xB6\xD5\xA4O";
constexpr const char* kNotCapital = "\xA6\xB9\xAB\xB0\xA4\xA3\xACO\xAD\xBA\xB3\xA3\xA1""A\xB5L\xAAk\xA6X\xA8\xD6";
constexpr const char* kNotSameLegion = "\xA6\xB9\xAB\xB0\xA4\xA3\xC4\xDD\xA9\xF3\xA6P\xA4@\xADx\xB9\xCE";
constexpr const char* kNotEntitled = "\xA8\xAD\xA5\xF7\xA4\xA3\xA6X\xA1""A\xB5L\xAAk\xB0\xF5\xA6\xE6";
constexpr const char* kNoActionPoints = "\xA7""A\xAA\xBA\xA6\xE6\xB0\xCA\xA4O\xA4\xA3\xA8\xAC";

class CityPickTest : public ::testing::Test {
 protected:
  CityPickTest() {
    role.CharNo = 5000;
    role.MapNo = 2665;  // Luoyang's barracks
    role.MilitiaNo = 7;
    role.MilitiaName = "Blue";
    role.ActionPoints = 200;
    OwnerNamesRequested = 1;
    SetFactions();
    Own(19, 5, "Red");     // 許昌 (place 2)
    Own(16, 9, "Green");   // 濮陽 (place 5)
    Own(17, 11, "Blue");   // 陳留 (place 7): another militia of the own legion
    Own(26, 7, "Blue");    // 洛陽, the own city
    AllianceBusy = false;
    ui.handler.AddForm(&prompt);
    ui.handler.AddForm(&running);
    ui.handler.AddForm(&menu);
  }
  ~CityPickTest() override {
    AllianceBusy = false;
    AlliedBarracksFlag = 0;
  }
  static void Own(int city, std::uint16_t militia, const char* name) { NationScope::Owner(city, militia, name); }
  // The pick of a place in the world map opened by the menu's page; returns the prompt lines.
  std::vector<std::string> Pick(int kind, int button, int page, int place) {
    menu.RunCommand(kind, button, page);
    link.Take();  // the opening asks for the camp's city
    EXPECT_TRUE(map.Visible);
    EXPECT_EQ(map.ViewState, TB_BigMap::kPicking);
    map.Left = 200;
    map.Top = 0;
    const TBigMapPlace& p = BigMapPlaces[static_cast<std::size_t>(place)];
    ui.handler.MouseX = map.Left + p.SpotX + 40;
    ui.handler.MouseY = map.Top + p.SpotY + 20;
    map.Update(ui.handler);
    map.DoLeftButtonDown(0, ui.handler.MouseX, ui.handler.MouseY);
    EXPECT_FALSE(map.Visible);
    return TakePromptLines(running);
  }

  NationScope nation;
  HeadlessUi ui;
  WorldScope w;
  Tcs_Role& role = w.role;
  LinkCapture& link = w.link;
  Tk_RunningForm running;
  Ti_ModalMenuForm prompt;
  TB_BigMap map;
  Ti_FunctionForm menu;
  ScopedGlobal<Tk_RunningForm> runningScope{g_RunningForm, &running};
  ScopedGlobal<Ti_ModalMenuForm> promptScope{g_ModalMenuForm, &prompt};
  ScopedGlobal<TB_BigMap> mapScope{g_BigMap, &map};
  ScopedGlobal<Ti_FunctionForm> menuScope{g_FunctionForm, &menu};
};

TEST_F(CityPickTest, AMergePickAsksAndItsOkSendsTheOwner) {
  EXPECT_TRUE(Pick(2, 3, 5, 2).empty());
  ASSERT_TRUE(prompt.Visible);
  EXPECT_EQ(prompt.Mode, 3);
  std::string question;
  for (const std::string& line : prompt.Memo->Lines) question += line;
  ASSERT_NE(question.find("Red"), std::string::npos);
  EXPECT_LT(question.find("Red"), question.find("Blue"));
  EXPECT_EQ(AllianceTargetCity, 19);
  EXPECT_TRUE(link.Take().empty());
  prompt.OkButton->DoLeftButtonDown(0, 0, 0);
  EXPECT_EQ(link.TakeOne(), std::string("\x68\x02\x01\x05\x00", 5));
}

TEST_F(CityPickTest, PicksRefusedByTheCitysOwner) {
  Own(14, 7, "Other");  // 小沛 (place 6), held by the own militia under another name
  Own(28, 0, "");       // 宛 (place 9): no owner (pick mode 3 never offers it, modes 5 and 6 do)
  struct Case {
    int kind, button, page, place;
    const char* line;
  };
  const Case cases[] = {
      {2, 3, 5, 7, kSameForce},       // merge: the owner bears the own militia's name
      {2, 3, 5, 6, kSameForce},       // merge: the own militia holds it
      {2, 3, 5, 5, kNotCapital},      // merge: second in its faction
      {2, 2, 6, 2, kNotSameLegion},   // city lord: another name
      {2, 2, 6, 9, kNotSameLegion},   // city lord: no owner, another (empty) name
      {3, 3, 6, 5, kNotSameLegion},   // generals: a city the own faction does not hold
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.place);
    EXPECT_EQ(Pick(c.kind, c.button, c.page, c.place), std::vector<std::string>{c.line});
    EXPECT_FALSE(prompt.Visible);
    EXPECT_TRUE(link.Take().empty());
  }
  // An owner of the own legion without a name reads as no force.
  role.MilitiaName.clear();
  CityOwnerNames[17].clear();
  EXPECT_EQ(Pick(2, 2, 6, 7), std::vector<std::string>{kNoForce});
}

TEST_F(CityPickTest, CityLordAndGeneralsSendTheirRequests) {
  EXPECT_TRUE(Pick(2, 2, 6, 7).empty());
  EXPECT_EQ(link.TakeOne(), std::string("\x68\x03\x01\x11", 4));
  EXPECT_TRUE(AllianceBusy);
  // While the appointment waits, the alliance pages do nothing.
  menu.RunCommand(3, 3, 6);
  EXPECT_FALSE(map.Visible);
  AllianceBusy = false;
  EXPECT_TRUE(Pick(3, 3, 6, 2).empty());
  EXPECT_EQ(link.TakeOne(), std::string("\x68\x04\x13", 3));
  // Second in the faction: not entitled.
  role.MilitiaNo = 9;
  EXPECT_EQ(Pick(3, 3, 6, 2), std::vector<std::string>{kNotEntitled});
}

TEST_F(CityPickTest, ThePagesNeedActionPointsAndOnlyPickPagesAreOffered) {
  role.ActionPoints = 99;
  menu.RunCommand(2, 2, 6);
  EXPECT_FALSE(map.Visible);
  EXPECT_EQ(running.Lines.back().Text, kNoActionPoints);
  menu.RunCommand(2, 3, 5);
  EXPECT_TRUE(map.Visible);
  EXPECT_EQ(map.PickMode, 3);
  map.Hide();
  // Kind 2: the own militia holds Luoyang, so its leader sees the city button; the merge page is
  // his while his militia holds a city and heads its faction.
  role.MilitiaPost = 1;
  menu.OpenMenu(2);
  EXPECT_TRUE(menu.Buttons[3]->Visible);
  EXPECT_TRUE(menu.Buttons[2]->PageEnabled(4));
  role.MapNo = 1965;
  menu.OpenMenu(2);
  EXPECT_FALSE(menu.Buttons[3]->Visible);
  menu.OpenMenu(3);
  EXPECT_EQ(menu.Top, 160);
  // Outside the office, the camp and the barracks the menu puts itself away.
  menu.SetVisible(true);
  role.MapNo = 1940;
  menu.Update(ui.handler);
  ui.handler.RunQueues();
  EXPECT_FALSE(menu.Visible);
}

// With the practice install's pictures the menu is clicked as a player would: the militia affairs
// button unfolds its pages and the merge page opens the world map for its pick.
TEST_F(CityPickTest, APlayerUnfoldsAButtonAndChoosesItsPickPage) {
  for (const auto& [path, data] : PracticeMaps_InstallFiles()) ui.env.install.Write(path, data);
  CachePic_Install(std::make_unique<Twb_CachePicDB>("pic\\", ui.dxDraw, false, 1 << 22));
  Ti_FunctionForm shown;
  ScopedGlobal<Ti_FunctionForm> shownScope{g_FunctionForm, &shown};
  ui.handler.AddForm(&shown);
  role.MilitiaPost = 1;
  shown.OpenMenu(2);
  shown.SetVisible(true);
  ui.Frame();
  Ti_ExButton* affairs = shown.Buttons[2];
  ASSERT_GE(affairs->PicId, 0);
  EXPECT_GE(affairs->IconPicture, 0);
  const Twb_Point at = affairs->ScreenPos();
  ui.ClickAt(at.x + 20, at.y + 40);
  EXPECT_TRUE(affairs->Expanded);
  ui.Frame();
  // Page 5 (合併) lies four tabs to the left of the cover.
  ui.ClickAt(at.x - 4 * Ti_ExButton::kTabWidth - 19, at.y + 40);
  EXPECT_TRUE(map.Visible);
  EXPECT_EQ(map.PickMode, 3);
  // A disabled page (罷免, never offered) does nothing.
  map.Hide();
  ui.ClickAt(at.x + 20, at.y + 40);
  ui.Frame();
  ui.ClickAt(at.x - 3 * Ti_ExButton::kTabWidth - 19, at.y + 40);
  EXPECT_FALSE(map.Visible);
}

// The camp's stores, military and leisure menus show their buttons by the facilities and the
// place, and carry the synthesis, donation and cooking commands.
TEST_F(CityPickTest, CampMenusFollowTheFacilitiesAndRunTheirCommands) {
  struct Facilities {
    ~Facilities() { FacilityTable = {}; }
  } facilitiesReset;
  const auto level = [](int facility, int value) { FacilityTable[static_cast<std::size_t>(facility)].Level = static_cast<std::uint8_t>(value); };
  // The barracks of Xuchang, which militia 5 of the own faction holds.
  role.MapNo = 1965;
  OwnFaction = 2;
  // Leisure: the kitchen button needs a dormitory of 4 or a camp of 3.
  menu.OpenMenu(6);
  EXPECT_FALSE(menu.Buttons[0]->Visible);
  EXPECT_FALSE(menu.Buttons[2]->Visible);
  level(6, 4);
  level(3, 3);
  menu.OpenMenu(6);
  EXPECT_TRUE(menu.Buttons[0]->Visible);
  EXPECT_FALSE(menu.Buttons[1]->Visible);
  ASSERT_TRUE(menu.Buttons[2]->Visible);
  // Its pages wait for the barracks, the armoury, the dormitory and the camp.
  EXPECT_EQ(menu.Buttons[2]->EnabledPages, 0u);
  level(3, 6);
  level(6, 6);
  menu.OpenMenu(6);
  EXPECT_EQ(menu.Buttons[2]->EnabledPages, 0x73u);  // food, pills, tea, meals, rest
  level(3, 3);
  // Military in an allied city's barracks: the donations need the own city or camp; the army
  // button shows, its pages wait for the rights.
  menu.OpenMenu(5);
  EXPECT_EQ(AlliedBarracksFlag, 1);
  EXPECT_FALSE(menu.Buttons[0]->Visible);
  EXPECT_TRUE(menu.Buttons[1]->Visible);
  EXPECT_EQ(menu.Buttons[1]->EnabledPages, 0u);
  // Stores: the material store's pages, none for a guest; every page but those its level lacks
  // for the leader of the faction's head.
  level(9, 1);
  menu.OpenMenu(4);
  EXPECT_TRUE(menu.Buttons[5]->Visible);
  ASSERT_TRUE(menu.Buttons[6]->Visible);
  EXPECT_EQ(menu.Buttons[6]->EnabledPages, 0u);
  EXPECT_FALSE(menu.Buttons[7]->Visible);
  role.MilitiaPost = 1;
  OwnFactionPosition = 1;
  menu.OpenMenu(4);
  // In an allied barracks the leader counts as a member for the camp's own pages: below camp
  // level 5 pages 7 and 8 go as for everyone else.
  EXPECT_EQ(menu.Buttons[6]->EnabledPages, 0x0Fu);
  role.MilitiaPost = 0;
  OwnFactionPosition = 0;

  // Cooking without a kitchen knife.
  menu.RunCommand(6, 3, 1);
  EXPECT_EQ(TakePromptLines(running), std::vector<std::string>{"\xA8\xAD\xA4\x57\xA8\x53\xA6\xB3\xA4\x75\xA8\xE3"});
  // The donations need 5 action points, then the granary's check for the kind.
  static int asked = 0;
  const TContributeHooks saved = g_ContributeHooks;
  g_ContributeHooks.mayDonate = [](int kind) {
    asked = kind;
    return false;
  };
  role.ActionPoints = 4;
  menu.RunCommand(5, 1, 3);
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(TakePromptLines(running), std::vector<std::string>{kNoActionPoints});
  role.ActionPoints = 5;
  menu.RunCommand(5, 1, 3);
  EXPECT_EQ(asked, 2);
  g_ContributeHooks = saved;
  // The militia gem synthesis: a member is refused; the head of the leading militia of the
  // faction gets the chooser in its militia mode.
  Twb_MessageForm box;
  ScopedGlobal<Twb_MessageForm> boxScope{g_MessageForm, &box};
  menu.RunCommand(4, 7, 7);
  EXPECT_EQ(box.Caption, kNotEntitled);
  EXPECT_EQ(g_SelectSkillForm, nullptr);
  role.MilitiaPost = 1;
  menu.RunCommand(4, 7, 7);
  ASSERT_NE(g_SelectSkillForm, nullptr);
  EXPECT_EQ(g_SelectSkillForm->Mode, 3);
  ui.handler.RemoveForm(g_SelectSkillForm);
  delete g_SelectSkillForm;
  g_SelectSkillForm = nullptr;
}

}  // namespace
}  // namespace qel::test
