// The war command window: what it offers by troop kind and state, how the list opens, closes and
// hands the choice on; the unit skills' requests and refusals; the weather windows' requests.
#include <gtest/gtest.h>

#include <string>

#include "ui/ok_cancel_form.h"
#include "war/combat_cmd_form.h"
#include "war/war_texts.h"
#include "war/war_weather_forms.h"
#include "war_fixture.h"

namespace qel {
namespace {

// The numbers of category c that the command window offers now.
std::string Offered(const Tcs_WarRole& role, int category) {
  std::string shown;
  for (int n = 1; n <= TSe_CombatCmdForm::kCommands; ++n) {
    if (!War_IsCommandAvailable(role, category, n)) continue;
    if (!shown.empty()) shown += ' ';
    shown += std::to_string(n);
  }
  return shown;
}

TEST(WarCommandTest, OfferedCommandsByKindAndState) {
  Commander c;
  struct Case {
    const char* what;
    std::uint8_t kind, post;
    std::int32_t arrows;
    std::uint16_t troops;  // of the selected lead unit
    bool wipedSecond;       // a second own unit with no troops
    std::uint8_t grants;    // bit k-1: grant k
    const char* units;
    const char* stratagems;
  } cases[] = {
      {"infantry general", 2, 2, 0, 3000, false, 0, "2 3 4 14 15 51 52 63 64", "7 8"},
      {"strategist", 2, 3, 0, 3000, false, 0, "2 3 4 14 15 51 52 64", "1 2 3 4 5 6 7 8"},
      {"archers out of arrows", 3, 4, 0, 3000, false, 0, "2 3 4 9 51 64", ""},
      {"archers with arrows", 3, 4, 50, 3000, false, 0, "2 3 4 5 6 7 51 64", ""},
      {"strategist's archers", 3, 3, 50, 3000, false, 0, "2 3 4 5 6 7 8 51 52 64", "1 2 3 4 5 6 7 8"},
      {"granted officer", 13, 4, 50, 3000, false, 0x61, "2 3 4 5 8 10 11 12 51 54 59 60 64", ""},
      {"heavy infantry, many", 12, 4, 0, 3000, false, 0, "2 3 4 16 17 51 64", ""},
      {"heavy infantry, few", 12, 4, 0, 1000, false, 0, "2 3 4 16 17 18 51 64", ""},
      {"lead supply, none wiped", 10, 5, 0, 3000, false, 0, "2 3 4 51 64", ""},
      {"lead supply, one wiped", 10, 5, 0, 3000, true, 0, "2 3 4 34 51 64", ""},
      {"engineers", 16, 4, 0, 3000, false, 0, "2 3 4 35 36 37 38 39 41 51 64", ""},
      {"catapult", 7, 4, 0, 3000, false, 0, "2 3 4 43 51 64", ""},
      {"fortress warship", 22, 4, 0, 3000, false, 0, "2 3 4 45 46 48 51 64", ""},
      // With the lead unit's troops gone only the ungated commands stay; no stratagems.
      {"lead unit dead", 3, 1, 50, 0, false, 0xFF, "5 54 55 56 57 58 59 63 64", ""},
  };
  for (const Case& k : cases) {
    Tcs_SelfWarUnit& u = *c.commander.Unit(1);
    u.TroopKind = k.kind;
    u.Arrows = k.arrows;
    u.TroopCount = k.troops;
    c.commander.Post = k.post;
    for (std::size_t g = 0; g < 8; ++g) c.commander.Grants[g] = ((k.grants >> g) & 1) != 0;
    c.commander.RemoveUnit(2);
    if (k.wipedSecond) c.commander.AddUnit(11, 5, 2);
    EXPECT_EQ(Offered(c.commander, 1), k.units) << k.what;
    EXPECT_EQ(Offered(c.commander, 2), k.stratagems) << k.what;
  }
}

TEST(WarCommandTest, WithoutAUnitOnlyTheUngatedCommandsAreOffered) {
  Commander c;
  c.commander.SelectedUnit = 0;
  c.commander.Post = 4;
  // "離開" is offered in every state, "攻擊" never.
  EXPECT_EQ(Offered(c.commander, 1), "2 3 4 51 64");
  EXPECT_TRUE(War_IsCommandAvailable(c.commander, 0, 2));
  EXPECT_TRUE(War_IsCommandAvailable(c.commander, 3, 0));
}

struct CommandWindow : Commander {
  ScopedGlobal<TSe_CombatCmdForm> g6{g_CombatCmdForm, nullptr};
  CommandWindow() {
    TSe_PlatoonHandle::Create();
    commander.Post = 2;
  }
  ~CommandWindow() { TSe_PlatoonHandle::Destroy(); }
  TSe_CombatCmdForm& form() { return *g_CombatCmdForm; }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) form().Update(handler);
  }
};

