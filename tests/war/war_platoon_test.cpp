// The platoon windows: made at the bottom of the screen, their titles by the unit, the effect
// icons, folding at an edge, docking under one another, the shake when troops are lost and the
// command window hidden when no unit has troops left.
#include <gtest/gtest.h>

#include <string>

#include "panels/my_status_form.h"
#include "war/combat_cmd_form.h"
#include "war/platoon_form.h"
#include "war/war_weather_forms.h"
#include "war_fixture.h"

namespace qel {
namespace {

struct Platoons : Commander {
  Platoons() {
    commander.Post = 2;
    for (std::uint8_t n = 2; n <= 4; ++n) {
      commander.AddUnit(11, 5, n);
      commander.Unit(n)->TroopKind = 1;
      commander.Unit(n)->TroopCount = 1000;
    }
    TSe_PlatoonHandle::Create();
  }
  ~Platoons() { TSe_PlatoonHandle::Destroy(); }
  TSe_platoonForm& W(int n) { return *War_PlatoonForm(n); }
};

TEST(WarPlatoonTest, FourShortWindowsAlongTheBottomWithTheirUnitsTitles) {
  Platoons p;
  for (int k = 1; k <= 4; ++k) {
    ASSERT_NE(War_PlatoonForm(k), nullptr);
    EXPECT_EQ(p.W(k).Left, (k - 1) * 200);
    EXPECT_EQ(p.W(k).Top, 492);
    EXPECT_EQ(p.W(k).Height, TSe_platoonForm::kShortHeight);
    EXPECT_EQ(p.W(k).Number, k);
  }
  EXPECT_EQ(g_CombatCmdForm->Left, 730);
  EXPECT_EQ(g_CombatCmdForm->Top, 200);
  TSe_PlatoonHandle::RefreshLabels(p.commander);
  EXPECT_EQ(p.W(1).Title, "\xA4j\xB1N|\xA5" "D\xB1N|\xA8" "B\xA7L");  // 大將|主將|步兵
  EXPECT_EQ(p.W(2).Title, "\xA4j\xB1N|    |\xC3M\xA7L");              // 大將|    |騎兵
  // Titles by the kind byte's member kind and the troop kind.
  struct Case {
    std::uint8_t kind, troop;
    std::string title;
  } cases[] = {{12, 2, "|    |\xA8" "B\xA7L"}, {14, 19, "     |    |"}, {11, 20, "\xA4j\xB1N|    |"}};
  for (const Case& c : cases) {
    p.commander.Unit(3)->TroopKind = c.troop;
    p.W(3).SetUnit(c.kind, 2, p.commander.Unit(3), 1);
    EXPECT_EQ(p.W(3).Title, c.title) << int(c.kind) << " " << int(c.troop);
  }
  p.W(3).RefreshTexts();
  EXPECT_EQ(p.W(3).TroopText, "1000");
  // The third value's placeholder is the digits one to four: it fits its 40-pixel box (8-pixel
  // small characters) on one line.
  EXPECT_EQ(p.W(3).ThirdText, "1234");
  // A freed unit is no longer read: the window shows its placeholders.
  p.commander.RemoveUnit(3);
  p.W(3).RefreshTexts();
  EXPECT_EQ(p.W(3).TerrainText, "\xA4\xA3\xBE\xF7\xA8\xEC");  // 不機到
  EXPECT_EQ(p.W(3).TroopText, "12345");
  EXPECT_EQ(p.W(3).ThirdText, "12345");
}

// The war controller's end (the game stage ends at war) takes the platoon, command and weather
// windows from the window manager and frees them, as leaving the war map does.
TEST(WarPlatoonTest, TheControllersEndTakesTheBattlesWindows) {
  Commander c;
  const int listed = c.handler.ZOrder.Count(), overlays = c.handler.Overlays.Count();
  TSe_PlatoonHandle::Create();
  War_OpenWeatherForm(WarWeatherChoice::WindSpeed);
  ASSERT_NE(g_CombatCmdForm, nullptr);
  ASSERT_NE(g_WindSpeedForm, nullptr);
  ASSERT_GT(c.handler.ZOrder.Count(), listed);
  c.ctrl.reset();
  EXPECT_EQ(g_CombatCmdForm, nullptr);
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(War_PlatoonForm(k), nullptr) << k;
  EXPECT_EQ(g_WindSpeedForm, nullptr);
  EXPECT_EQ(c.handler.ZOrder.Count(), listed);
  EXPECT_EQ(c.handler.Overlays.Count(), overlays);
}

TEST(WarPlatoonTest, EffectIconsFoldingAndDocking) {
  Platoons p;
  TSe_platoonForm& w = p.W(4);
  // The effect icon: filled with state 0 and counted, then cleared by the next call.
  w.SetEffectIcon(0);
  EXPECT_EQ(w.StateIcons[2]->Code, 300);
  EXPECT_EQ(w.EffectCount, 1);
  w.SetEffectIcon(0);
  EXPECT_EQ(w.StateIcons[2]->Code, -1);
  EXPECT_EQ(w.EffectCount, 0);
  // Folding at the right edge keeps the strip at the former right edge; unfolding restores it.
  w.DoRightButtonDown(0, w.Left + 195, w.Top + 40);
  EXPECT_TRUE(w.Folded);
  EXPECT_EQ(w.Left, 782);
  EXPECT_EQ(w.Width, TSe_platoonForm::kStripWidth);
  w.ToggleMinimized(2);
  EXPECT_EQ(w.Left, 600);
  EXPECT_EQ(w.Width, TSe_platoonForm::kWidth);
  // A window dropped with its top 12 pixels under another's bottom docks under it.
  TSe_platoonForm& a = p.W(1);
  TSe_platoonForm& b = p.W(2);
  a.Left = 100, a.Top = 300;
  b.Left = 110, b.Top = 300 + a.Height + 12;
  TSe_PlatoonHandle::Tick();
  EXPECT_EQ(b.Top, 300 + a.Height);
  EXPECT_EQ(b.Left, 100);
  // Not when that would bring its bottom below 572.
  a.Top = 460;
  b.Top = 460 + a.Height + 5;
  TSe_PlatoonHandle::Tick();
  EXPECT_EQ(b.Top, 460 + a.Height + 5);
}

TEST(WarPlatoonTest, LostTroopsShakeAndNoTroopsHideTheCommandWindow) {
  Platoons p;
  TSe_PlatoonHandle::RefreshLabels(p.commander);
  // The state answer: unit 2 loses troops (type 4, attribute 2).
  std::string lose("\x05\x01\x04\x0B\x05\x00\x00\x00\x02\x02\xF4\x01", 12);
  p.ctrl->HandleWarMessage(lose);
  EXPECT_EQ(p.commander.Unit(2)->TroopCount, 500);
  EXPECT_EQ(p.W(2).ShakeFrames, 6);
  const int left = p.W(2).Left, top = p.W(2).Top;
  for (int i = 0; i < 6; ++i) p.W(2).Update(p.handler);
  EXPECT_EQ(p.W(2).ShakeFrames, 0);
  EXPECT_EQ(p.W(2).Left, left);
  EXPECT_EQ(p.W(2).Top, top);
  // The action state reaches the action icon.
  p.ctrl->HandleWarMessage(std::string("\x05\x01\x04\x0B\x05\x00\x00\x00\x02\x08\x01", 11));
  EXPECT_EQ(p.W(2).StateIcons[0]->Code, 101);
  // A press selects the window's unit.
  p.W(3).DoLeftButtonDown(0, p.W(3).Left + 50, p.W(3).Top + 40);
  EXPECT_EQ(p.commander.SelectedUnit, 3);
  EXPECT_TRUE(g_CombatCmdForm->Visible);
  for (int n = 1; n <= 4; ++n) p.commander.Unit(n)->TroopCount = 0;
  TSe_PlatoonHandle::Tick();
  EXPECT_FALSE(g_CombatCmdForm->Visible);
}

}  // namespace
}  // namespace qel