TEST(WarCommandTest, TheListUnrollsTwoButtonsAFrameAndHandsTheChoiceOn) {
  CommandWindow w;
  ASSERT_NE(g_CombatCmdForm, nullptr);
  EXPECT_TRUE(w.form().Vertical);
  w.form().ArrangeCategories();
  EXPECT_EQ(w.form().CategoryCount, 4);
  EXPECT_EQ(w.form().Height, 160);
  w.form().CategoryClick(1);
  EXPECT_TRUE(w.link.Take().empty());  // opening a category sends (1, 0), which does nothing
  w.Frames(1);
  EXPECT_EQ(w.form().ShownCommands(), "2 3");
  w.Frames(10);
  EXPECT_EQ(w.form().ShownCommands(), "2 3 4 14 15 51 52 63 64");
  // The bar stands at the right edge: the list opens to its left.
  EXPECT_EQ(w.form().CommandButtons[2]->Left, -TSe_CombatCmdForm::kButtonWidth);
  EXPECT_EQ(w.form().CommandButtons[14]->Top, w.form().CategoryButtons[1]->Top + 3 * 26);
  // The unit changes: the list is worked out afresh.
  w.commander.Unit(1)->TroopKind = 16;
  War_ShowUnitOnCommandWindow(1);
  w.Frames(10);
  EXPECT_EQ(w.form().ShownCommands(), "2 3 4 35 36 37 38 39 41 51 52 63 64");
  // Pressing the open category closes the list and sends nothing.
  w.form().CategoryClick(1);
  EXPECT_EQ(w.form().CurrentCategory, -1);
  EXPECT_EQ(w.form().ShownCommands(), "");
  EXPECT_TRUE(w.link.Take().empty());
  // A chosen command reaches the commander: assembling a catapult.
  w.commander.StratagemPoints = 9;
  w.form().CategoryClick(1);
  w.Frames(10);
  w.form().CommandButtons[38]->DoLeftButtonUp(0, 0, 0);
  EXPECT_EQ(w.link.TakeOne(), std::string("e\x04\x02\x1F\x03\x01", 6));
  EXPECT_EQ(w.form().CurrentCategory, -1);
  EXPECT_EQ(w.Line(), War_Text(WarTable::B, 80));
}

// Showing the bar again (it shows every control in it) leaves the commands and the first category
// hidden until a category is opened.
TEST(WarCommandTest, ShowingTheBarAgainShowsNoCommand) {
  CommandWindow w;
  w.form().CategoryClick(1);
  w.Frames(10);
  ASSERT_NE(w.form().ShownCommands(), "");
  w.form().SetVisible(false);
  w.form().SetVisible(true);
  w.Frames(1);
  EXPECT_EQ(w.form().ShownCommands(), "");
  EXPECT_EQ(w.form().CurrentCategory, -1);
  EXPECT_FALSE(w.form().CategoryButtons[0]->Visible);
  w.form().CategoryClick(1);
  w.Frames(10);
  EXPECT_EQ(w.form().ShownCommands(), "2 3 4 14 15 51 52 63 64");
}

TEST(WarCommandTest, ArmyOrdersGoAtThePressAndTheStratagemCategoryFollowsThePost) {
  CommandWindow w;
  w.form().CategoryClick(3);
  EXPECT_EQ(w.link.Take().size(), 1u);  // the vanguard
  w.form().CategoryClick(3);             // still current: only closes
  EXPECT_TRUE(w.link.Take().empty());
  w.form().CategoryClick(3);
  EXPECT_EQ(w.link.Take().size(), 1u);
  w.commander.SetPost(5);
  EXPECT_EQ(w.form().CategoryCount, 3);
  EXPECT_FALSE(w.form().CategoryButtons[2]->Visible);
  EXPECT_EQ(w.form().Height, 128);
  w.form().ToggleOrientation();
  EXPECT_EQ(w.form().Width, 280);
  EXPECT_EQ(w.form().Left, 800 - 280);
}

TEST(WarCommandTest, UnitSkillsSendTheirBytesOrRefuse) {
  Commander c;
  Tcs_SelfWarUnit& u = *c.commander.Unit(1);
  u.TroopKind = 12;
  c.commander.StratagemPoints = 3;
  c.ctrl->CombatButton(1, 17);  // search by heavy infantry
  EXPECT_EQ(c.link.TakeOne(), std::string("e\x04\x02\x14\x01", 5));
  EXPECT_EQ(c.Line(), War_Text(WarTable::B, 8));
  c.commander.EngineerSE(52);  // no such skill
  EXPECT_TRUE(c.link.Take().empty());
  // The heavy-bow skills need their points.
  u.TroopKind = 13;
  u.Arrows = 10;
  c.commander.HeavyBowSEReady(41);
  EXPECT_TRUE(c.link.Take().empty());
  EXPECT_EQ(c.Line(), War_Text(WarTable::A, 178));
  c.commander.StratagemPoints = 4;
  c.commander.HeavyBowSEReady(41);
  EXPECT_EQ(c.link.TakeOne(), std::string("e\x04\x02\x19\x01\x01", 6));
  // Death fight: too few points does not stop the troop test after it.
  u.TroopKind = 12;
  u.TroopCount = 1500;
  u.Morale = 80;
  c.commander.StratagemPoints = 0;
  c.talk.Balloons.clear();
  EXPECT_FALSE(c.commander.CtrlCanDeathFight());
  EXPECT_EQ(c.Line(), War_Text(WarTable::B, 22));
  u.TroopCount = 1000;
  u.Morale = 60;
  c.commander.StratagemPoints = 5;
  EXPECT_TRUE(c.commander.CtrlCanDeathFight());
  // A daily flag refuses until the next day: ambush twice.
  c.ctrl->CombatButton(1, 2);
  EXPECT_EQ(c.link.TakeOne(), std::string("e\x04\x02\x01\x01", 5));
  c.ctrl->CombatButton(1, 2);
  EXPECT_TRUE(c.link.Take().empty());
  EXPECT_EQ(c.Line(), War_Text(WarTable::A, 179));
}

TEST(WarCommandTest, AimedSkillsCheckTheirRangeAtTheClickedCell) {
  Commander c;
  Tcs_SelfWarUnit& u = *c.commander.Unit(1);
  struct Case {
    std::uint8_t kind;
    int button;       // of category 1
    int dx;           // the click's distance to the right of the unit
    const char* sent; // the request, empty when refused
    WarTable table;
    int line;         // the refusal, 0 for none
  } cases[] = {
      {3, 5, 240, "", WarTable::A, 76},                     // arrows reach 239
      {3, 5, 224, "e\x04\x02\x08\x01\x70\x02\x90\x01", WarTable::A, 0},
      {7, 43, 112, "", WarTable::B, 87},                    // stones: too close below 120
      {7, 43, 400, "", WarTable::B, 84},                    // and too far from 400 for a catapult
      {17, 43, 400, "e\x04\x02\x20\x01\x20\x03\x90\x01", WarTable::A, 0},  // a catapult ship reaches it
      {21, 46, 96, "e\x04\x02\x23\x01\xF0\x01\x90\x01", WarTable::A, 0},   // mines within 100
  };
  for (const Case& k : cases) {
    u.TroopKind = k.kind;
    u.Arrows = 20;
    c.commander.SetCommand(1, 1);
    c.ctrl->CombatButton(1, k.button);
    c.talk.Balloons.clear();
    c.Click(400 + k.dx, 400);
    c.ctrl->ExecuteCommand();
    const auto sent = c.link.Take();
    EXPECT_EQ(sent.empty() ? std::string() : sent.front(), std::string(k.sent)) << int(k.kind) << " " << k.dx;
    if (k.line) {
      EXPECT_EQ(c.Line(), War_Text(k.table, k.line)) << int(k.kind) << " " << k.dx;
    }
  }
}

TEST(WarCommandTest, WeatherWindowsSendTheirChoice) {
  Commander c;
  EXPECT_EQ(War_WindDirectionOfButton(6), 1);  // bottom left
  EXPECT_EQ(War_WindDirectionOfButton(4), -1);
  c.commander.Post = 3;
  c.commander.StratagemPoints = 20;
  c.ctrl->CombatButton(2, 11);  // not learned
  EXPECT_EQ(g_ChangeWeatherForm, nullptr);
  EXPECT_EQ(c.Line(), War_Text(WarTable::A, 212));
  c.role.Specialties[29].Level = 1;
  c.role.Specialties[28].Level = 1;
  c.ctrl->CombatButton(2, 11);
  ASSERT_NE(g_ChangeWeatherForm, nullptr);
  g_ChangeWeatherForm->Buttons[2]->DoLeftButtonUp(0, 0, 0);
  EXPECT_EQ(c.link.TakeOne(), std::string("e\x04\x03\x0C\x01\x03", 6));
  EXPECT_EQ(g_ChangeWeatherForm, nullptr);
  c.ctrl->CombatButton(2, 10);
  ASSERT_NE(g_WindDirectionForm, nullptr);
  g_WindDirectionForm->Buttons[4]->DoLeftButtonUp(0, 0, 0);  // the centre sends nothing
  EXPECT_TRUE(c.link.Take().empty());
  g_WindDirectionForm->Buttons[6]->DoLeftButtonUp(0, 0, 0);
  EXPECT_EQ(c.link.TakeOne(), std::string("e\x04\x03\x0B\x01\x01", 6));
  EXPECT_EQ(c.Line(), War_Text(WarTable::B, 146));
  War_FreeWeatherForms();
}

}  // namespace
}  // namespace qel

namespace qel {
namespace {

// Only the unit commands have previews: the stratagems number their buttons from 1 too.
TEST(WarCommanderTest, PreviewsPlayForTheUnitCommandsOnly) {
  CommandWindow w;
  Tcs_WarRole& c = w.commander;
  w.form().CurrentCategory = 1;
  c.ShowCommandPreview(30, 10, 20);
  EXPECT_TRUE(c.Preview.Active);
  EXPECT_EQ(c.Preview.EffectId, 70067);
  EXPECT_EQ(c.Preview.X, 10);
  c.ShowCommandPreview(8, 10, 20);  // fire arrows: none
  EXPECT_FALSE(c.Preview.Active);
  w.form().CurrentCategory = 2;
  c.ShowCommandPreview(6, 10, 20);
  EXPECT_FALSE(c.Preview.Active);
}

TEST(WarCommanderTest, SelectionFocusAndPlacing) {
  Commander w;
  Tcs_WarRole& c = w.commander;
  c.AddUnit(11, 5, 2);
  c.AddUnit(11, 5, 4);
  c.Unit(2)->X = 200;
  c.Unit(2)->Y = 240;
  // A present selection stays; without one the preferred unit, else the lowest present.
  c.SelectedUnit = 2;
  c.EnsureSelectedUnit(4);
  EXPECT_EQ(c.SelectedUnit, 2);
  c.RemoveUnit(1);
  c.SelectedUnit = 0;
  c.FollowCamera = false;
  c.EnsureSelectedUnit(3);
  EXPECT_EQ(c.SelectedUnit, 2);
  EXPECT_TRUE(c.FollowCamera);
  std::int32_t x = -1, y = -1;
  c.GetFocusPoint(x, y);
  EXPECT_EQ(x, 200);
  EXPECT_EQ(y, 240);
  // Without a selection the focus is unit 1's, and (0, 0) without unit 1 whatever else stands.
  c.SelectedUnit = 0;
  c.GetFocusPoint(x, y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);

  // Placing moves the unit's block; a field camp without troops leaves the grid alone.
  Tcs_SelfWarUnit& u = *c.Unit(2);
  u.TroopCount = 3000;
  u.SizeClass = 1;
  c.PlaceUnit(2, 4, 480, 320);
  EXPECT_EQ(u.X, 320);
  EXPECT_EQ(u.Facing, 4);
  EXPECT_EQ(w.ctrl->Cell(20, 30).kind, 11);
  c.Kind = 25;
  c.Id = 55555;
  u.KindByte = 25;
  u.TroopCount = 0;
  c.PlaceUnit(2, 2, 800, 800);
  EXPECT_EQ(u.X, 800);
  EXPECT_EQ(w.ctrl->Cell(50, 50).kind, 0);
  EXPECT_EQ(w.ctrl->Cell(20, 30).kind, 11);  // nor is the old block cleared
}

}  // namespace
// The defender of a city who gives it up on the field orders the retreat with the city's name.
TEST(WarCommandTest, AbandoningTheCityNamesIt) {
  Commander c;
  Twb_OKCancelForm ask;
  ScopedGlobal<Twb_OKCancelForm> askScope{g_OKCancelForm, &ask};
  c.commander.Kind = 21;
  c.ctrl->ReloadWarMap(std::string{2, 0x10, 0x27, 14, 19});  // the field before city 19
  c.commander.AskRetreat();
  ask.OnAnswer(true, 0);
  // 糟糕！敵軍太強大了，不要做無謂的犧牲，全軍撤退，棄守
  const std::string line =
      "\xC1V\xBF|\xA1I\xBC\xC4\xADx\xA4\xD3\xB1j\xA4j\xA4" "F\xA1" "A\xA4\xA3\xADn\xB0\xB5\xB5L\xBF\xD7\xAA\xBA\xC4\xEB\xAC\xB9\xA1"
      "A\xA5\xFE\xADx\xBAM\xB0h\xA1" "A\xB1\xF3\xA6u";
  EXPECT_EQ(c.Line(), line + c.ctrl->GetSecondCityName());
}

}  // namespace qel
